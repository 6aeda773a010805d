/*
 * Draws vector pictures with cairo, one per asset path: draw matches the path, takes a frame or
 * variant digit from the file name where there is one, and hands the painter to the function for
 * that picture. Shapes are sized largely as fractions of the picture, mixed with fixed measures
 * that suit one layout. Shared helpers lay masonry, battlements, lit windows and stars, and later
 * shapes paint over earlier ones, so the order of calls sets the depth. Scatter comes from a hash
 * instead of a random generator, so no state passes between pictures. The cairo context does carry
 * its clip, operator and current path from call to call, which is why some steps sit between save
 * and restore.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/PictureArt.h"

// The title world: night sky, castle, tower, trees, the keep's gate with its
// braziers, clouds, the dragon in the sky, the horse, the ending sky and stars,
// and the round title buttons.
namespace assetgen {
namespace {

// Reads the character just before a four-character extension: in "img_dragon3.png" index 15 - 5 =
// 10 holds '3', giving 3. The name must have at least five characters and a digit in that place;
// of a longer number only the last digit counts.
int lastDigit(const std::string& s) {
    return s[s.size() - 5] - '0';
}

// Deterministic scatter for stars and stones.
double hash01(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so large products are fine here, and so is a
    // negative index such as the -1 stoneBlocks passes for its first block. The salt gives each
    // property its own sequence: a star's x, y, radius and brightness use the same i with salts 1
    // to 4.
    unsigned x = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // Keeps the low 24 bits and divides by their largest value, so the result runs from 0 to 1
    // with both ends possible.
    return (x & 0xffffff) / double(0xffffff);
}

// Fills the top h of the picture and strews the stars over it. Star places are fractions of w and
// h with the same salts either way, so the dusk and the night sky show the same pattern.
void skyWithStars(const Painter& p, double h, bool dusk) {
    const double w = p.width();
    cairo_rectangle(p.cr(), 0, 0, w, h);
    if (dusk) {
        p.fillLinear(
            0, 0, 0, h,
            {{0, hex(0x0b1030)}, {0.55, hex(0x2a3a78)}, {0.85, hex(0x8a5a8a)}, {1, hex(0xe09a70)}});
    } else {
        p.fillLinear(0, 0, 0, h, {{0, hex(0x050818)}, {0.6, hex(0x14204a)}, {1, hex(0x2a3a6a)}});
    }
    // Stars stay in the upper 70 percent, clear of the brighter horizon. Radii run from 0.6 to 2.2
    // and opacity from 0.35 to 0.95.
    for (int i = 0; i < 120; ++i) {
        const double x = hash01(i, 1) * w, y = hash01(i, 2) * h * 0.7, r = 0.6 + hash01(i, 3) * 1.6;
        p.ellipse(x, y, r, r);
        p.fill({1, 1, 1, 0.35 + hash01(i, 4) * 0.6});
    }
}

void titleBackground(const Painter& p) {
    const double w = p.width(), h = p.height();  // 621 x 1104, drawn at scale 2
    skyWithStars(p, h, true);
    p.glow(w * 0.78, h * 0.16, 90, hex(0xfff4d0, 0.5));  // moon
    p.ellipse(w * 0.78, h * 0.16, 34, 34);
    p.fillRadial(w * 0.76, h * 0.15, 4, 34, {{0, hex(0xfffbe8)}, {1, hex(0xe8dcb0)}});
    // Far mountains in two bluish layers toward the horizon.
    for (int layer = 0; layer < 2; ++layer) {
        // The second layer starts lower and is painted over the first. With h 1104 the bases are
        // about 795 and 905; peaks rise 40 to 160 above the first and, scaled by 0.7, 28 to 112
        // above the second.
        const double base = h * (0.72 + layer * 0.1);
        cairo_move_to(p.cr(), 0, h);
        // Thirteen points at twelfths of the width, so the ridge begins and ends exactly on the
        // picture's edges before the outline drops to the bottom corners.
        for (int i = 0; i <= 12; ++i) {
            const double x = i * w / 12,
                         y = base - (hash01(i, 10 + layer) * 120 + 40) * (1 - layer * 0.3);
            cairo_line_to(p.cr(), x, y);
        }
        cairo_line_to(p.cr(), w, h);
        cairo_close_path(p.cr());
        p.fillLinear(0, base - 160, 0, h,
                     {{0, layer ? hex(0x2a3050) : hex(0x3a4670)}, {1, hex(0x141828)}});
    }
}

// Lays a running bond of blocks bw by bh inside the given rectangle. The joints aren't painted:
// each block is inset by 1.5 on every side, and the 3 wide gaps show what is already there, so
// callers fill the area with a darker stone first.
void stoneBlocks(const Painter& p, double x, double y, double w, double h, double bw, double bh,
                 const Rgba& c) {
    // The clip cuts the blocks that stick out at the edges. Without the matching restore it would
    // go on cutting everything drawn later.
    cairo_save(p.cr());
    cairo_rectangle(p.cr(), x, y, w, h);
    cairo_clip(p.cr());
    for (int row = 0; row * bh < h; ++row) {
        // Odd rows are shifted right by half a block, so counting starts at -1 to fill their left
        // end: with bw 36 that block begins 18 left of x and its right half shows. In even rows
        // the same block falls wholly outside and is clipped away.
        for (int col = -1; col * bw < w; ++col) {
            const double bx = x + col * bw + (row % 2) * bw / 2, by = y + row * bh;
            // Each block's brightness varies from 0.85 to 1.15 of the base colour, the same way on
            // every run.
            const double v = 0.85 + hash01(row * 31 + col, 7) * 0.3;
            p.roundRect(bx + 1.5, by + 1.5, bw - 3, bh - 3, 3);
            p.fill({c.r * v, c.g * v, c.b * v, 1});
        }
    }
    cairo_restore(p.cr());
}

void battlements(const Painter& p, double x, double y, double w, double merlon, const Rgba& c) {
    // A merlon is placed if at least 0.6 of it fits, with one unit to spare, so the last may
    // overhang the corner a little. For w 100 and merlon 22 the starts are 0, 35.2 and 70.4; the
    // next, 105.6, is too far.
    for (double mx = x; mx + merlon * 0.6 <= x + w + 1; mx += merlon * 1.6) {
        p.roundRect(mx, y - merlon * 0.8, merlon, merlon * 0.85, 2);
        p.fillLinear(0, y - merlon, 0, y, {{0, c.lighter(0.2)}, {1, c.darker(0.2)}}, true);
        p.stroke(hex(0x0e0c10), 2);
    }
}

// The window is centred on cx, cy, and h includes the round top. For 18 by 34 the sides rise from
// cy + 17 to cy - 8 and the half circle of radius 9 tops out at cy - 17. The height must be at
// least half the width.
void litWindow(const Painter& p, double cx, double cy, double w, double h) {
    p.glow(cx, cy, w * 1.4, hex(0xffb040, 0.35));
    cairo_move_to(p.cr(), cx - w / 2, cy + h / 2);
    cairo_line_to(p.cr(), cx - w / 2, cy - h / 2 + w / 2);
    // With y pointing down, going from pi to 2 pi runs over the top from left to right. Cairo
    // joins the arc to the current point, so the left side needs no extra line.
    cairo_arc(p.cr(), cx, cy - h / 2 + w / 2, w / 2, std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(p.cr(), cx + w / 2, cy + h / 2);
    cairo_close_path(p.cr());
    p.fillLinear(0, cy - h / 2, 0, cy + h / 2, {{0, hex(0xffe890)}, {1, hex(0xff9a30)}}, true);
    p.stroke(hex(0x1a1010), 2);
}

void castle(const Painter& p) {
    const double w = p.width(), h = p.height();
    const Rgba stone = hex(0x5a5a70);
    // Each row holds centre x and width as fractions of the picture's width, then the top as a
    // fraction of its height. The middle tower comes last, so it stands in front of the keep.
    const double towers[][3] = {{0.16, 0.18, 0.1}, {0.84, 0.18, 0.1}, {0.5, 0.26, 0.02}};
    // The keep's body.
    cairo_rectangle(p.cr(), w * 0.12, h * 0.34, w * 0.76, h * 0.66);
    p.fill(stone.darker(0.2));
    stoneBlocks(p, w * 0.12, h * 0.34, w * 0.76, h * 0.66, 36, 20, stone);
    battlements(p, w * 0.12, h * 0.34, w * 0.76, 22, stone);
    for (const auto& t : towers) {
        const double tx = w * t[0], tw = w * t[1], ty = h * t[2];
        cairo_rectangle(p.cr(), tx - tw / 2, ty + 60, tw, h - ty - 60);
        p.fill(stone.darker(0.1));
        stoneBlocks(p, tx - tw / 2, ty + 60, tw, h - ty - 60, 30, 18, stone.lighter(0.05));
        // The eaves overhang the shaft, 0.62 against 0.5 of its width to each side, and reach 2
        // below the shaft's top at ty + 60 to hide the joint.
        p.polygon({{tx - tw * 0.62, ty + 62}, {tx, ty - 30}, {tx + tw * 0.62, ty + 62}});  // roof
        p.fillLinear(tx - tw, 0, tx + tw, 0,
                     {{0, hex(0x9a2a3a)}, {0.5, hex(0x6a1a2a)}, {1, hex(0x3a0a18)}}, true);
        p.stroke(hex(0x100810), 3);
        cairo_move_to(p.cr(), tx, ty - 30);
        cairo_line_to(p.cr(), tx, ty - 70);
        p.stroke(hex(0x2a2020), 3);
        p.polygon({{tx, ty - 70}, {tx + 30, ty - 60}, {tx, ty - 50}});
        p.fill(hex(0xe8c040));
        litWindow(p, tx, ty + 130, 18, 34);
    }
    // These fall at 0.32, 0.5 and 0.68 of the width: the outer two on the keep's wall, the middle
    // one on the central tower.
    for (int i = 0; i < 3; ++i) litWindow(p, w * (0.32 + i * 0.18), h * 0.5, 16, 30);
    // ATOP leaves empty pixels empty, so the full-size rectangles below don't tint the sky around
    // the castle. The operator stays set on return, so anything that must reach empty pixels has
    // to be drawn before this.
    cairo_set_operator(p.cr(), CAIRO_OPERATOR_ATOP);  // shade only what is drawn
    cairo_rectangle(p.cr(), 0, 0, w, h);  // a moonlit edge and a fade into the mist below
    p.fillLinear(0, 0, w, 0, {{0, hex(0xb0c0ff, 0.12)}, {0.5, hex(0, 0)}, {1, hex(0, 0.25)}});
    cairo_rectangle(p.cr(), 0, h * 0.75, w, h * 0.25);
    p.fillLinear(0, h * 0.75, 0, h, {{0, hex(0x1a2040, 0)}, {1, hex(0x1a2040, 0.85)}});
}

// The tower's flat top is the picture's top edge: the knight stands on it at the title.
void towerBody(const Painter& p) {
    const double w = p.width(), h = p.height();
    const Rgba stone = hex(0x6a6478);
    p.polygon({{w * 0.08, 0}, {w * 0.92, 0}, {w * 0.86, 60}, {w * 0.14, 60}});  // the top platform
    p.fillLinear(0, 0, 0, 60, {{0, stone.lighter(0.25)}, {1, stone.darker(0.2)}}, true);
    p.stroke(hex(0x100e14), 3);
    cairo_rectangle(p.cr(), w * 0.16, 58, w * 0.68, h - 58);
    p.fill(stone.darker(0.2));
    stoneBlocks(p, w * 0.16, 58, w * 0.68, h - 58, 40, 24, stone);
    // The same rectangle again, now as a see-through shade: dark at the left, faintly lit at 35
    // percent, darkest at the right, which makes the flat wall look round. The windows follow it
    // so that their light isn't dimmed.
    cairo_rectangle(p.cr(), w * 0.16, 58, w * 0.68, h - 58);
    p.fillLinear(w * 0.16, 0, w * 0.84, 0,
                 {{0, hex(0, 0.35)}, {0.35, hex(0xffffff, 0.06)}, {1, hex(0, 0.5)}});
    for (int i = 0; i < 4; ++i) litWindow(p, w / 2, 180 + i * 190, 22, 40);
    cairo_set_operator(p.cr(), CAIRO_OPERATOR_ATOP);
    cairo_rectangle(p.cr(), 0, h * 0.7, w, h * 0.3);
    p.fillLinear(0, h * 0.7, 0, h, {{0, hex(0x1a2040, 0)}, {1, hex(0x1a2040, 0.85)}});
}

// A bank of moonlit mist drifting across the castle grounds. The title's best-score
// caption and value are dark teal words at 816 to 986 points above the screen's
// bottom, which is y 258 to 428 of this picture (its top is 1244 points up): the
// mist is thickest there, so the words stand on a pale ground over tower and castle.
void mistBank(const Painter& p) {
    const double w = p.width();
    const Rgba mist = hex(0xd6e4ea);
    cairo_rectangle(p.cr(), 0, 150, w, 470);
    // The stops spread over 470 units from y 150: 0.2 lies at 244, 0.32 at about 300 and 0.68 at
    // about 470. The words at 258 to 428 thus get an opacity of about 0.68 at their top edge,
    // rising to 0.86. Moving the band or the words means working these out again.
    p.fillLinear(0, 150, 0, 620,
                 {{0, mist.withAlpha(0)},
                  {0.2, mist.withAlpha(0.62)},
                  {0.32, mist.withAlpha(0.86)},
                  {0.68, mist.withAlpha(0.86)},
                  {0.85, mist.withAlpha(0.45)},
                  {1, mist.withAlpha(0)}});
    // Billows along both edges break the band's straight lines.
    for (int i = 0; i < 14; ++i) {
        // One billow per fourteenth of the width, moved by up to 30 either way, so they spread
        // evenly without looking regular.
        const double x = (i + 0.5) * w / 14 + (hash01(i, 31) - 0.5) * 60;
        const double top = 190 + hash01(i, 32) * 40, bottom = 540 + hash01(i, 33) * 50;
        p.glowEllipse(x, top, 90 + hash01(i, 34) * 50, 55, mist.withAlpha(0.55));
        p.glowEllipse(x, bottom, 100 + hash01(i, 35) * 60, 50, mist.withAlpha(0.4));
    }
    // A brighter heart where the words stand, and a cool shade on the lower edge.
    p.glowEllipse(w / 2, 340, 520, 150, hex(0xf2f6f4, 0.55));
    // This shade is transparent at both ends, so it adds no visible line at y 470 or 620.
    cairo_rectangle(p.cr(), 0, 470, w, 150);
    p.fillLinear(0, 470, 0, 620,
                 {{0, hex(0x8aa0b8, 0)}, {0.5, hex(0x8aa0b8, 0.18)}, {1, hex(0x8aa0b8, 0)}});
}

// The tower stands in the middle of a picture as wide as the screen; the mist in
// front of it also covers the castle drawn before it.
void tower(const Painter& p) {
    const double towerWidth = 300;
    // Save and restore matter for three things: the shift to the middle, the clip to the tower's
    // width, and the ATOP operator that towerBody leaves set. If that operator remained, the mist
    // would show on the tower alone and not beside it.
    cairo_save(p.cr());
    cairo_translate(p.cr(), (p.width() - towerWidth) / 2, 0);
    cairo_rectangle(p.cr(), 0, 0, towerWidth, p.height());
    cairo_clip(p.cr());
    // A second painter on the same context with a width of 300, so towerBody's fractions measure
    // the tower and not the screen-wide picture.
    Painter body(p.cr(), static_cast<int>(towerWidth), p.height());
    towerBody(body);
    cairo_restore(p.cr());
    mistBank(p);
}

void pine(const Painter& p, double cx, double baseY, double hgt, const Rgba& c) {
    p.roundRect(cx - hgt * 0.04, baseY - hgt * 0.2, hgt * 0.08, hgt * 0.2, 2);
    p.fill(hex(0x2a1a10));
    // Four tiers from the bottom up, each 0.32 of hgt tall but only 0.2 above the last, so each
    // covers the tip of the one below. The top tier starts at 0.75 and ends at 1.07, so a pine of
    // hgt 300 really stands 321 high.
    for (int i = 0; i < 4; ++i) {
        const double y = baseY - hgt * (0.15 + i * 0.2), half = hgt * (0.32 - i * 0.06);
        p.polygon({{cx - half, y}, {cx, y - hgt * 0.32}, {cx + half, y}});
        p.fillLinear(cx - half, 0, cx + half, 0, {{0, c.lighter(0.15)}, {1, c.darker(0.35)}}, true);
        p.stroke(hex(0x081008), 2);
    }
}

// Foreground hills and pines along both sides; the middle stays open for the gate.
void trees(const Painter& p) {
    const double w = p.width(), h = p.height();
    cairo_move_to(p.cr(), 0, h);
    // The two curves meet at half the width. The control points on either side, 0.35, 0.62 and
    // 0.65, 0.58, mirror each other about that point, so the hill line has no kink there.
    cairo_curve_to(p.cr(), w * 0.2, h * 0.55, w * 0.35, h * 0.62, w * 0.5, h * 0.6);
    cairo_curve_to(p.cr(), w * 0.65, h * 0.58, w * 0.8, h * 0.5, w, h * 0.55);
    cairo_line_to(p.cr(), w, h);
    cairo_close_path(p.cr());
    p.fillLinear(0, h * 0.5, 0, h, {{0, hex(0x1e3a2a)}, {1, hex(0x0c1a12)}});
    // Fixed places, four on each side, leaving 290 to 960 free of trunks. The loop's count of 8
    // must match this list.
    const double xs[] = {40, 120, 200, 290, 960, 1040, 1130, 1210};
    for (int i = 0; i < 8; ++i) {
        const double hh = 260 + hash01(i, 21) * 200;
        pine(p, xs[i], h * (0.62 + hash01(i, 22) * 0.3), hh,
             hex(0x24503a).mix(hex(0x183828), hash01(i, 23)));
    }
}

void endingSky(const Painter& p) {
    const double w = p.width(), h = p.height();
    skyWithStars(p, h, false);
    for (int i = 0; i < 3; ++i)
        p.glowEllipse(w * (0.2 + i * 0.3), h * (0.3 + (i % 2) * 0.2), 380, 120,
                      hex(0x6a40a0, 0.18));
    // The fade ends fully opaque, so the picture's bottom row is one plain colour whatever stars
    // or haze lie above.
    cairo_rectangle(p.cr(), 0, h * 0.7, w, h * 0.3);
    p.fillLinear(0, h * 0.7, 0, h, {{0, hex(0x101830, 0)}, {1, hex(0x101830, 1)}});
}

// The gate of the keep: a stone front across the screen with an arched doorway in
// the middle, into which the corridor descends; the braziers burn at x 506 and 734.
void entrance(const Painter& p) {
    const double w = p.width(), h = p.height();
    const Rgba stone = hex(0x4a4656);
    // Heights are measured up from the bottom edge, so the gate keeps its size and stands on the
    // ground whatever the picture's height.
    const double wallTop = h - 420;
    cairo_rectangle(p.cr(), 330, wallTop, w - 660, h - wallTop);
    p.fill(stone.darker(0.3));
    stoneBlocks(p, 330, wallTop, w - 660, h - wallTop, 48, 28, stone);
    battlements(p, 330, wallTop, w - 660, 30, stone);
    for (double x : {330.0, w - 430}) {  // gate towers
        cairo_rectangle(p.cr(), x, wallTop - 120, 100, h - wallTop + 120);
        p.fill(stone.darker(0.3));
        stoneBlocks(p, x, wallTop - 120, 100, h - wallTop + 120, 34, 24, stone.lighter(0.08));
        battlements(p, x, wallTop - 120, 100, 22, stone.lighter(0.08));
        litWindow(p, x + 50, wallTop - 40, 16, 30);
    }
    // Doorway: a dark arch with a glimpse of steps and a raised portcullis.
    const double dx = 540, dw = 162, top = h - 330;
    cairo_move_to(p.cr(), dx, h);
    cairo_line_to(p.cr(), dx, top + dw / 2);
    cairo_arc(p.cr(), dx + dw / 2, top + dw / 2, dw / 2, std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(p.cr(), dx + dw, h);
    cairo_close_path(p.cr());
    p.fillLinear(0, top, 0, h, {{0, hex(0x07060a)}, {1, hex(0x1a1418)}}, true);
    p.stroke(hex(0xa89878), 8);
    // The five step lines gather in one path and are stroked together after the loop. They lie 30
    // to 190 above the bottom, below the arch's spring at 249.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(p.cr(), dx + 12, h - 30 - i * 40);
        cairo_line_to(p.cr(), dx + dw - 12, h - 30 - i * 40);
    }
    p.stroke(hex(0x2a2428), 4);
    for (int i = 1; i < 6; ++i) {
        cairo_move_to(p.cr(), dx + i * dw / 6, top + 6);
        cairo_line_to(p.cr(), dx + i * dw / 6, top + 46);
    }
    p.stroke(hex(0x5a5660), 5);
    // Braziers on their posts at 506 and 734; the fire frames burn above them (y 338 up).
    for (double bx : {506.0, 734.0}) {
        p.roundRect(bx - 10, h - 338, 20, 338, 4);
        p.fillLinear(bx - 10, 0, bx + 10, 0, {{0, hex(0x6a6470)}, {1, hex(0x2a2630)}}, true);
        p.stroke(hex(0x0c0a10), 2);
        // The bowl spans 350 to 320 above the bottom and is painted after the post, hiding the
        // post's top at 338.
        p.polygon({{bx - 34, h - 350}, {bx + 34, h - 350}, {bx + 22, h - 320}, {bx - 22, h - 320}});
        p.fillLinear(0, h - 350, 0, h - 320, {{0, hex(0x9a8a70)}, {1, hex(0x3a3020)}}, true);
        p.stroke(hex(0x0c0a10), 2);
        p.glowEllipse(bx, h - 360, 120, 90, hex(0xff9a40, 0.3));
    }
}

// Here n does two jobs: it sets the number of puffs, 4 + n, and salts the hash, so each cloud gets
// its own shape. For n = 1 five puffs stand at 0.15, 0.325, 0.5, 0.675 and 0.85 of the width.
void cloud(const Painter& p, int n) {
    const double w = p.width(), h = p.height();
    const int puffs = 4 + n;
    for (int i = 0; i < puffs; ++i) {
        const double x = w * (0.15 + 0.7 * i / (puffs - 1)), r = h * (0.22 + hash01(i, n) * 0.18);
        // The sine is 0 at the first and last puff and 1 in the middle, which lifts the centre by
        // up to 0.12 h into a dome.
        const double y =
            h * 0.58 - r * 0.3 - std::sin(i * std::numbers::pi / (puffs - 1)) * h * 0.12;
        p.ellipse(x, y, r * 1.2, r);
        p.fillLinear(0, y - r, 0, y + r, {{0, hex(0xe8ecff, 0.85)}, {1, hex(0x8a90b8, 0.75)}});
    }
}

// The frame must be 1 to 4, since it picks one of the four flap values. The body stays still; the
// wings alone change.
void dragonSilhouette(const Painter& p, int frame) {
    const double w = p.width(), h = p.height();
    const double flap[] = {-0.35, -0.1, 0.2, 0.4};
    const Rgba c = hex(0x1a1030);
    // Facing left: it flies from right to left across the sky.
    p.ellipse(w * 0.5, h * 0.55, w * 0.22, h * 0.12);
    p.fill(c);
    // Neck and tail both begin inside the body's ellipse, so no gap shows where they join.
    cairo_move_to(p.cr(), w * 0.3, h * 0.52);
    cairo_curve_to(p.cr(), w * 0.22, h * 0.4, w * 0.14, h * 0.42, w * 0.08, h * 0.46);
    p.stroke(c, 14);
    p.polygon({{w * 0.02, h * 0.46}, {w * 0.1, h * 0.38}, {w * 0.14, h * 0.5}});
    p.fill(c);
    cairo_move_to(p.cr(), w * 0.7, h * 0.56);
    cairo_curve_to(p.cr(), w * 0.85, h * 0.62, w * 0.9, h * 0.5, w * 0.98, h * 0.56);
    p.stroke(c, 8);
    // Lift falls from 1.35 to 0.6 times 0.35 h over the frames, about 0.47 h in frame 1 and 0.21 h
    // in frame 4.
    const double lift = h * 0.35 * (1 - flap[frame - 1]);
    Figures::wing(p, w * 0.5, h * 0.5, w * 0.3, lift, true, c.lighter(0.08));
    Figures::wing(p, w * 0.55, h * 0.5, w * 0.26, lift * 0.8, false, c);
    p.ellipse(w * 0.06, h * 0.45, 3, 3);
    p.fill(hex(0xffd040));
}

// Counts frames from 0, unlike the dragon. Radii are 0.2, 0.3 and 0.4 of the width for frames 0 to
// 2. The centre uses the width for both axes, so the picture is taken to be square.
void star(const Painter& p, int frame) {
    const double w = p.width();
    const double r = w * (0.2 + frame * 0.1);
    p.glow(w / 2, w / 2, r * 1.2, hex(0xfff0c0, 0.6));
    p.star(w / 2, w / 2, r, r * 0.2, 4, frame * 0.3);
    p.fill(hex(0xffffff));
}

void titleHorse(const Painter& p, int frame) {
    Figures::horse(p, 0, 0, p.width(), p.height(), frame - 1);
}

void fire(const Painter& p, int frame) {
    const double w = p.width(), h = p.height();
    p.glow(w / 2, h * 0.55, w * 0.5, hex(0xff9030, 0.4));
    Figures::flame(p, w / 2, h - 4, w * 0.8, h * 0.92, frame, hex(0xf0501a), hex(0xfff2a0));
}

void rateUs(const Painter& p) {
    const double w = p.width(), h = p.height();
    p.roundRect(6, 6, w - 12, h - 40, 30);
    // The tail starts at h - 40, 6 above the bubble's lower edge at h - 34, so the two overlap.
    p.polygon({{40, h - 40}, {70, h - 40}, {30, h - 6}});
    p.fillLinear(0, 0, 0, h, {{0, hex(0xfff2b0)}, {1, hex(0xf0b030)}}, true);
    p.stroke(hex(0x6a3a08), 4);
    // The text's height is the middle of the bubble and not of the picture: for h 100 the bubble
    // runs from 6 to 66 and the text goes to 36.
    p.text("RATE US!", w / 2, (h - 34) / 2 + 3, 44, hex(0xe83a2a), hex(0xffffff), 3);
}

// The name picks both the face colour and the symbol. A name that matches none of the four gets
// the red face and the podium.
void roundTitleButton(const Painter& p, const std::string& what, bool pressed) {
    const Rgba base = what == "rate"          ? hex(0xe0a020)
                      : what == "like"        ? hex(0x3a6ad0)
                      : what == "share"       ? hex(0x30a060)
                      : what == "achievement" ? hex(0x9a40c0)
                                              : hex(0xd04a30);
    p.roundButtonFace(base, pressed);
    // The symbol sits 3 above the middle, and pressing moves it down by 4: on a button 100 high,
    // from 47 to 51.
    const double cx = p.width() / 2.0, cy = p.height() / 2.0 - 3 + (pressed ? 4 : 0),
                 r = p.width() * 0.26;
    cairo_t* cr = p.cr();
    const Rgba ink = hex(0xffffff);
    if (what == "rate") {
        p.star(cx, cy + 3, r, r * 0.45, 5);
        p.fill(ink, true);
        p.stroke(base.darker(0.6), 3);
    } else if (what == "like") {  // thumbs up
        p.roundRect(cx - r * 0.9, cy - r * 0.1, r * 0.45, r * 1.0, 4);
        p.roundRect(cx - r * 0.35, cy - r * 0.2, r * 1.15, r * 1.05, r * 0.25);
        p.polygon({{cx - r * 0.35, cy - r * 0.1},
                   {cx - r * 0.05, cy - r * 0.95},
                   {cx + r * 0.25, cy - r * 0.8},
                   {cx + r * 0.1, cy - r * 0.15}});
        p.fill(ink);
    } else if (what == "share") {
        // Offsets from the centre in units of r. The link line is stroked first so that the dots
        // cover its ends and its corner.
        const double pts[][2] = {{0.6, -0.6}, {-0.6, 0}, {0.6, 0.6}};
        cairo_move_to(cr, cx + pts[0][0] * r, cy + pts[0][1] * r);
        cairo_line_to(cr, cx + pts[1][0] * r, cy + pts[1][1] * r);
        cairo_line_to(cr, cx + pts[2][0] * r, cy + pts[2][1] * r);
        p.stroke(ink, r * 0.16);
        for (const auto& pt : pts) {
            p.ellipse(cx + pt[0] * r, cy + pt[1] * r, r * 0.28, r * 0.28);
            p.fill(ink);
        }
    } else if (what == "achievement") {  // trophy cup
        cairo_move_to(cr, cx - r * 0.7, cy - r * 0.8);
        cairo_line_to(cr, cx + r * 0.7, cy - r * 0.8);
        cairo_curve_to(cr, cx + r * 0.7, cy + r * 0.1, cx + r * 0.3, cy + r * 0.3, cx,
                       cy + r * 0.3);
        cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.3, cx - r * 0.7, cy + r * 0.1, cx - r * 0.7,
                       cy - r * 0.8);
        p.fill(ink);
        p.roundRect(cx - r * 0.12, cy + r * 0.25, r * 0.24, r * 0.4, 2);
        p.roundRect(cx - r * 0.5, cy + r * 0.6, r, r * 0.25, 4);
        p.fill(ink);
        for (int s : {-1, 1}) {
            // Whole circles are enough for the handles: their inner halves merge into the cup,
            // which has the same ink. Each is stroked in its own turn, since cairo would otherwise
            // join the second arc to the first with a line.
            cairo_arc(cr, cx + s * r * 0.75, cy - r * 0.45, r * 0.28, 0, 2 * std::numbers::pi);
            p.stroke(ink, r * 0.12);
        }
    } else {  // ranking: a podium of three bars
        const double hs[] = {0.9, 1.4, 0.6};
        for (int i = 0; i < 3; ++i) {
            // All bars share the ground line at cy + 0.8 r and grow upward from it. Steps of 0.7 r
            // with bars 0.6 r wide fill exactly from -r to +r.
            p.roundRect(cx - r + i * r * 0.7, cy + r * 0.8 - hs[i] * r, r * 0.6, hs[i] * r, 4);
            p.fill(ink);
        }
    }
}

}  // namespace

// Returns false, having drawn nothing, for a path that isn't handled here, including the tap and
// play buttons. Fire, cloud and dragon get the file's digit as it stands, while the star's is
// lowered by one here and the horse's inside titleHorse.
bool TitleArt::draw(Painter& p, const std::string& path) {
    if (path == "titlepage/img_title_bg.png")
        titleBackground(p);
    else if (path == "titlepage/img_castle.png")
        castle(p);
    else if (path == "titlepage/img_tower.png")
        tower(p);
    else if (path == "titlepage/img_tree.png")
        trees(p);
    else if (path == "titlepage/img_ending_bg.png")
        endingSky(p);
    else if (path == "titlepage/img_cryptalenterance.png")
        entrance(p);
    else if (path.starts_with("titlepage/img_dragon"))
        dragonSilhouette(p, lastDigit(path));
    else if (path.starts_with("titlepage/img_horse"))
        titleHorse(p, lastDigit(path));
    else if (path.starts_with("titlepage/img_star"))
        star(p, lastDigit(path) - 1);
    else if (path == "titlepage/img_rateus.png")
        rateUs(p);
    else if (path.starts_with("gamepage/img_fire"))
        fire(p, lastDigit(path));
    else if (path.starts_with("gamepage/img_cloud"))
        cloud(p, lastDigit(path));
    else if (path.starts_with("titlepage/btn_") && path.find("btn_tap") == std::string::npos &&
             path.find("btn_play") == std::string::npos) {
        // Cuts the bare name out of the path: "titlepage/btn_like_prs.png" gives "like" and
        // pressed, "titlepage/btn_like.png" gives "like" and not pressed.
        std::string what = path.substr(std::string("titlepage/btn_").size());
        const bool pressed = what.find("_prs") != std::string::npos;
        what = what.substr(0, what.find(pressed ? "_prs" : ".png"));
        roundTitleButton(p, what, pressed);
    } else {
        return false;
    }
    return true;
}

}  // namespace assetgen

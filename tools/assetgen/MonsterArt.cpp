/*
 * Turns a picture path under monster/ into drawing calls. MonsterArt::draw matches the path, reads
 * a kind, quarter, number or frame from fixed places in the name and calls sheet, bigQuarter or
 * boss; it answers false for other paths. Parts are painted back to front, so the order of the
 * calls decides what covers what. Each part is built as the context's current path and used up by
 * a fill or stroke before the next one starts.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/PictureArt.h"

// The enemies: the sheet of 33 monsters, the six big enemies cut in quarters of
// 113 x 113, and the three dragon bosses with their death pictures.
namespace assetgen {
namespace {

// Frame n of the sheet sits at x = 2 + 114 ((n - 1) mod 8), y = 2 + 114 ((n - 1) div 8), 112 x 112.
void sheet(const Painter& p) {
    for (int n = 1; n <= 33; ++n) {
        // Frame 10 gives column 1, row 1, so x = y = 116. Frame 33 is alone in the fifth row at y
        // = 458, so the canvas must be at least 570 high.
        const double x = 2 + 114 * ((n - 1) % 8), y = 2 + 114 * ((n - 1) / 8);
        // A clip can only shrink within one saved state; without this save and restore the second
        // cell would be cut down to its empty overlap with the first.
        cairo_save(p.cr());
        cairo_rectangle(p.cr(), x, y, 112, 112);
        cairo_clip(p.cr());
        Figures::monster(p, x + 4, y + 4, 104, n);
        cairo_restore(p.cr());
    }
}

// A big enemy drawn whole on a 226 x 226 canvas; the quarter picture shows one corner.
void bigEnemy(const Painter& p, const std::string& kind) {
    cairo_t* cr = p.cr();
    // Heights are fractions of s but many widths and radii are plain pixels chosen for 226, so
    // changing s alone moves parts without resizing them.
    const double s = 226, cx = s / 2;
    p.ellipse(cx, s * 0.92, s * 0.38, s * 0.06);
    p.fill({0, 0, 0, 0.4});
    auto shade = [&](const Rgba& c, double y0, double y1) {
        // y0 and y1 are canvas heights, not offsets within the shape; beyond them the end colours
        // continue. The fill keeps the path so that the stroke can outline the same shape.
        p.fillLinear(0, y0, 0, y1, {{0, c.lighter(0.35)}, {0.6, c}, {1, c.darker(0.45)}}, true);
        p.stroke(hex(0x120c0a), 4);
    };
    if (kind == "dragon") {  // a green wyrm rearing up
        Figures::wing(p, cx - 30, s * 0.45, 95, 70, true, hex(0x2f6a3a));
        Figures::wing(p, cx + 30, s * 0.45, 95, 70, false, hex(0x2f6a3a));
        p.ellipse(cx, s * 0.62, 62, 70);
        shade(hex(0x4aa050), s * 0.35, s * 0.9);
        p.ellipse(cx, s * 0.66, 34, 48);
        shade(hex(0xd8d090), s * 0.5, s * 0.85);
        p.ellipse(cx, s * 0.28, 46, 38);
        shade(hex(0x58b060), s * 0.15, s * 0.42);
        for (int side : {-1, 1}) {
            // side mirrors x about cx, so one set of offsets serves both halves: 22 gives x = 91
            // and x = 135.
            p.polygon({{cx + side * 22, s * 0.16},
                       {cx + side * 44, s * 0.02},
                       {cx + side * 38, s * 0.2}});
            shade(hex(0xe8e0c0), 0, s * 0.2);
            p.ellipse(cx + side * 18, s * 0.26, 8, 6);
            p.fill(hex(0xffe040));
        }
        p.roundRect(cx - 22, s * 0.34, 44, 12, 6);
        p.fill(hex(0x400808));
    } else if (kind == "robot") {  // an iron golem with a furnace heart
        p.roundRect(cx - 80, s * 0.3, 160, 130, 18);
        shade(hex(0x7a8290), s * 0.3, s * 0.88);
        for (int side : {-1, 1}) {
            // roundRect takes the left edge, so half the width of 36 is subtracted to centre each
            // arm 88 from the middle; the right one spans 183 to 219.
            p.roundRect(cx + side * 88 - 18, s * 0.34, 36, 100, 12);
            shade(hex(0x5a616c), s * 0.34, s * 0.8);
        }
        p.roundRect(cx - 46, s * 0.06, 92, 70, 14);
        shade(hex(0x9aa2ae), s * 0.06, s * 0.37);
        p.roundRect(cx - 34, s * 0.16, 68, 16, 6);
        p.fill(hex(0x101218));
        for (int side : {-1, 1}) p.glow(cx + side * 16, s * 0.195, 12, hex(0x40e0ff));
        p.ellipse(cx, s * 0.58, 28, 28);
        p.fillRadial(cx, s * 0.58, 2, 28,
                     {{0, hex(0xfff0a0)}, {0.5, hex(0xff7020)}, {1, hex(0x801008)}}, true);
        p.stroke(hex(0x120c0a), 4);
        for (int i = 0; i < 6; ++i) {  // rivets
            p.ellipse(cx - 65 + i * 26, s * 0.36, 4, 4);
            p.fill(hex(0xd0d4da));
        }
    } else if (kind == "tree") {  // a walking tree with glowing eyes
        p.polygon({{cx - 60, s * 0.9}, {cx - 40, s * 0.4}, {cx + 40, s * 0.4}, {cx + 60, s * 0.9}});
        shade(hex(0x6a4424), s * 0.4, s * 0.9);
        for (int i = 0; i < 5; ++i) {
            p.ellipse(cx - 70 + i * 35, s * (0.2 + (i % 2) * 0.06), 46, 40);
            shade(hex(0x2e7a30).mix(hex(0x6a8a20), i * 0.1), s * 0.05, s * 0.4);
        }
        for (int side : {-1, 1}) p.glow(cx + side * 20, s * 0.55, 12, hex(0xffe060));
        p.roundRect(cx - 24, s * 0.66, 48, 16, 8);
        p.fill(hex(0x1a0c04));
    } else {
        // Kinds 4 to 6: a stone troll, a kraken of the deep and a horned demon lord.
        const int k = kind[0] - '0';
        // Only the first character of kind counts here. Anything but 4, 5 or 6 still draws, with
        // the red body and horns but no wings.
        const Rgba body = k == 4 ? hex(0x8a8a7a) : k == 5 ? hex(0x5a3a8a) : hex(0xa01818);
        if (k == 5) {
            for (int i = 0; i < 6; ++i) {  // tentacles
                // The angles run from 0.15 to 0.85 pi, even about the middle. Only their cosine is
                // used: it spreads the curves sideways while the heights stay fixed.
                const double a = std::numbers::pi * (0.15 + i * 0.14);
                cairo_move_to(cr, cx + std::cos(a) * 40, s * 0.55);
                cairo_curve_to(cr, cx + std::cos(a) * 90, s * 0.7, cx + std::cos(a) * 60, s * 0.9,
                               cx + std::cos(a) * 100, s * 0.95);
                p.stroke(body.darker(0.2), 16);
            }
        }
        if (k == 6) {
            Figures::wing(p, cx - 40, s * 0.45, 70, 60, true, hex(0x2a0808));
            Figures::wing(p, cx + 40, s * 0.45, 70, 60, false, hex(0x2a0808));
        }
        // Painted after the tentacles and wings so that it hides where they begin.
        p.ellipse(cx, s * 0.52, 86, 82);
        shade(body, s * 0.15, s * 0.88);
        for (int side : {-1, 1}) {
            p.ellipse(cx + side * 30, s * 0.42, 16, k == 6 ? 10 : 14);
            p.fill(k == 4 ? hex(0x60ff80) : hex(0xffd020));
            if (k != 5) {
                p.polygon({{cx + side * 40, s * 0.2},
                           {cx + side * 90, s * 0.0},
                           {cx + side * 70, s * 0.26}});
                shade(hex(0xe8dcc0), 0, s * 0.26);
            }
        }
        p.roundRect(cx - 40, s * 0.6, 80, 24, 10);
        p.fill(hex(0x200404));
        for (int i = 0; i < 5; ++i) {
            p.polygon({{cx - 36 + i * 16, s * 0.6},
                       {cx - 28 + i * 16, s * 0.66},
                       {cx - 20 + i * 16, s * 0.6}});
            p.fill(hex(0xf4efe0));
        }
    }
}

// Quarters count 1 to 4 by rows: 2 shifts the drawing by (-113, 0), 3 by (0, -113). The whole
// enemy is drawn each time and the canvas edge cuts it, so the four pictures join up only while
// bigEnemy draws the same thing on every call.
void bigQuarter(const Painter& p, const std::string& kind, int quarter) {
    cairo_save(p.cr());
    cairo_translate(p.cr(), -113.0 * ((quarter - 1) % 2), -113.0 * ((quarter - 1) / 2));
    bigEnemy(p, kind);
    cairo_restore(p.cr());
}

// A dragon seen from above its head: it faces the knight coming down the corridor,
// head at the top centre, wings spread across the room. frame 1 and 2 breathe;
// `dying` greys it and breaks it apart.
void boss(const Painter& p, int number, int frame, bool dying) {
    const double w = p.width(), h = p.height(), cx = w / 2;
    const Rgba body = number == 1 ? hex(0xb02020) : number == 2 ? hex(0x2a5ab0) : hex(0x2a2030);
    const Rgba belly = number == 1 ? hex(0xf0c060) : number == 2 ? hex(0xa0e8ff) : hex(0xa040ff);
    // Dying moves the body 60% toward grey: the first dragon's red goes from 176 to 176 + (96 -
    // 176) * 0.6 = 128.
    const Rgba b = dying ? body.mix(hex(0x606060), 0.6) : body;
    // Frame 2 adds 14 pixels to the wing height and to the mouth. This applies to a dying dragon
    // too, and is all that tells its two frames apart.
    const double lift = frame == 2 ? 14 : 0;
    cairo_t* cr = p.cr();
    auto shade = [&](const Rgba& c) {
        // The gradient spans the whole picture, so parts near the top come out light and those
        // near the bottom dark.
        p.fillLinear(0, 0, 0, h, {{0, c.lighter(0.3)}, {0.5, c}, {1, c.darker(0.5)}}, true);
        p.stroke(hex(0x0a0606), 4);
    };
    if (!dying && number == 3) p.glowEllipse(cx, h * 0.5, w * 0.5, h * 0.5, hex(0x9030ff, 0.35));
    Figures::wing(p, cx - 60, h * 0.42, w * 0.46, h * 0.3 + lift, true, b.darker(0.25));
    Figures::wing(p, cx + 60, h * 0.42, w * 0.46, h * 0.3 + lift, false, b.darker(0.25));
    cairo_move_to(cr, cx, h * 0.6);  // tail curling down
    cairo_curve_to(cr, cx + 80, h * 0.8, cx - 60, h * 0.9, cx + 20, h * 0.98);
    p.stroke(b.darker(0.3), 22);
    p.ellipse(cx, h * 0.55, 95, 95);
    shade(b);
    p.ellipse(cx, h * 0.6, 52, 70);
    p.fill(dying ? belly.mix(hex(0x808080), 0.6) : belly);
    for (int side : {-1, 1}) {  // claws
        p.ellipse(cx + side * 85, h * 0.72, 26, 20);
        shade(b);
        for (int c = 0; c < 3; ++c) {
            p.polygon({{cx + side * (70 + c * 12), h * 0.76},
                       {cx + side * (74 + c * 12), h * 0.83},
                       {cx + side * (80 + c * 12), h * 0.76}});
            p.fill(hex(0xf0ead8));
        }
    }
    // Head at the top: horns, eyes and, while alive, fire in the jaws.
    p.ellipse(cx, h * 0.2, 70, 58);
    shade(b.lighter(0.05));
    for (int side : {-1, 1}) {
        p.polygon({{cx + side * 40, h * 0.12},
                   {cx + side * (100 + number * 10), h * 0.0},
                   {cx + side * 60, h * 0.2}});
        shade(hex(0xe8dcc0));
        p.ellipse(cx + side * 28, h * 0.17, 14, dying ? 3 : 10);
        p.fill(dying ? hex(0x202020) : hex(0xffe040));
    }
    if (number >= 2) {  // a crest of spines
        for (int i = 0; i < 5; ++i) {
            p.polygon({{cx - 30 + i * 15, h * 0.07},
                       {cx - 24 + i * 15, h * -0.02 - (i % 2) * 8},
                       {cx - 18 + i * 15, h * 0.07}});
            shade(number == 3 ? hex(0xc040ff) : hex(0xe0e8f0));
        }
    }
    p.roundRect(cx - 34, h * 0.27, 68, 16 + lift, 8);
    p.fill(hex(0x300404));
    if (!dying && frame == 2) {
        p.glowEllipse(cx, h * 0.3, 60, 30, belly.withAlpha(0.85));
    }
    if (dying) {  // cracks of light as it falls apart
        for (int i = 0; i < 6; ++i) {
            const double a = i * std::numbers::pi / 3 + 0.3;
            cairo_move_to(cr, cx, h * 0.5);
            cairo_line_to(cr, cx + std::cos(a) * 60, h * 0.5 + std::sin(a) * 50);
            cairo_line_to(cr, cx + std::cos(a + 0.2) * 110, h * 0.5 + std::sin(a + 0.2) * 90);
        }
        // The six cracks are stroked as one path, so the translucent colour does not build up
        // where they meet.
        p.stroke(hex(0xfff0a0, 0.9), 5);
    }
}

}  // namespace

bool MonsterArt::draw(Painter& p, const std::string& path) {
    if (path == "monster/img_monster.png") {
        sheet(p);
        return true;
    }
    if (path.starts_with("monster/img_bigmonster")) {
        std::string kind = path.substr(std::string("monster/img_bigmonster").size());
        // The quarter is the digit just before ".png", five characters from the end. With
        // "4_3.png" left after the prefix, the quarter is 3 and kind becomes "4_", then "4" once
        // the underscore is dropped.
        const int quarter = kind[kind.size() - 5] - '0';
        kind = kind.substr(0, kind.size() - 5);
        if (!kind.empty() && kind.back() == '_') kind.pop_back();
        bigQuarter(p, kind, quarter);
        return true;
    }
    // Must be tested before the shorter "monster/img_boss" prefix, which also matches these paths
    // and would read the letter m as the dragon's number.
    if (path.starts_with("monster/img_bossmonster")) {  // the third dragon's death frames
        boss(p, 3, path == "monster/img_bossmonster3.png" ? 1 : 2, true);
        return true;
    }
    if (path.starts_with("monster/img_boss")) {
        // The prefix is 16 characters long, so the number is at index 16, a separator at 17 and
        // the rest from 18 on: "2.png" picks the second frame, "die.png" the dying one, and any
        // other tail the first. The path must have at least 18 characters.
        const int number = path[16] - '0';
        const std::string tail = path.substr(18);
        boss(p, number, tail == "2.png" ? 2 : 1, tail == "die.png");
        return true;
    }
    return false;
}

}  // namespace assetgen

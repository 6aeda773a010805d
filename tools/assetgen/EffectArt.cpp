/*
 * Draws the effect pictures, choosing the drawing routine by asset path. The dispatcher at the end
 * compares the path with known names and prefixes, reads frame, part or sword numbers out of it
 * and calls one routine, or returns false when the path belongs to none. The routines take most
 * measures from the picture's width and height and turn the 1-based frame into a progress value.
 * Scattered details come from a fixed hash instead of a random generator, so repeated runs place
 * them alike.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/PictureArt.h"

// Effects of the run: hits, slashes, the skills' beam, smash and shield, wings and
// wind, dust, death and explosions, screen overlays, health bars and glows.
namespace assetgen {
namespace {

// The caller must have checked that s starts with prefix, since its length is simply skipped.
// Reading stops at the first character that is no digit: "attack_effect/img_hit2.png" gives 2, and
// no digits give 0.
int numberAfter(const std::string& s, const std::string& prefix) {
    return std::atoi(s.c_str() + prefix.size());
}

// Mixes index and salt into a repeatable value from 0 to 1, both ends included. Different salts
// give one item unrelated values for, say, place and length. Using the frame as salt scatters
// items anew in each frame, while a constant salt keeps them steady. The unsigned arithmetic may
// wrap.
double hash01(int i, int salt) {
    unsigned x = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return (x & 0xffffff) / double(0xffffff);
}

// t runs from 0 to 1: the star grows from half of r to r while its opacity falls from 1 to 0.3,
// and the glow spreads from 0.6 r to 1.1 r.
void burst(const Painter& p, double cx, double cy, double r, int rays, const Rgba& c, double t) {
    p.glow(cx, cy, r * (0.6 + t * 0.5), c.withAlpha(0.7 * (1 - t * 0.6)));
    p.star(cx, cy, r * (0.5 + t * 0.5), r * 0.2, rays, t);
    p.fill(c.lighter(0.6).withAlpha(1 - t * 0.7));
}

void hit(const Painter& p, int frame) {
    const double c = p.width() / 2.0;
    // The three frames map to progress 0, 0.5 and 1.
    burst(p, c, c, c * 0.9, 6, hex(0xff6a30), (frame - 1) / 2.0);
}

// A crescent slash; higher swords leave their own colour, critical hits are red-gold and wider.
void slash(const Painter& p, int part, int sword, bool critical) {
    const double w = p.width(), h = p.height();
    // One colour for each sword from 22 to 28, indexed by sword - 22. A sword above 28 needs
    // another entry; lower numbers, including the 0 for plain slashes, use the pale default.
    static const unsigned swordColours[] = {0x60d0ff, 0x80ff90, 0xffa040, 0xff60c0,
                                            0xc080ff, 0xfff080, 0xffffff};
    Rgba c = sword >= 22 ? hex(swordColours[sword - 22]) : hex(0xe8f4ff);
    // Mixed in after the sword's colour is chosen, so critical slashes of different swords still
    // differ.
    if (critical) c = c.mix(hex(0xff3a1a), 0.6);
    const double thick = (critical ? 26 : 16) * (part == 1 ? 1.0 : 0.6);
    cairo_t* cr = p.cr();
    p.glowEllipse(w / 2, h * 0.45, w * 0.48, h * 0.4, c.withAlpha(part == 1 ? 0.45 : 0.25));
    cairo_move_to(cr, w * 0.08, h * 0.25);
    // Both curves join the same two tips, and the way back runs higher by 2.4 times thick at its
    // control points. A cubic curve follows these by three quarters in the middle, so a plain
    // first part with thick 16 is about 29 pixels deep there.
    cairo_curve_to(cr, w * 0.3, h * 0.95, w * 0.7, h * 0.95, w * 0.92, h * 0.25);
    cairo_curve_to(cr, w * 0.7, h * 0.95 - thick * 2.4, w * 0.3, h * 0.95 - thick * 2.4, w * 0.08,
                   h * 0.25);
    cairo_close_path(cr);
    // The colour is clear at both sides and strongest in the middle, which lets the tips fade out.
    p.fillLinear(0, 0, w, 0, {{0, c.withAlpha(0)}, {0.5, c.lighter(0.6)}, {1, c.withAlpha(0)}});
    if (critical) {
        p.star(w / 2, h * 0.55, h * 0.3, h * 0.06, 4);
        p.fill(hex(0xfff4c0, part == 1 ? 1.0 : 0.5));
    }
}

void beam(const Painter& p, int frame) {
    const double w = p.width(), h = p.height();
    // Grows in over frames 1-5, full through 6-11, fades over 12-15.
    const double grow = std::min(1.0, frame / 5.0),
                 fade = frame > 11 ? (15 - frame) / 4.0 + 0.1 : 1.0;
    // The sine makes the beam pulse: at a width of 240, half stays between 42 and 66 pixels. By
    // the lines above, frame 1 has a fifth of the length, frame 12 an opacity of 0.85 and frame 15
    // still 0.1.
    const double len = h * grow, half = w * 0.5 * (0.45 + 0.1 * std::sin(frame * 1.3));
    cairo_rectangle(p.cr(), w / 2 - half, 0, half * 2, len);
    p.fillLinear(w / 2 - half, 0, w / 2 + half, 0,
                 {{0, hex(0x3a9ae0, 0)},
                  {0.3, hex(0x60c0ff, 0.7 * fade)},
                  {0.5, hex(0xffffff, fade)},
                  {0.7, hex(0x60c0ff, 0.7 * fade)},
                  {1, hex(0x3a9ae0, 0)}});
    for (int i = 0; i < 14; ++i) {  // sparks along the beam
        // Multiplying by len keeps the sparks on the part already grown. The frame is the salt, so
        // they jump from frame to frame, and the 50 gives x a salt that y never uses within the 15
        // frames.
        const double y = hash01(i, frame) * len,
                     x = w / 2 + (hash01(i, frame + 50) - 0.5) * half * 2.2;
        p.star(x, y, 10, 2, 4);
        p.fill(hex(0xffffff, fade * 0.9));
    }
    p.glow(w / 2, len, w * 0.5, hex(0x9ad8ff, 0.6 * fade));
}

void smash(const Painter& p, int frame) {
    // Seven frames take t from 0 to 1.
    const double w = p.width(), h = p.height(), t = (frame - 1) / 6.0;
    const double cx = w / 2, cy = h * 0.28;  // the blow lands on the cell below the knight
    for (int ring = 0; ring < 3; ++ring) {
        // The rings widen with t and lie 0.06 of the width apart. The outer ones are fainter and
        // thinner, 14, 10 and 6 pixels, and all have faded out at t = 1.
        const double r = w * (0.15 + t * 0.35 + ring * 0.06);
        p.ellipse(cx, cy, r, r * 0.55);
        p.stroke(hex(0xffa040, (1 - t) * (0.9 - ring * 0.25)), 14 - ring * 4);
    }
    burst(p, cx, cy, w * 0.35, 10, hex(0xff5020), t);
    for (int i = 0; i < 10; ++i) {  // flying rubble
        // The angles lie between 1.05 and 1.95 pi, where the sine is negative; y points down, so
        // the rubble flies upwards. The salts do not include the frame, so each piece keeps its
        // direction and only moves farther out.
        const double a = std::numbers::pi * (1.05 + hash01(i, 3) * 0.9),
                     d = w * (0.1 + t * 0.45 * (0.5 + hash01(i, 4)));
        p.roundRect(cx + std::cos(a) * d - 6, cy + std::sin(a) * d * 0.8 - 6, 12, 12, 3);
        p.fill(hex(0x6a6058, 1 - t * 0.8));
    }
}

void wings(const Painter& p, int frame) {
    const double w = p.width(), h = p.height();
    // How far the wings are raised in each of the four frames, from high to almost level. The
    // index is frame - 1, so only frames 1 to 4 are valid.
    const double lift[] = {0.9, 0.6, 0.3, 0.05};
    const double l = h * lift[frame - 1];
    for (bool left : {true, false}) {
        Figures::wing(p, w / 2 + (left ? -8 : 8), h * 0.7, w * 0.45, l + h * 0.15, left,
                      hex(0xf8f4ff));
    }
}

void wind(const Painter& p, int frame) {
    const double w = p.width(), h = p.height();
    for (int i = 0; i < 9; ++i) {
        // Place, length, opacity and thickness come from constant salts, so each streak stays
        // itself. Only y0 moves, by a seventh of the height per frame, and wraps; after seven
        // frames it is back where it began and the loop has no jump.
        const double x = w * (0.1 + 0.8 * hash01(i, 9)),
                     y0 = std::fmod(hash01(i, 10) * h + frame * h / 7, h);
        const double len = h * (0.15 + 0.15 * hash01(i, 11));
        cairo_move_to(p.cr(), x, y0);
        cairo_line_to(p.cr(), x, y0 + len);
        p.stroke(hex(0xdff4ff, 0.25 + 0.4 * hash01(i, 12)), 4 + 4 * hash01(i, 13));
    }
}

void dust(const Painter& p, int frame) {
    const double w = p.width(), h = p.height();
    for (int i = 0; i < 7; ++i) {
        // Seven puffs sit a seventh apart in phase and advance a seventh per frame, so frame 8
        // would equal frame 1. A puff is fully faded as t nears 1, which hides its return to the
        // start.
        const double t = std::fmod(i / 7.0 + frame / 7.0, 1.0);
        p.glow(w * (0.1 + t * 0.8), h * (0.6 - 0.2 * std::sin(i * 2.0)), h * (0.15 + t * 0.25),
               hex(0xc8b08a, 0.7 * (1 - t)));
    }
}

void boosterOverlay(const Painter& p, int frame) {
    const double w = p.width(), h = p.height();  // white edge light, tinted by the HUD
    cairo_rectangle(p.cr(), 0, 0, w, h);
    cairo_pattern_t* pat =
        cairo_pattern_create_radial(w / 2, h / 2, h * 0.32, w / 2, h / 2, h * 0.62);
    cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, 0);
    // The two frames differ in strength, which makes the light pulse when they alternate.
    cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, frame == 1 ? 0.55 : 0.75);
    cairo_set_source(p.cr(), pat);
    cairo_fill(p.cr());
    cairo_pattern_destroy(pat);
    for (int i = 0; i < 40; ++i) {  // speed lines toward the edges
        // Lines start 0.38 of the height from the centre, about 839 pixels, which is more than
        // half the width. Those pointing sideways therefore fall outside the picture, and the
        // visible ones gather at the top and bottom.
        const double a = hash01(i, frame) * 2 * std::numbers::pi, r0 = h * 0.38,
                     r1 = h * (0.5 + hash01(i, 7) * 0.2);
        cairo_move_to(p.cr(), w / 2 + std::cos(a) * r0, h / 2 + std::sin(a) * r0);
        cairo_line_to(p.cr(), w / 2 + std::cos(a) * r1, h / 2 + std::sin(a) * r1);
        p.stroke(hex(0xffffff, 0.35), 5);
    }
}

// Tints the edges with c and leaves the centre clear up to inner times the height. Both colour
// stops use the same red, green and blue, so only the opacity changes on the way out; c's alpha is
// the strength at the outer radius.
void vignette(const Painter& p, const Rgba& c, double inner) {
    const double w = p.width(), h = p.height();
    cairo_rectangle(p.cr(), 0, 0, w, h);
    cairo_pattern_t* pat =
        cairo_pattern_create_radial(w / 2, h / 2, h * inner, w / 2, h / 2, h * 0.62);
    cairo_pattern_add_color_stop_rgba(pat, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(pat, 1, c.r, c.g, c.b, c.a);
    cairo_set_source(p.cr(), pat);
    cairo_fill(p.cr());
    cairo_pattern_destroy(pat);
}

void dieEffect(const Painter& p, int frame) {
    const double c = p.width() / 2.0, t = (frame - 1) / 4.0;
    p.glow(c, c, c * (0.4 + t * 0.6), hex(0xffffff, 0.9 - t * 0.5));
    for (int i = 0; i < 8; ++i) {
        // Eight stars start an eighth of a turn apart and rotate together by one radian while
        // moving out. At 160 pixels the distance grows from 16 to 72 and the star radius falls
        // from 12 to 6, so they stay inside the picture.
        const double a = i * std::numbers::pi / 4 + t, d = c * (0.2 + t * 0.7);
        p.star(c + std::cos(a) * d, c + std::sin(a) * d, 12 * (1 - t * 0.5), 3, 4);
        p.fill(hex(0xfff4c0, 1 - t * 0.6));
    }
}

void explode(const Painter& p) {
    const double c = p.width() / 2.0;
    p.glow(c, c, c, hex(0xff8a20, 0.8));
    p.star(c, c, c * 0.85, c * 0.45, 12);
    p.fillRadial(c, c, 4, c * 0.85, {{0, hex(0xffffe0)}, {0.5, hex(0xffc040)}, {1, hex(0xe0401a)}});
    p.star(c, c, c * 0.45, c * 0.25, 8, 0.3);
    p.fill(hex(0xffffff, 0.9));
}

void bar(const Painter& p, bool back) {
    const double w = p.width(), h = p.height();
    if (back) {
        p.roundRect(0, 0, w, h, h / 2);
        p.fill(hex(0x100808, 0.85), true);
        p.stroke(hex(0x000000), 2);
    } else {
        // Inset by one pixel on every side; the radius is half of the reduced height, so the ends
        // stay round.
        p.roundRect(1, 1, w - 2, h - 2, (h - 2) / 2);
        p.fillLinear(0, 0, 0, h, {{0, hex(0xff7a6a)}, {0.5, hex(0xe02a2a)}, {1, hex(0x8a1010)}});
    }
}

void shieldBubble(const Painter& p) {
    const double c = p.width() / 2.0;
    // The radius stops 4 short of the edge because the outline is 4 wide and centred on it; at 200
    // pixels it reaches 98 of the 100 available.
    p.ellipse(c, c, c - 4, c - 4);
    p.fillRadial(c, c, c * 0.5, c,
                 {{0, hex(0x60d0ff, 0.05)}, {0.85, hex(0x60d0ff, 0.35)}, {1, hex(0xc0f0ff, 0.8)}},
                 true);
    p.stroke(hex(0xe0f8ff, 0.9), 4);
    p.ellipse(c - c * 0.35, c - c * 0.4, c * 0.22, c * 0.12);
    p.fill(hex(0xffffff, 0.6));
}

// A warm halo around an inventory tab button (a 330 x 170 picture, centred),
// clear over the button's face so that the button shows through it.
void tabGlow(const Painter& p) {
    // The face is 6 smaller on each side than the 330 x 170 button and is centred in the 380 x 210
    // glow picture.
    const double faceW = 318, faceH = 158, radius = 47;
    const double x = (p.width() - faceW) / 2.0, y = (p.height() - faceH) / 2.0;
    // Twelve faint layers overlap: next to the face all of them add up to about 0.68 opacity,
    // while the outermost strip has a single 0.09. The largest grows by 24 and still leaves 7
    // pixels at the sides and 2 above and below.
    for (int ring = 12; ring >= 1; --ring) {
        const double grow = ring * 2.0;
        p.roundRect(x - grow, y - grow, faceW + 2 * grow, faceH + 2 * grow, radius + grow);
        p.fill(hex(0xfff0a0, 0.09));
    }
    // CLEAR erases to transparent whatever the source colour is. The hole is 8 smaller than the
    // face, so a rim of light stays on the button's edge. OVER must be set again, or later drawing
    // on this context would erase too.
    cairo_set_operator(p.cr(), CAIRO_OPERATOR_CLEAR);
    p.roundRect(x + 8, y + 8, faceW - 16, faceH - 16, radius - 8);
    cairo_fill(p.cr());
    cairo_set_operator(p.cr(), CAIRO_OPERATOR_OVER);
}

void particle(const Painter& p) {
    const double c = p.width() / 2.0;
    p.glow(c, c, c, hex(0xffffff, 1));
}

void whiteCircle(const Painter& p) {
    const double c = p.width() / 2.0;
    p.ellipse(c, c, c, c);
    p.fill(hex(0xffffff));
}

}  // namespace

// Returns true once a routine has drawn. On false nothing has been painted, so the caller can try
// elsewhere. No prefix tested here is the start of another, so the order of the tests is free; a
// new one must keep that or come before the shorter name.
bool EffectArt::draw(Painter& p, const std::string& path) {
    if (path.starts_with("attack_effect/img_hit"))
        hit(p, numberAfter(path, "attack_effect/img_hit"));
    else if (path.starts_with("effect/sword_effect/")) {
        // The cut positions are the lengths of the prefixes: 24 for "effect/sword_effect/img_" and
        // 28 with "cri_".
        const bool critical = path.starts_with("effect/sword_effect/cri_");
        const std::string rest = path.substr(critical ? 28 : 24);  // "1.png" or "1_22.png"
        // For cri_img_2_25.png the rest is "2_25.png", giving part 2 and sword 25. In "1.png" the
        // second character is a dot, so the sword is 0. The part has to be a single digit.
        slash(p, rest[0] - '0', rest[1] == '_' ? std::atoi(rest.c_str() + 2) : 0, critical);
    } else if (path.starts_with("effect/beam_animation/img_beam"))
        beam(p, numberAfter(path, "effect/beam_animation/img_beam"));
    else if (path.starts_with("effect/attack_animation/img_attack"))
        smash(p, numberAfter(path, "effect/attack_animation/img_attack"));
    else if (path.starts_with("effect/horse_effect/img_horse"))
        dust(p, numberAfter(path, "effect/horse_effect/img_horse"));
    else if (path.starts_with("effect/wingeffect/img_wing"))
        wind(p, numberAfter(path, "effect/wingeffect/img_wing"));
    else if (path.starts_with("effect/img_wing"))
        wings(p, numberAfter(path, "effect/img_wing"));
    else if (path.starts_with("effect/img_boostereffect"))
        boosterOverlay(p, numberAfter(path, "effect/img_boostereffect"));
    else if (path.starts_with("effect/img_dieeffect"))
        dieEffect(p, numberAfter(path, "effect/img_dieeffect"));
    else if (path == "effect/img_explode.png")
        explode(p);
    else if (path == "effect/img_monsterhp_back.png")
        bar(p, true);
    else if (path == "effect/img_monsterhp.png")
        bar(p, false);
    else if (path == "effect/img_nohp.png")
        vignette(p, hex(0xff0000, 0.75), 0.25);
    else if (path == "effect/img_shieldeffect.png")
        vignette(p, hex(0x60d0ff, 0.6), 0.3);
    else if (path == "effect/img_shield.png")
        shieldBubble(p);
    else if (path == "effect/img_shieldeffect1.png") {
        // Fixed numbers for the 60 x 60 picture: the centre is 30 and the points end 2 pixels
        // before the edge.
        p.star(30, 30, 28, 6, 4);
        p.fill(hex(0xe8faff));
    } else if (path == "effect/particle.png")
        particle(p);
    else if (path.starts_with("effect/inventorytap_glow/"))
        tabGlow(p);
    else if (path == "boxopen/img_whitecircle.png")
        whiteCircle(p);
    else if (path.starts_with("boxopen/img_boxopen")) {
        const int f = numberAfter(path, "boxopen/img_boxopen");
        // The three frames pass 1/3, 2/3 and 1 as the last argument, so the first is already a
        // third of the way.
        Figures::chest(p, p.width() * 0.08, p.height() * 0.15, p.width() * 0.84, p.height() * 0.78,
                       f / 3.0);
    } else
        return false;
    return true;
}

}  // namespace assetgen

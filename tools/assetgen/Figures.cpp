/*
 * Draws the game's figures as layered vector shapes: knights, monsters, gems, swords and props.
 * Most are built back to front: a path is laid down through the painter or its cairo context, then
 * filled and outlined, usually by shaded, which gives the common light-to-dark look and ink line.
 * The monster families share helpers for eyes, horns, teeth and mouths, and Figures::monster picks
 * family and strength from one number. What passes between steps is the cairo path and graphics
 * state, so a path must be used up before an unrelated shape begins, and temporary transforms must
 * be restored.
 */
#include "tools/assetgen/Figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// The shared outline colour; shaded, mouths, teeth and blades all use it, so changing it alters
// nearly every figure.
const Rgba kInk = hex(0x120c0a);

// Hue in degrees, saturation and value in [0, 1].
Rgba hsv(double h, double s, double v, double a = 1) {
    // fmod keeps the sign of its input, so negative hues need the extra turn: the fiercest demon
    // asks for -10 and gets 350. Hues above 360, such as a sword's hue + 180, fold back too.
    h = std::fmod(h, 360);
    if (h < 0) h += 360;
    // c is the strongest channel before lifting, x the middle one, and m is added to all three to
    // reach the wanted value. For hsv(110, 0.7, 0.8), c is 0.56, x about 0.093 and m 0.24, so the
    // green sector gives roughly (0.33, 0.8, 0.24).
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, a};
}

// Fills and outlines whatever path is current, so the caller must build the shape first. The two
// points set only the direction and reach of the gradient: light at the first, the plain colour at
// 55% of the way, dark at the second. Parts given the same two points therefore look lit as one
// body.
void shaded(const Painter& p, double x0, double y0, double x1, double y1, const Rgba& c,
            double outline = 3) {
    p.fillLinear(x0, y0, x1, y1, {{0, c.lighter(0.35)}, {0.55, c}, {1, c.darker(0.45)}}, true);
    p.stroke(kInk, outline);
}

// Places two eyes at cx - gap and cx + gap. The glow goes down first so the iris stays crisp on
// top of it, and angry flattens the iris to 70% of its height.
void eyes(const Painter& p, double cx, double cy, double gap, double r, const Rgba& c, bool angry) {
    for (int s : {-1, 1}) {
        const double ex = cx + s * gap;
        p.glow(ex, cy, r * 2.4, c.withAlpha(0.5));
        p.ellipse(ex, cy, r, r * (angry ? 0.7 : 1.0));
        p.fill(c);
        // The highlight is shifted the same way in both eyes, not mirrored, so the light seems to
        // come from one side.
        p.ellipse(ex + r * 0.15, cy - r * 0.2, r * 0.35, r * 0.35);
        p.fill({1, 1, 1, 0.9});
        if (angry) {  // a brow slanting down toward the nose
            cairo_move_to(p.cr(), ex - s * r * 1.6, cy - r * 1.9);
            cairo_line_to(p.cr(), ex + s * r * 1.2, cy - r * 0.9);
            p.stroke(kInk, r * 0.6);
        }
    }
}

// side is a multiplier, -1 or 1, that mirrors every x offset and so decides which way the horn
// bends. The base sits around (bx, by) and the tip ends at len above it and 0.45 len outward.
void horn(const Painter& p, double bx, double by, double len, double side, const Rgba& c) {
    cairo_t* cr = p.cr();
    cairo_move_to(cr, bx - side * len * 0.18, by);
    cairo_curve_to(cr, bx + side * len * 0.3, by - len * 0.5, bx + side * len * 0.6, by - len * 0.8,
                   bx + side * len * 0.45, by - len);
    cairo_curve_to(cr, bx + side * len * 0.35, by - len * 0.55, bx + side * len * 0.2,
                   by - len * 0.3, bx + side * len * 0.22, by + len * 0.05);
    cairo_close_path(cr);
    shaded(p, bx, by - len, bx + side * len, by, c, 2);
}

// Splits w into n equal slots and hangs one triangle, 80% of a slot wide, from the middle of each.
// With w = 0.3 and n = 3 the centres lie at -0.1, 0 and 0.1 from cx. The triangles form one path,
// so a single fill and stroke cover the row.
void teeth(const Painter& p, double cx, double y, double w, int n, double h) {
    cairo_t* cr = p.cr();
    for (int i = 0; i < n; ++i) {
        const double x = cx - w / 2 + (i + 0.5) * w / n;
        cairo_move_to(cr, x - w / n * 0.4, y);
        cairo_line_to(cr, x, y + h);
        cairo_line_to(cr, x + w / n * 0.4, y);
        cairo_close_path(cr);
    }
    p.fill(hex(0xf4efe0), true);
    p.stroke(kInk, 1.5);
}

// Both control points sit at y + h, and a curve like this dips only three quarters of the way to
// them. A mouth with h = 0.1s is thus 0.075s deep, which leaves room for the demon's teeth of
// 0.05s.
void mouth(const Painter& p, double cx, double y, double w, double h) {
    cairo_t* cr = p.cr();
    cairo_move_to(cr, cx - w / 2, y);
    cairo_curve_to(cr, cx - w / 4, y + h, cx + w / 4, y + h, cx + w / 2, y);
    cairo_close_path(cr);
    p.fill(hex(0x3a0808), true);
    p.stroke(kInk, 2);
}

// The nine monster families, each four steps fiercer (k = 0..3).
void slime(const Painter& p, double cx, double cy, double s, double k) {
    // Fiercer steps move from green toward yellow: hues 110, 92, 74 and 56.
    const Rgba c = hsv(110 - k * 18, 0.7, 0.8);
    cairo_t* cr = p.cr();
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.3);
    cairo_curve_to(cr, cx - s * 0.48, cy - s * 0.1, cx - s * 0.2, cy - s * 0.38, cx, cy - s * 0.36);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.38, cx + s * 0.48, cy - s * 0.1, cx + s * 0.42,
                   cy + s * 0.3);
    cairo_close_path(cr);
    shaded(p, cx, cy - s * 0.4, cx, cy + s * 0.3, c);
    p.ellipse(cx - s * 0.15, cy - s * 0.2, s * 0.1, s * 0.06);
    p.fill({1, 1, 1, 0.5});
    // From the third step on, the eyes turn from black and calm to yellow and angry. Teeth start
    // one step earlier, with four at k = 1 and six at k = 3, and horns arrive only at the last.
    eyes(p, cx, cy - s * 0.02, s * 0.14, s * 0.06, k >= 2 ? hex(0xffe040) : hex(0x101010), k >= 2);
    if (k >= 1) teeth(p, cx, cy + s * 0.12, s * 0.3, 3 + static_cast<int>(k), s * 0.07);
    if (k >= 3) horn(p, cx - s * 0.15, cy - s * 0.3, s * 0.2, -1, hex(0xe8dcc0));
    if (k >= 3) horn(p, cx + s * 0.15, cy - s * 0.3, s * 0.2, 1, hex(0xe8dcc0));
}

void bat(const Painter& p, double cx, double cy, double s, double k) {
    const Rgba c = hsv(280 - k * 10, 0.45 + k * 0.1, 0.55);
    // Wings go first so that the body covers their roots.
    for (int side : {-1, 1})
        Figures::wing(p, cx + side * s * 0.12, cy - s * 0.05, s * 0.42, s * 0.25, side < 0,
                      c.darker(0.2));
    p.ellipse(cx, cy, s * 0.2, s * 0.22);
    shaded(p, cx, cy - s * 0.2, cx, cy + s * 0.2, c);
    for (int side : {-1, 1}) {  // ears
        p.polygon({{cx + side * s * 0.06, cy - s * 0.16},
                   {cx + side * s * 0.18, cy - s * 0.38},
                   {cx + side * s * 0.18, cy - s * 0.1}});
        shaded(p, cx, cy - s * 0.4, cx, cy, c);
    }
    // Eye hue falls by 15 a step, from yellow at 50 to red at 5. The two fangs grow as well, from
    // 0.06s to 0.105s.
    eyes(p, cx, cy - s * 0.04, s * 0.08, s * 0.045, hsv(50 - k * 15, 1, 1), true);
    teeth(p, cx, cy + s * 0.08, s * 0.12, 2, s * 0.06 + k * s * 0.015);
}

void goblin(const Painter& p, double cx, double cy, double s, double k) {
    const Rgba c = hsv(90 - k * 8, 0.55, 0.55 + k * 0.03);
    // Ears and shoulders are drawn before the head, which hides their inner ends.
    for (int side : {-1, 1}) {  // long ears
        p.polygon({{cx + side * s * 0.2, cy - s * 0.12},
                   {cx + side * s * 0.46, cy - s * 0.28},
                   {cx + side * s * 0.22, cy + s * 0.02}});
        shaded(p, cx, cy - s * 0.3, cx, cy, c);
    }
    p.ellipse(cx, cy + s * 0.28, s * 0.22, s * 0.14);  // shoulders
    shaded(p, cx, cy + s * 0.15, cx, cy + s * 0.42, hex(0x5a3a22));
    p.ellipse(cx, cy - s * 0.02, s * 0.24, s * 0.24);
    shaded(p, cx, cy - s * 0.26, cx, cy + s * 0.22, c);
    eyes(p, cx, cy - s * 0.05, s * 0.1, s * 0.05, hex(0xffd21f), k >= 1);
    mouth(p, cx, cy + s * 0.1, s * 0.2, s * 0.07);
    teeth(p, cx, cy + s * 0.1, s * 0.16, 2 + static_cast<int>(k), s * 0.04);
    if (k >= 2) {  // a helmet of scrap iron
        // Cairo's y axis points down, so angles between pi and 2 pi trace the upper half of the
        // circle. Stopping short at 1.05 and 1.95 pi and closing the path gives a flat rim about
        // 0.12s above cy, clear of the eyes at 0.05s.
        cairo_arc(p.cr(), cx, cy - s * 0.08, s * 0.25, std::numbers::pi * 1.05,
                  std::numbers::pi * 1.95);
        cairo_close_path(p.cr());
        shaded(p, cx, cy - s * 0.35, cx, cy - s * 0.1, hex(0x8a8f96));
    }
    if (k >= 3) horn(p, cx, cy - s * 0.3, s * 0.16, 1, hex(0xd0c8b0));
}

void skeleton(const Painter& p, double cx, double cy, double s, double k) {
    // Each step mixes in 15% more of the dark tone, so the bones look older, up to 45%.
    const Rgba bone = hex(0xe9e2cc).mix(hex(0x9a8f7a), k * 0.15);
    // The jaw comes before the skull, whose lower edge at 0.18s overlaps the jaw's top at 0.14s
    // and hides the joint.
    p.roundRect(cx - s * 0.12, cy + s * 0.14, s * 0.24, s * 0.2, s * 0.04);  // jaw
    shaded(p, cx, cy + s * 0.1, cx, cy + s * 0.35, bone);
    p.ellipse(cx, cy - s * 0.06, s * 0.25, s * 0.24);
    shaded(p, cx, cy - s * 0.3, cx, cy + s * 0.2, bone);
    for (int side : {-1, 1}) {
        p.ellipse(cx + side * s * 0.1, cy - s * 0.05, s * 0.075, s * 0.085);
        p.fill(hex(0x140808));
    }
    // These small lights are drawn over the dark sockets and are less than half their width, so a
    // black ring remains around each.
    eyes(p, cx, cy - s * 0.05, s * 0.1, s * 0.03, hsv(10 + k * 5, 1, 1), false);
    p.polygon({{cx, cy + s * 0.04}, {cx - s * 0.03, cy + s * 0.1}, {cx + s * 0.03, cy + s * 0.1}});
    p.fill(hex(0x140808));
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(p.cr(), cx + i * s * 0.04, cy + s * 0.15);
        cairo_line_to(p.cr(), cx + i * s * 0.04, cy + s * 0.26);
    }
    p.stroke(kInk, 1.5);
    if (k >= 1) {  // cracks, then a crown of iron spikes
        cairo_move_to(p.cr(), cx + s * 0.05, cy - s * 0.28);
        cairo_line_to(p.cr(), cx + s * 0.1, cy - s * 0.18);
        cairo_line_to(p.cr(), cx + s * 0.06, cy - s * 0.12);
        p.stroke(kInk, 1.5);
    }
    if (k >= 2) {
        // Five spikes stand 0.08s apart, and abs(i) lowers the tips toward the sides: the middle
        // one reaches 0.4s above cy, the outermost 0.32s. They are iron at k = 2 and gold at k =
        // 3.
        for (int i = -2; i <= 2; ++i) {
            p.polygon({{cx + i * s * 0.08 - s * 0.03, cy - s * 0.24},
                       {cx + i * s * 0.08, cy - s * 0.4 + std::abs(i) * s * 0.04},
                       {cx + i * s * 0.08 + s * 0.03, cy - s * 0.24}});
            shaded(p, cx, cy - s * 0.4, cx, cy - s * 0.24, k >= 3 ? hex(0xc8a040) : hex(0x6a6e76),
                   1.5);
        }
    }
}

void orc(const Painter& p, double cx, double cy, double s, double k) {
    const Rgba c = hsv(75 - k * 15, 0.5, 0.45 + k * 0.04);
    p.roundRect(cx - s * 0.3, cy - s * 0.28, s * 0.6, s * 0.56, s * 0.2);
    shaded(p, cx, cy - s * 0.3, cx, cy + s * 0.3, c);
    eyes(p, cx, cy - s * 0.08, s * 0.12, s * 0.05, hex(0xff5020), true);
    mouth(p, cx, cy + s * 0.08, s * 0.34, s * 0.1);
    // Each step lifts the tusk tips by 0.02s, from 0.02s above cy to 0.08s. They follow the mouth
    // so that they stand in front of it.
    for (int side : {-1, 1}) {  // tusks
        p.polygon({{cx + side * s * 0.12, cy + s * 0.13},
                   {cx + side * s * 0.17, cy - s * 0.02 - k * s * 0.02},
                   {cx + side * s * 0.08, cy + s * 0.12}});
        shaded(p, cx, cy, cx, cy + s * 0.13, hex(0xf2ead0), 1.5);
    }
    if (k >= 1) {  // war paint
        cairo_move_to(p.cr(), cx - s * 0.24, cy - s * 0.16);
        cairo_line_to(p.cr(), cx - s * 0.04, cy - s * 0.02);
        p.stroke(hex(0xb01818, 0.8), s * 0.03);
    }
    if (k >= 2) {
        // Horns appear at k = 2 with length 0.28s and grow to 0.31s at k = 3.
        horn(p, cx - s * 0.22, cy - s * 0.22, s * 0.22 + k * s * 0.03, -1, hex(0xded2b4));
        horn(p, cx + s * 0.22, cy - s * 0.22, s * 0.22 + k * s * 0.03, 1, hex(0xded2b4));
    }
}

void ghost(const Painter& p, double cx, double cy, double s, double k) {
    const Rgba c = hsv(195 + k * 20, 0.5, 0.95, 0.85);
    p.glow(cx, cy, s * 0.5, c.withAlpha(0.35));
    cairo_t* cr = p.cr();
    cairo_move_to(cr, cx - s * 0.28, cy + s * 0.34);
    cairo_curve_to(cr, cx - s * 0.32, cy - s * 0.1, cx - s * 0.2, cy - s * 0.38, cx, cy - s * 0.38);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.38, cx + s * 0.32, cy - s * 0.1, cx + s * 0.28,
                   cy + s * 0.34);
    // The outline has just reached the lower right corner, so the hem runs back to the left. Each
    // pass goes up to a notch and down to a point, with points at 0.14s, 0, -0.14s and -0.28s; the
    // last is where the path began, so closing it adds no visible edge.
    for (int i = 0; i < 4; ++i) {  // ragged hem
        const double x = cx + s * 0.28 - (i + 1) * s * 0.14;
        cairo_line_to(cr, x + s * 0.07, cy + s * 0.22);
        cairo_line_to(cr, x, cy + s * 0.34);
    }
    cairo_close_path(cr);
    // Not sent through shaded, because the body has to fade to alpha 0.2 at the hem and let the
    // background show. The outline is a darker shade of the ghost instead of ink for the same soft
    // look.
    p.fillLinear(cx, cy - s * 0.4, cx, cy + s * 0.34, {{0, c.lighter(0.4)}, {1, c.withAlpha(0.2)}},
                 true);
    p.stroke(c.darker(0.5), 2);
    for (int side : {-1, 1}) {
        p.ellipse(cx + side * s * 0.1, cy - s * 0.1, s * 0.06, s * 0.09);
        p.fill(hex(0x10142a));
    }
    // Eye hue drops by 60 a step: cyan, green, yellow, then red.
    eyes(p, cx, cy - s * 0.1, s * 0.1, s * 0.025, hsv(180 - k * 60, 0.9, 1), false);
    p.ellipse(cx, cy + s * 0.08, s * 0.05, s * 0.07 + k * s * 0.01);
    p.fill(hex(0x10142a));
}

void demon(const Painter& p, double cx, double cy, double s, double k) {
    const Rgba c = hsv(5 - k * 5, 0.8, 0.6 + k * 0.05);
    // Wings and horns precede the head so that their roots disappear behind it.
    for (int side : {-1, 1})
        Figures::wing(p, cx + side * s * 0.15, cy, s * 0.36, s * 0.3, side < 0, hex(0x3a1010));
    horn(p, cx - s * 0.16, cy - s * 0.2, s * 0.26 + k * s * 0.03, -1, hex(0x2a2420));
    horn(p, cx + s * 0.16, cy - s * 0.2, s * 0.26 + k * s * 0.03, 1, hex(0x2a2420));
    p.ellipse(cx, cy + s * 0.02, s * 0.24, s * 0.26);
    shaded(p, cx, cy - s * 0.25, cx, cy + s * 0.28, c);
    eyes(p, cx, cy - s * 0.04, s * 0.1, s * 0.05, hex(0xffe030), true);
    mouth(p, cx, cy + s * 0.12, s * 0.26, s * 0.1);
    teeth(p, cx, cy + s * 0.12, s * 0.22, 4 + static_cast<int>(k), s * 0.05);
}

void fiend(const Painter& p, double cx, double cy, double s, double k) {
    const Rgba c = hsv(270 - k * 25, 0.5, 0.3 + k * 0.03);
    // The aura strengthens with each step, from alpha 0.25 to 0.49, and lies behind the helm.
    p.glow(cx, cy, s * 0.5, hsv(20, 1, 1, 0.25 + k * 0.08));
    p.polygon({{cx - s * 0.32, cy + s * 0.36},
               {cx - s * 0.24, cy - s * 0.2},
               {cx, cy - s * 0.34},
               {cx + s * 0.24, cy - s * 0.2},
               {cx + s * 0.32, cy + s * 0.36}});  // helm
    shaded(p, cx, cy - s * 0.34, cx, cy + s * 0.36, c);
    // The slit must be filled before the eyes, which glow on top of it.
    p.roundRect(cx - s * 0.2, cy - s * 0.1, s * 0.4, s * 0.1, s * 0.04);  // visor slit
    p.fill(hex(0x050308));
    eyes(p, cx, cy - s * 0.05, s * 0.1, s * 0.04, hsv(25 - k * 8, 1, 1), true);
    for (int side : {-1, 1})
        horn(p, cx + side * s * 0.2, cy - s * 0.22, s * 0.3, side, hex(0xc0a050));
    // There are 3 + k spikes with 2 + k gaps between them, so the row spans 0.12s to either side
    // of cx at every step. That makes three spikes 0.12s apart at k = 0 and six spikes 0.048s
    // apart at k = 3.
    for (int i = 0; i < 3 + static_cast<int>(k); ++i) {  // spikes on the crest
        const double x = cx - s * 0.12 + i * s * 0.24 / (2 + k);
        p.polygon(
            {{x - s * 0.025, cy - s * 0.28}, {x, cy - s * 0.42}, {x + s * 0.025, cy - s * 0.28}});
        shaded(p, x, cy - s * 0.42, x, cy - s * 0.28, hex(0x8a8a9a), 1.5);
    }
}

// Reuses the demon at its fiercest step, slightly enlarged, between a strong glow behind and a
// crown in front. A change to demon therefore changes this figure too.
void abyssLord(const Painter& p, double cx, double cy, double s) {
    p.glow(cx, cy, s * 0.55, hsv(15, 1, 1, 0.6));
    demon(p, cx, cy + s * 0.02, s * 1.02, 3);
    p.polygon({{cx - s * 0.18, cy - s * 0.22},
               {cx - s * 0.12, cy - s * 0.36},
               {cx - s * 0.05, cy - s * 0.26},
               {cx, cy - s * 0.4},
               {cx + s * 0.05, cy - s * 0.26},
               {cx + s * 0.12, cy - s * 0.36},
               {cx + s * 0.18, cy - s * 0.22}});  // a golden crown
    shaded(p, cx, cy - s * 0.4, cx, cy - s * 0.22, hex(0xf0c030), 2);
}

}  // namespace

// Clamping gives a look below 1 the first colour and one above 7 the last, so the table is never
// read outside its bounds.
Rgba Figures::armour(int look) {
    static const unsigned colours[] = {0x8a5a32, 0x9aa0a8, 0xb8c4d0, 0x6f92c4,
                                       0xd8b048, 0x4a4658, 0xf2e6b0};
    return hex(colours[std::clamp(look, 1, 7) - 1]);
}

// Also read by the glow sprites, which keeps a jewel and its glow in the same colour. Kinds
// outside 1 to 7 take the nearest end of the table.
Rgba Figures::jewelColour(int kind) {
    static const unsigned colours[] = {0x8af6f9, 0x9a9ff7, 0x98f4bd, 0xffc483,
                                       0xff97bf, 0xd592f4, 0xd9ea9d};
    return hex(colours[std::clamp(kind, 1, 7) - 1]);
}

// Layers the knight from cape to plume inside the given box. Horizontal sizes are mostly counted
// in u and vertical positions as fractions of h, so a box of other proportions stretches the body.
// Only the armour colour clamps look; the branches compare it as given, and they are laid out for
// 1 to 7.
void Figures::knight(const Painter& p, double x, double y, double w, double h, int look) {
    const Rgba a = armour(look);
    const double cx = x + w / 2, u = w / 10;  // u: one tenth of the width
    const Rgba trim = look >= 5 ? hex(0xffe38a) : a.darker(0.35);
    cairo_t* cr = p.cr();
    if (look >= 4) {  // cape behind: blue, then gold-lined, then red, then white-gold
        const Rgba cape = look == 4   ? hex(0x2c4f9a)
                          : look == 5 ? hex(0x7a1f2a)
                          : look == 6 ? hex(0x8a1010)
                                      : hex(0xf8f4e8);
        p.polygon({{cx - 3 * u, y + h * 0.42},
                   {cx + 3 * u, y + h * 0.42},
                   {cx + 4.3 * u, y + h * 0.93},
                   {cx - 4.3 * u, y + h * 0.93}});
        shaded(p, cx, y + h * 0.4, cx, y + h * 0.95, cape);
    }
    // Subtracting half the part's width centres each leg and boot at 1.6u from the middle, for
    // both signs of s.
    for (int s : {-1, 1}) {  // legs and boots
        p.roundRect(cx + s * 1.6 * u - 1.2 * u, y + h * 0.72, 2.4 * u, h * 0.2, u * 0.6);
        shaded(p, cx, y + h * 0.72, cx, y + h * 0.92, a.darker(0.15));
        p.roundRect(cx + s * 1.6 * u - 1.5 * u, y + h * 0.87, 3 * u, h * 0.11, u * 0.7);
        shaded(p, cx, y + h * 0.87, cx, y + h * 0.98, look == 1 ? hex(0x4a2c18) : a.darker(0.4));
    }
    // Torso: a breastplate that widens with the heavier looks.
    const double chest = 2.6 * u + look * 0.12 * u;
    p.polygon({{cx - chest, y + h * 0.46},
               {cx + chest, y + h * 0.46},
               {cx + chest * 0.8, y + h * 0.76},
               {cx - chest * 0.8, y + h * 0.76}});
    shaded(p, cx - chest, y + h * 0.46, cx + chest, y + h * 0.76, look == 1 ? hex(0x6a4226) : a);
    if (look == 2) {  // chain-mail rings
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, cx - chest * 0.8, y + h * (0.5 + i * 0.06));
            cairo_line_to(cr, cx + chest * 0.8, y + h * (0.5 + i * 0.06));
        }
        p.stroke(a.darker(0.4), 1);
    }
    // Covers the lower torso just above its bottom edge, so it must follow the breastplate and the
    // mail rings.
    p.roundRect(cx - chest * 0.85, y + h * 0.7, chest * 1.7, h * 0.05, 2);  // belt
    p.fill(look >= 5 ? trim : hex(0x3a2414));
    if (look >= 3) {  // emblem on the breastplate
        p.star(cx, y + h * 0.58, u * 0.9, u * 0.4, look >= 6 ? 5 : 4);
        p.fill(look >= 5 ? hex(0xfff0a0) : hex(0xd0d8e0));
    }
    for (int s : {-1, 1}) {  // arms, then shoulder plates from look 3
        p.roundRect(cx + s * (chest + 0.6 * u) - 1.1 * u, y + h * 0.48, 2.2 * u, h * 0.22, u);
        shaded(p, cx, y + h * 0.48, cx, y + h * 0.7, a.darker(0.1));
        p.ellipse(cx + s * (chest + 0.6 * u), y + h * 0.71, 1.1 * u, 1.1 * u);
        shaded(p, cx, y + h * 0.66, cx, y + h * 0.76, hex(0x5a3a24));
        if (look >= 3) {
            // Plates grow with each look, from a radius of 1.4u at look 3 to 2.4u at look 7, and
            // are flattened to three quarters of that in height.
            const double r = 1.4 * u + (look - 3) * 0.25 * u;
            p.ellipse(cx + s * (chest + 0.3 * u), y + h * 0.48, r, r * 0.75);
            shaded(p, cx, y + h * 0.42, cx, y + h * 0.54, a.lighter(0.1));
            if (look >= 6) {  // spikes on the pauldrons
                p.polygon({{cx + s * (chest - 0.3 * u), y + h * 0.44},
                           {cx + s * (chest + 1.4 * u), y + h * 0.33},
                           {cx + s * (chest + 1.0 * u), y + h * 0.47}});
                shaded(p, cx, y + h * 0.33, cx, y + h * 0.47, hex(0xd8d0c0), 1.5);
            }
        }
    }
    // Helmet: a round cap for leather, a great helm later.
    const double hr = 3.1 * u, hy = y + h * 0.3;
    if (look == 1) {
        p.ellipse(cx, hy + u * 0.4, hr * 0.9, hr * 0.9);
        shaded(p, cx, hy - hr, cx, hy + hr, hex(0xf0c8a0));  // face
        eyes(p, cx, hy + u * 0.5, u * 1.1, u * 0.35, hex(0x202020), false);
        // With y pointing down, pi to 2 pi is the upper half of the circle, and closing it draws
        // the straight brim. The cap is drawn after the face to cover its top.
        cairo_arc(cr, cx, hy, hr, std::numbers::pi, 2 * std::numbers::pi);
        cairo_close_path(cr);
        shaded(p, cx, hy - hr, cx, hy, a);
    } else {
        p.roundRect(cx - hr, hy - hr, 2 * hr, 2.1 * hr, hr * 0.9);
        shaded(p, cx - hr, hy - hr, cx + hr, hy + hr, a.lighter(0.05));
        p.roundRect(cx - hr * 0.75, hy - hr * 0.05, hr * 1.5, hr * 0.28, hr * 0.12);  // visor slit
        p.fill(hex(0x0a0a10));
        // Only the two heaviest looks show eyes in the visor. The offset of 0.09 hr is the middle
        // of the slit, which runs from -0.05 to 0.23 hr.
        if (look >= 6)
            eyes(p, cx, hy + hr * 0.09, hr * 0.35, u * 0.3,
                 look == 7 ? hex(0x80e8ff) : hex(0xff3020), false);
        cairo_move_to(cr, cx, hy - hr);
        cairo_line_to(cr, cx, hy + hr * 0.9);
        p.stroke(trim, 2);
    }
    // Leaves the crown of the helmet, sweeps out to the right down to the height hy, and comes
    // back underneath to a point slightly below the start, which gives the plume its thick root.
    if (look >= 5) {  // plume
        cairo_move_to(cr, cx, hy - hr);
        cairo_curve_to(cr, cx + u * 2, hy - hr - u * 3, cx + u * 4, hy - hr - u, cx + u * 4.2, hy);
        cairo_curve_to(cr, cx + u * 2.5, hy - hr - u * 0.8, cx + u * 1.2, hy - hr - u * 0.8, cx,
                       hy - hr * 0.8);
        cairo_close_path(cr);
        shaded(p, cx, hy - hr - 3 * u, cx, hy, look == 7 ? hex(0x7fd8ff) : hex(0xd02828), 2);
    }
    if (look == 6) {
        horn(p, cx - hr * 0.8, hy - hr * 0.4, hr * 0.9, -1, hex(0xe8e0cc));
        horn(p, cx + hr * 0.8, hy - hr * 0.4, hr * 0.9, 1, hex(0xe8e0cc));
    }
    if (look == 7) {  // a halo of light around the radiant armour
        cairo_save(cr);
        // DEST_OVER paints beneath what is already on the surface, so the halo can be drawn last
        // and still appear behind the knight. Restoring afterwards matters: with this operator
        // left on, later shapes would slide under the figure as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
        p.glow(cx, y + h * 0.5, w * 0.5, hex(0xfff2a0, 0.7));
        cairo_restore(cr);
    }
}

// n counts from 1, and each block of four numbers is one family. Monster 7 gives (7 - 1) / 4 = 1,
// a bat, and (7 - 1) % 4 = 2, its third step. From 33 on the default case draws the abyss lord,
// which ignores k.
void Figures::monster(const Painter& p, double x, double y, double size, int n) {
    const double cx = x + size / 2, cy = y + size / 2, s = size;
    const double k = (n - 1) % 4;
    // A shadow under every monster grounds it on the cell floor.
    p.ellipse(cx, y + size * 0.9, size * 0.32, size * 0.06);
    p.fill({0, 0, 0, 0.35});
    switch ((n - 1) / 4) {
        case 0:
            // The extra y offset seats this figure nearer its shadow; the bat and the ghost get
            // none and so seem to float.
            slime(p, cx, cy + s * 0.1, s, k);
            break;
        case 1:
            bat(p, cx, cy, s, k);
            break;
        case 2:
            goblin(p, cx, cy + s * 0.04, s, k);
            break;
        case 3:
            skeleton(p, cx, cy + s * 0.04, s, k);
            break;
        case 4:
            orc(p, cx, cy + s * 0.06, s, k);
            break;
        case 5:
            ghost(p, cx, cy, s, k);
            break;
        case 6:
            demon(p, cx, cy + s * 0.06, s * 0.95, k);
            // A demon's wings reach 0.51 of its size from the centre. Scaling by 0.95 brings that
            // to about 0.485s, inside the cell's half width of 0.5s.
            break;
        case 7:
            fiend(p, cx, cy + s * 0.06, s * 0.95, k);
            break;
        default:
            abyssLord(p, cx, cy + s * 0.06, s * 0.92);
            break;
    }
}

// Builds one outline for the kind, fills it, then adds facets and a glint on top. kind must be 1
// to 7, because it indexes the table of sides directly, although the colour lookup clamps it.
void Figures::jewel(const Painter& p, double cx, double cy, double r, int kind) {
    const Rgba c = jewelColour(kind);
    const Rgba deep = c.mix(hex(0x102040), 0.45);
    cairo_t* cr = p.cr();
    p.glow(cx, cy, r * 1.25, c.withAlpha(0.45));
    // Seven cuts: each kind has its own outline.
    const int sides[] = {0, 6, 4, 8, 5, 3, 0};
    // Kinds 2 to 6 are polygons with 6, 4, 8, 5 and 3 corners. Zero marks the two curved stones,
    // told apart by kind in the branches below.
    const int n = sides[kind - 1];
    if (n == 0 && kind == 1) {  // round brilliant
        p.ellipse(cx, cy, r * 0.85, r * 0.85);
    } else if (n == 0) {  // heart-shaped stone
        cairo_move_to(cr, cx, cy + r * 0.85);
        cairo_curve_to(cr, cx - r * 1.2, cy, cx - r * 0.6, cy - r * 0.95, cx, cy - r * 0.4);
        cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.95, cx + r * 1.2, cy, cx, cy + r * 0.85);
        cairo_close_path(cr);
    } else {
        // Starts with no current point, so the first cairo_line_to acts as a move and no stray
        // line leads into the polygon.
        cairo_new_sub_path(cr);
        for (int i = 0; i < n; ++i) {
            // Starting at -pi/2 puts the first corner straight up.
            const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / n;
            // Kind 3 alternates its radii, with 0.92r at the top and bottom and 0.62r at the
            // sides, which turns the square into a tall diamond.
            const double rr = (kind == 3) ? r * (i % 2 ? 0.62 : 0.92) : r * 0.88;
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(cr);
    }
    p.fillLinear(cx - r, cy - r, cx + r, cy + r, {{0, c.lighter(0.6)}, {0.45, c}, {1, deep}}, true);
    p.stroke(deep.darker(0.5), std::max(1.5, r * 0.06));
    // Facets: a table in the middle and rays to the rim.
    cairo_save(cr);
    p.ellipse(cx, cy, r, r);
    // cairo_clip also consumes the circle, so the rays begin on an empty path. The clip lasts
    // until the restore below.
    cairo_clip(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        cairo_move_to(cr, cx + r * 0.35 * std::cos(a), cy + r * 0.35 * std::sin(a));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // The lower limit keeps the facet lines at least one unit wide on small jewels.
    p.stroke({1, 1, 1, 0.3}, std::max(1.0, r * 0.03));
    p.polygon({{cx - r * 0.35, cy - r * 0.1},
               {cx, cy - r * 0.45},
               {cx + r * 0.35, cy - r * 0.1},
               {cx, cy + r * 0.25}});
    p.fill({1, 1, 1, 0.28});
    cairo_restore(cr);
    p.star(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.06, 4);
    p.fill({1, 1, 1, 0.95});
}

// Every choice of shape and colour follows from the rank worked out first, and the sword number
// itself only adds the hue. The tip is at the top of the box and the pommel at the bottom.
void Figures::sword(const Painter& p, double x, double y, double w, double h, int number) {
    // Rank by number: the normal and unique lists, then 22-24, 25-27 and 28.
    static const int uniques[] = {1, 2, 7, 4, 16, 21, 17, 18, 19};
    int rank = 0;
    // Keeps 1 once a match is found. The next line overrides the result for 22 and above, so the
    // list matters only for lower numbers.
    for (int u : uniques) rank = (u == number) ? 1 : rank;
    if (number >= 22) rank = number <= 24 ? 2 : number <= 27 ? 3 : 4;
    // Steps of 47 degrees keep neighbouring swords apart in colour: number 1 gives 47, number 2
    // gives 94, and number 8 wraps from 376 to 16.
    const double hue = std::fmod(number * 47.0, 360.0);
    const Rgba blade = rank == 0   ? hex(0xc8ced6).mix(hsv(hue, 0.4, 0.9), 0.25)
                       : rank == 1 ? hsv(hue, 0.45, 0.95)
                       : rank == 2 ? hsv(hue, 0.7, 1.0)
                       : rank == 3 ? hsv(hue, 0.85, 1.0)
                                   : hex(0xfff4c0);
    const Rgba metal = rank >= 2 ? hex(0xf0c040) : rank == 1 ? hex(0xc0c8d8) : hex(0x8a6a40);
    const double cx = x + w / 2;
    // The hilt always takes the lowest 24% of the height. The width factor rises from 0.22 at rank
    // 0 to 0.34 at rank 4.
    const double hilt = h * 0.24, bladeW = w * (0.22 + rank * 0.03);
    cairo_t* cr = p.cr();
    if (rank >= 2)
        p.glowEllipse(cx, y + h * 0.4, w * 0.55, h * 0.45, blade.withAlpha(0.35 + rank * 0.1));
    // Blade with a fuller down its middle; higher ranks get a wavy or winged shape.
    cairo_move_to(cr, cx, y + 2);
    // Ranks 3 and 4 get curved edges that bulge near the tip, with the second curve mirroring the
    // first back to it. Lower ranks get straight edges only half of bladeW from the middle, below
    // a tip 0.12h long.
    if (rank >= 3) {
        cairo_curve_to(cr, cx + bladeW, y + h * 0.2, cx + bladeW * 0.6, y + h * 0.45,
                       cx + bladeW * 0.75, y + h - hilt);
        cairo_line_to(cr, cx - bladeW * 0.75, y + h - hilt);
        cairo_curve_to(cr, cx - bladeW * 0.6, y + h * 0.45, cx - bladeW, y + h * 0.2, cx, y + 2);
    } else {
        cairo_line_to(cr, cx + bladeW * 0.5, y + h * 0.12);
        cairo_line_to(cr, cx + bladeW * 0.5, y + h - hilt);
        cairo_line_to(cr, cx - bladeW * 0.5, y + h - hilt);
        cairo_line_to(cr, cx - bladeW * 0.5, y + h * 0.12);
    }
    cairo_close_path(cr);
    // The gradient runs a full bladeW to each side, so a straight blade shows only its middle
    // half, from 25% to 75%, and is shaded more gently than a curved one.
    p.fillLinear(cx - bladeW, 0, cx + bladeW, 0,
                 {{0, blade.lighter(0.5)}, {0.5, blade}, {1, blade.darker(0.35)}}, true);
    p.stroke(kInk, 2.5);
    cairo_move_to(cr, cx, y + h * 0.1);
    // Stops 4 units above the guard so that the line doesn't run into it.
    cairo_line_to(cr, cx, y + h - hilt - 4);
    p.stroke({1, 1, 1, 0.55}, std::max(1.5, bladeW * 0.12));
    // Cross-guard, grip and pommel.
    const double gw = w * (0.7 + rank * 0.06), gy = y + h - hilt;
    if (rank >= 3) {  // winged guard
        p.polygon({{cx - gw / 2, gy - h * 0.05},
                   {cx, gy + h * 0.02},
                   {cx + gw / 2, gy - h * 0.05},
                   {cx + gw * 0.3, gy + h * 0.04},
                   {cx - gw * 0.3, gy + h * 0.04}});
    } else {
        p.roundRect(cx - gw / 2, gy - h * 0.015, gw, h * 0.045, h * 0.02);
    }
    // Colours whichever guard was just built, and covers the end of the blade.
    shaded(p, cx, gy - h * 0.05, cx, gy + h * 0.05, metal, 2);
    p.roundRect(cx - w * 0.07, gy + h * 0.03, w * 0.14, hilt * 0.62, w * 0.05);
    // Both points have y = 0, so the shading runs purely across the grip and makes it look round.
    shaded(p, cx - w * 0.07, 0, cx + w * 0.07, 0, rank >= 2 ? hex(0x6a1a1a) : hex(0x4a3020), 2);
    p.ellipse(cx, y + h - hilt * 0.22, w * 0.11, w * 0.11);
    shaded(p, cx, y + h - hilt * 0.35, cx, y + h, metal, 2);
    if (rank >= 1) {  // a gem in the guard
        p.ellipse(cx, gy + h * 0.005, w * 0.06, w * 0.06);
        // Half a turn around the colour wheel gives the gem the colour opposite to the sword's
        // hue.
        p.fill(hsv(hue + 180, 0.8, 1));
    }
    if (rank == 4) {
        // The stars step down and to the right: -0.3w at 0.2h, the middle at 0.35h, and 0.3w at
        // 0.5h.
        for (int i = 0; i < 3; ++i) {
            p.star(cx + (i - 1) * w * 0.3, y + h * (0.2 + i * 0.15), w * 0.12, w * 0.03, 4);
            p.fill({1, 1, 1, 0.9});
        }
    }
}

// The outline starts and ends at the lower point, and its two curves meet in the notch 0.45r above
// the centre. The control points lie well outside the lobes because the curves only lean toward
// them.
void Figures::heart(const Painter& p, double cx, double cy, double r, const Rgba& c) {
    cairo_t* cr = p.cr();
    p.glow(cx, cy, r * 1.3, c.withAlpha(0.35));
    cairo_move_to(cr, cx, cy + r * 0.85);
    cairo_curve_to(cr, cx - r * 1.35, cy - r * 0.05, cx - r * 0.75, cy - r * 1.05, cx,
                   cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.75, cy - r * 1.05, cx + r * 1.35, cy - r * 0.05, cx,
                   cy + r * 0.85);
    cairo_close_path(cr);
    // The outline scales with the heart but never gets thinner than 2 units, a limit that applies
    // below a radius of about 29.
    shaded(p, cx - r, cy - r, cx + r, cy + r, c, std::max(2.0, r * 0.07));
    p.ellipse(cx - r * 0.42, cy - r * 0.38, r * 0.2, r * 0.13);
    p.fill({1, 1, 1, 0.75});
}

// open is 0 for a closed chest and adds the glow, the lid movement and the stars as it rises. At 0
// the glow is skipped and the lid keeps its full height.
void Figures::chest(const Painter& p, double x, double y, double w, double h, double open) {
    const Rgba wood = hex(0x8a4e22), band = hex(0xe0b040);
    const double lidH = h * 0.38, bodyY = y + lidH;
    if (open > 0)
        p.glowEllipse(x + w / 2, bodyY, w * 0.6, h * (0.3 + open * 0.5), hex(0xfff0a0, 0.8 * open));
    p.roundRect(x, bodyY, w, h - lidH, w * 0.06);
    shaded(p, x, bodyY, x, y + h, wood);
    for (double bx : {0.18, 0.82}) {
        p.roundRect(x + w * bx - w * 0.05, bodyY, w * 0.1, h - lidH, 2);
        shaded(p, x, bodyY, x, y + h, band, 2);
    }
    // The lid tilts back as it opens.
    cairo_save(p.cr());
    // Moving the origin to the top edge of the body makes the vertical scale work from there, so
    // the lid's lower edge stays in place while its height changes. At open = 0.25 the factor is
    // 0.6.
    cairo_translate(p.cr(), x, bodyY);
    cairo_scale(p.cr(), 1, 1 - open * 1.6);
    p.roundRect(0, -lidH, w, lidH, w * 0.2);
    shaded(p, 0, -lidH, 0, 0, open > 0.5 ? wood.darker(0.3) : wood.lighter(0.1));
    cairo_restore(p.cr());
    // Drawn after the transform is undone, so the lock keeps its shape. It reaches from 0.06h
    // above the seam to 0.14h below it and covers both lid and body.
    p.roundRect(x + w * 0.42, bodyY - h * 0.06, w * 0.16, h * 0.2, 3);  // lock
    shaded(p, x, bodyY - h * 0.06, x, bodyY + h * 0.14, band, 2);
    if (open > 0.3) {
        for (int i = 0; i < 5; ++i) {
            // i % 3 staggers the heights as 0, 0.05h, 0.1h, 0 and 0.05h, and the stars brighten
            // along with open.
            p.star(x + w * (0.25 + i * 0.12), bodyY - h * 0.05 * (i % 3), w * 0.06, w * 0.015, 4);
            p.fill({1, 1, 0.85, open});
        }
    }
}

// After the move and turn, everything is drawn around (0, 0) with the shaft along the positive x
// axis. angle is in radians, as cairo expects.
void Figures::key(const Painter& p, double cx, double cy, double size, double angle) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const Rgba gold = hex(0xf2c640);
    p.glow(0, 0, size * 0.6, gold.withAlpha(0.3));
    p.roundRect(-size * 0.06, -size * 0.05, size * 0.56, size * 0.1, size * 0.04);
    shaded(p, 0, -size * 0.05, 0, size * 0.05, gold, 2.5);
    p.roundRect(size * 0.32, 0, size * 0.08, size * 0.16, 2);
    // Both bits join one path and are shaded together, over the shaft.
    p.roundRect(size * 0.44, 0, size * 0.06, size * 0.12, 2);
    shaded(p, 0, 0, 0, size * 0.16, gold, 2.5);
    p.ellipse(-size * 0.2, 0, size * 0.2, size * 0.2);
    p.ellipse(-size * 0.2, 0, size * 0.09, size * 0.09);
    // The ring and its smaller inner ellipse form one path. Under the even-odd rule the inner area
    // counts as outside and stays a hole, whichever way the two are drawn. The restore below
    // brings back the earlier fill rule along with the transform.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shaded(p, -size * 0.4, -size * 0.2, -size * 0.4, size * 0.2, gold, 2.5);
    cairo_restore(cr);
}

// Draws three nested tongues that share a base near baseY. Only the tip moves with the frame,
// sideways by up to 0.12w and in height by up to 8%, so the fire flickers without leaving its
// place. The movement comes from sine and cosine alone, so a given frame looks the same each time.
void Figures::flame(const Painter& p, double cx, double baseY, double w, double h, int frame,
                    const Rgba& outer, const Rgba& inner) {
    cairo_t* cr = p.cr();
    const double sway = std::sin(frame * 2.1) * w * 0.12,
                 stretch = 1 + 0.08 * std::cos(frame * 1.7);
    const double top = baseY - h * stretch;
    for (int layer = 0; layer < 3; ++layer) {
        // The layers shrink to 1, 0.7 and 0.4 of the size, and their tips drop by (1 - s) * h,
        // which is 0.3h for the second. Colours go from outer through a mix to inner, so the hot
        // core is painted last.
        const double s = 1 - layer * 0.3;
        const Rgba c = layer == 0 ? outer : layer == 1 ? outer.mix(inner, 0.6) : inner;
        cairo_move_to(cr, cx - w * 0.5 * s, baseY - h * 0.15 * s);
        cairo_curve_to(cr, cx - w * 0.55 * s, baseY - h * 0.55 * s, cx + sway - w * 0.1,
                       top + h * (1 - s) * 0.8, cx + sway, top + h * (1 - s));
        cairo_curve_to(cr, cx + sway + w * 0.1, top + h * (1 - s) * 0.8, cx + w * 0.55 * s,
                       baseY - h * 0.55 * s, cx + w * 0.5 * s, baseY - h * 0.15 * s);
        cairo_curve_to(cr, cx + w * 0.45 * s, baseY + h * 0.02, cx - w * 0.45 * s, baseY + h * 0.02,
                       cx - w * 0.5 * s, baseY - h * 0.15 * s);
        cairo_close_path(cr);
        // All layers share one vertical gradient that is clear at the highest tip, so the outer
        // tongue fades into the air while the lower, inner ones stay more solid.
        p.fillLinear(0, top, 0, baseY,
                     {{0, c.withAlpha(0.0)}, {0.35, c.withAlpha(c.a * 0.9)}, {1, c}});
    }
}

void Figures::horse(const Painter& p, double x, double y, double w, double h, int frame) {
    const Rgba coat = hex(0xf2ece0), mane = hex(0xc89a50);
    cairo_t* cr = p.cr();
    const double legSwing[] = {0, 0.5, -0.5};
    // Frame 0 stands still, while frames 1 and 2 swing the legs in opposite directions, so the
    // three repeat as a walk. frame must not be negative, since the remainder is used as an index.
    const double sw = legSwing[frame % 3];
    // Legs (drawn first, the body covers their tops).
    const double legTop = y + h * 0.55, legLen = h * 0.38;
    const double legX[] = {0.25, 0.35, 0.68, 0.78};
    for (int i = 0; i < 4; ++i) {
        // Neighbouring legs take opposite signs, so the first and third move together against the
        // second and fourth. The swing is 0.5 * 0.6 = 0.3 radians, about 17 degrees.
        const double a = (i % 2 ? sw : -sw) * 0.6;
        cairo_save(cr);
        // Moving the origin to the top of the leg before turning makes the leg pivot there, and
        // the hoof, drawn in the same frame, swings with it.
        cairo_translate(cr, x + w * legX[i], legTop);
        cairo_rotate(cr, a);
        p.roundRect(-w * 0.03, 0, w * 0.06, legLen, w * 0.03);
        shaded(p, 0, 0, 0, legLen, i < 2 ? coat.darker(0.15) : coat.darker(0.05), 2);
        p.roundRect(-w * 0.035, legLen - h * 0.05, w * 0.07, h * 0.05, 2);
        p.fill(hex(0x2a2020));
        cairo_restore(cr);
    }
    // Body, neck and head facing left (the direction the horse walks).
    p.ellipse(x + w * 0.52, y + h * 0.5, w * 0.32, h * 0.17);
    shaded(p, x, y + h * 0.33, x, y + h * 0.67, coat);
    // The neck overlaps the body, and the head then covers the upper end of the neck, so the order
    // of these three hides the joints.
    p.polygon({{x + w * 0.3, y + h * 0.45},
               {x + w * 0.16, y + h * 0.18},
               {x + w * 0.26, y + h * 0.12},
               {x + w * 0.42, y + h * 0.4}});
    shaded(p, x, y + h * 0.12, x, y + h * 0.45, coat);
    p.roundRect(x + w * 0.02, y + h * 0.1, w * 0.22, h * 0.13, h * 0.06);
    shaded(p, x, y + h * 0.1, x, y + h * 0.23, coat);
    p.ellipse(x + w * 0.13, y + h * 0.14, w * 0.015, w * 0.015);
    p.fill(hex(0x101010));
    cairo_move_to(cr, x + w * 0.22, y + h * 0.08);  // mane
    // Mane and tail are open curves drawn as thick strokes, so their line width is what gives them
    // body.
    cairo_curve_to(cr, x + w * 0.32, y + h * 0.14, x + w * 0.36, y + h * 0.28, x + w * 0.44,
                   y + h * 0.36);
    p.stroke(mane, w * 0.04);
    cairo_move_to(cr, x + w * 0.83, y + h * 0.42);  // tail
    cairo_curve_to(cr, x + w * 0.95, y + h * 0.45, x + w * 0.96, y + h * 0.6, x + w * 0.92,
                   y + h * 0.72);
    p.stroke(mane, w * 0.045);
    // Comes last to lie over the horse's back.
    p.roundRect(x + w * 0.42, y + h * 0.38, w * 0.2, h * 0.1, 3);  // saddle cloth
    shaded(p, x, y + h * 0.38, x, y + h * 0.48, hex(0xb02a2a), 2);
}

// Traces the right side from the top down to the point and then the left side back up with
// mirrored offsets, so a change on one side needs the same on the other. The star is drawn on top,
// slightly above the centre.
void Figures::shieldIcon(const Painter& p, double cx, double cy, double r, const Rgba& c) {
    cairo_t* cr = p.cr();
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.75, cx + r * 0.85, cy - r * 0.8, cx + r * 0.85,
                   cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.9, cy + r * 0.1, cx + r * 0.5, cy + r * 0.7, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.7, cx - r * 0.9, cy + r * 0.1, cx - r * 0.85,
                   cy - r * 0.8);
    cairo_curve_to(cr, cx - r * 0.85, cy - r * 0.8, cx - r * 0.5, cy - r * 0.75, cx, cy - r);
    cairo_close_path(cr);
    shaded(p, cx - r, cy - r, cx + r, cy + r, c, std::max(2.0, r * 0.07));
    p.star(cx, cy - r * 0.05, r * 0.42, r * 0.18, 4);
    p.fill({1, 1, 1, 0.75});
}

// Grows from the root outward by span and upward in proportion to lift. left only flips the sign
// of the x offsets, so both wings share one outline. Callers draw the body afterwards to hide the
// root.
void Figures::wing(const Painter& p, double rootX, double rootY, double span, double lift,
                   bool left, const Rgba& c) {
    const double s = left ? -1 : 1;
    cairo_t* cr = p.cr();
    cairo_move_to(cr, rootX, rootY);
    cairo_curve_to(cr, rootX + s * span * 0.4, rootY - lift * 1.2, rootX + s * span * 0.8,
                   rootY - lift, rootX + s * span, rootY - lift * 0.8);
    // Each scallop covers 30% of the span on the way back, from 1 to 0.7, 0.4 and 0.1. The
    // straight line after the loop closes the remaining gap to just below the root.
    for (int i = 0; i < 3; ++i) {  // scalloped trailing edge
        const double x0 = rootX + s * span * (1 - i * 0.3), x1 = rootX + s * span * (0.7 - i * 0.3);
        cairo_curve_to(cr, x0, rootY + lift * 0.1, x1 + s * span * 0.1, rootY + lift * 0.2, x1,
                       rootY - lift * 0.05);
    }
    cairo_line_to(cr, rootX, rootY + lift * 0.2);
    cairo_close_path(cr);
    shaded(p, rootX, rootY - lift, rootX, rootY + lift * 0.3, c, 2);
}

}  // namespace assetgen

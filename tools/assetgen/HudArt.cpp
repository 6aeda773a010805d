/*
 * Paints one picture chosen by its output path. HudArt::draw matches the path, cuts a skill,
 * direction or notice name out of it where one path form covers several pictures, and hands that
 * to a helper that paints through the Painter. The helpers share only the Painter's cairo context,
 * so the order of calls inside them is the order of the layers, with later shapes covering earlier
 * ones. Sizes mostly follow the picture's width and height, and the round pictures use half the
 * width as the centre on both axes, so those must be square.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/PictureArt.h"

// The run's HUD: pause button, health bar, edge shadows, joystick, skill buttons,
// their glows and the skill notices.
namespace assetgen {
namespace {

// Any name other than "straight" and "shield" gets the red, matching the final branch of
// skillSymbol, which draws the burst for the same names.
Rgba skillColour(const std::string& s) {
    return s == "straight" ? hex(0x3a9ae0) : s == "shield" ? hex(0x3ac0a0) : hex(0xe04a30);
}

void skillSymbol(const Painter& p, const std::string& s, double cx, double cy, double r,
                 const Rgba& ink) {
    // The shaft runs down to cy + 0.4 r while the head starts at cy + 0.2 r, so the two overlap
    // and no gap shows between them.
    if (s == "straight") {  // a beam arrow pointing down
        cairo_move_to(p.cr(), cx, cy - r);
        cairo_line_to(p.cr(), cx, cy + r * 0.4);
        p.stroke(ink, r * 0.35);
        p.polygon({{cx - r * 0.55, cy + r * 0.2}, {cx + r * 0.55, cy + r * 0.2}, {cx, cy + r}});
        p.fill(ink);
    } else if (s == "shield") {
        Figures::shieldIcon(p, cx, cy, r, ink);
    } else {  // smash: a burst
        p.star(cx, cy, r, r * 0.4, 8);
        p.fill(ink, true);
        p.stroke(hex(0x301010), 2);
    }
}

// The icon sits over the rising fill: a ring and the symbol, with a clear centre.
void skillIcon(const Painter& p, const std::string& s) {
    const double c = p.width() / 2.0, r = c - 8;
    p.ellipse(c, c, r, r);
    p.ellipse(c, c, r - 16, r - 16);
    // Both ellipses are in one path, so the even-odd rule fills only the band between them and
    // leaves the centre transparent. At a width of 200, c is 100 and r is 92, which gives a ring
    // from radius 76 to 92.
    cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    p.fillLinear(0, 0, 0, p.height(),
                 {{0, hex(0xf0e0a0)}, {0.5, hex(0xb08a40)}, {1, hex(0x5a4018)}}, true);
    p.stroke(hex(0x1a1008), 3);
    // The fill rule belongs to the cairo context and would otherwise carry over to the symbol,
    // where overlapping parts of one path would turn into holes.
    cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
    skillSymbol(p, s, c, c, r * 0.5, hex(0xffffff));
}

void skillFill(const Painter& p, const std::string& s) {
    const double c = p.width() / 2.0, r = c - 12;
    const Rgba col = skillColour(s);
    p.ellipse(c, c, r, r);
    p.fillRadial(c - r * 0.3, c - r * 0.3, r * 0.1, r * 1.3,
                 {{0, col.lighter(0.45)}, {0.6, col}, {1, col.darker(0.5)}});
}

// Greyed disc and symbol with a padlock on top. The symbol is raised by 6 and drawn first, so the
// lock covers part of its lower half. The lock is sized in fixed pixels and does not scale with
// the picture.
void skillLocked(const Painter& p, const std::string& s) {
    const double c = p.width() / 2.0, r = c - 8;
    p.ellipse(c, c, r, r);
    p.fillRadial(c, c, 4, r, {{0, hex(0x5a5a60)}, {1, hex(0x2a2a30)}}, true);
    p.stroke(hex(0x101010), 4);
    skillSymbol(p, s, c, c - 6, r * 0.45, hex(0x8a8a90));
    p.roundRect(c - 26, c + 10, 52, 40, 8);  // padlock
    p.fillLinear(0, c + 10, 0, c + 50, {{0, hex(0xe8c050)}, {1, hex(0x8a6018)}}, true);
    p.stroke(hex(0x2a1a08), 3);
    // With y running down, the arc from pi to 2 pi is the upper half circle. Its centre lies on
    // the top edge of the lock's body, so the shackle's ends meet the body at c - 16 and c + 16.
    cairo_arc(p.cr(), c, c + 10, 16, std::numbers::pi, 2 * std::numbers::pi);
    p.stroke(hex(0xd0d0d8), 7);
}

void ringGlow(const Painter& p, const Rgba& c) {
    const double m = p.width() / 2.0;
    p.glow(m, m, m, c.withAlpha(0.55));
    p.ellipse(m, m, m * 0.72, m * 0.72);
    p.stroke(c.lighter(0.5).withAlpha(0.9), 10);
}

void pauseButton(const Painter& p, bool pressed) {
    p.roundButtonFace(hex(0x4a4656), pressed);
    // The bars move down 4 pixels when pressed, to follow the pressed look of the button face.
    const double c = p.width() / 2.0, y = p.height() / 2.0 - 3 + (pressed ? 4 : 0);
    p.roundRect(c - 24, y - 28, 16, 56, 4);
    p.roundRect(c + 8, y - 28, 16, 56, 4);
    p.fill(hex(0xffffff));
}

void healthFrame(const Painter& p) {
    const double w = p.width(), h = p.height();
    p.roundRect(2, 2, w - 4, h - 4, h / 2);
    p.fillLinear(0, 0, 0, h, {{0, hex(0x6a6470)}, {1, hex(0x2a2630)}}, true);
    p.stroke(hex(0x0c0a10), 4);
    p.roundRect(10, 14, w - 20, h - 28, (h - 28) / 2);
    p.fill(hex(0x120e14));
}

void healthFill(const Painter& p) {  // white, tinted red or blue by the HUD
    const double w = p.width(), h = p.height();
    p.roundRect(0, 4, w, h - 8, (h - 8) / 2);
    p.fillLinear(0, 0, 0, h, {{0, hex(0xffffff)}, {0.5, hex(0xdedede)}, {1, hex(0x9a9a9a)}});
    // A translucent white shine near the top edge, drawn after the body so that it lies over the
    // gradient.
    p.roundRect(12, 10, w - 24, h * 0.22, h * 0.1);
    p.fill({1, 1, 1, 0.6});
}

void shadow(const Painter& p, bool fromTop) {
    cairo_rectangle(p.cr(), 0, 0, p.width(), p.height());
    // Both stops are black and differ only in opacity, so the fade does not shift in hue on its
    // way to transparent.
    const Rgba dark = hex(0x000000, 0.85), clear = hex(0x000000, 0);
    if (fromTop)
        p.fillLinear(0, 0, 0, p.height(), {{0, dark}, {1, clear}});
    else
        p.fillLinear(0, 0, 0, p.height(), {{0, clear}, {1, dark}});
}

// The joystick base; `lit` is the direction sector shown during a move (-1 none).
// Sectors by angle in cairo's y-down frame: right 0, down 90, left 180, up 270.
void joystickBase(const Painter& p, int litDegrees) {
    const double c = p.width() / 2.0, r = c - 10;
    p.ellipse(c, c, r, r);
    p.fillRadial(c, c, r * 0.2, r,
                 {{0, hex(0x3a3a48, 0.75)}, {0.8, hex(0x24242e, 0.8)}, {1, hex(0x14141a, 0.9)}},
                 true);
    p.stroke(hex(0xc8a85a), 6);
    p.ellipse(c, c, r - 18, r - 18);
    p.stroke(hex(0x000000, 0.4), 4);
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        // Both sides are whole numbers, so the test is an exact match. A lit value of 135 matches
        // i = 3 only, and -1 lights no sector.
        const bool on = litDegrees >= 0 && std::abs(i * 45 - litDegrees) < 1;
        if (on) {
            cairo_move_to(p.cr(), c, c);
            // The wedge reaches 22.5 degrees to each side of its direction, so eight of them would
            // fill the circle. For 135 degrees it runs from 112.5 to 157.5.
            cairo_arc(p.cr(), c, c, r - 4, a - std::numbers::pi / 8, a + std::numbers::pi / 8);
            cairo_close_path(p.cr());
            p.fillRadial(c, c, r * 0.3, r, {{0, hex(0xffe060, 0)}, {1, hex(0xffe060, 0.7)}});
        }
        const double d = r * 0.8;
        // A small arrowhead pointing outwards: its tip is 18 pixels beyond d and its base corners
        // lie 0.12 radians to either side. It is drawn after the wedge, so it stays visible on a
        // lit sector.
        p.polygon({{c + std::cos(a) * (d + 18), c + std::sin(a) * (d + 18)},
                   {c + std::cos(a + 0.12) * d, c + std::sin(a + 0.12) * d},
                   {c + std::cos(a - 0.12) * d, c + std::sin(a - 0.12) * d}});
        p.fill(on ? hex(0xfff2a0) : hex(0xc8a85a, 0.8));
    }
}

// Turns a direction name from the file name into the angle joystickBase compares with. "under"
// means down, and an unknown name gives -1, which leaves the base unlit.
int directionDegrees(const std::string& d) {
    if (d == "right") return 0;
    if (d == "rightunder") return 45;
    if (d == "under") return 90;
    if (d == "leftunder") return 135;
    if (d == "left") return 180;
    if (d == "leftup") return 225;
    if (d == "up") return 270;
    if (d == "rightup") return 315;
    return -1;
}

void stick(const Painter& p, bool pressed) {
    const double c = p.width() / 2.0, r = c - 8;
    if (pressed) p.glow(c, c, c, hex(0xffe080, 0.6));
    // The drop shadow goes down before the knob and sits 6 pixels lower. Since r is c - 8, its
    // lower edge ends 2 pixels inside the picture.
    p.ellipse(c, c + 6, r, r);
    p.fill(hex(0, 0.4));
    p.ellipse(c, c, r, r);
    const Rgba base = pressed ? hex(0xf0c050) : hex(0xc8a048);
    p.fillRadial(c - r * 0.3, c - r * 0.35, r * 0.1, r * 1.2,
                 {{0, base.lighter(0.55)}, {0.6, base}, {1, base.darker(0.5)}}, true);
    p.stroke(hex(0x3a2808), 4);
    p.ellipse(c, c, r * 0.55, r * 0.55);
    p.stroke(base.darker(0.3), 3);
}

void skillNotice(const Painter& p, const std::string& kind) {
    const double w = p.width(), h = p.height();
    const Rgba c = kind == "gainhp"        ? hex(0xe03a4a)
                   : kind == "wingbooster" ? hex(0x3a9ae0)
                                           : hex(0xe0a028);
    const char* word = kind == "gainhp"        ? "H.P RECOVERED!"
                       : kind == "wingbooster" ? "WING BOOSTER!"
                                               : "HORSE CARRIAGE!";
    p.roundRect(8, 16, w - 16, h - 32, (h - 32) / 2);
    p.fillLinear(0, 16, 0, h - 16, {{0, c.lighter(0.3)}, {1, c.darker(0.4)}}, true);
    p.stroke(hex(0xfff0c0), 6);
    if (kind == "gainhp")
        Figures::heart(p, 100, h / 2, 50, hex(0xff5a6a));
    else if (kind == "wingbooster")
        Figures::wing(p, 100, h / 2 + 10, 70, 45, true, hex(0xffffff));
    else
        Figures::horse(p, 40, 30, 120, h - 60, 1);
    // Centred at w / 2 + 60 with w - 220 as its room, the word can reach from x = 170 to w - 50,
    // which keeps it to the right of the figure.
    p.text(word, w / 2 + 60, h / 2, p.fitSize(word, 78, w - 220), hex(0xffffff), c.darker(0.6), 5);
}

}  // namespace

// Returns true once a picture is drawn, and false with nothing drawn if the path matches no
// branch. Exact names and longer prefixes must be tested first: "joystick/img_joystick_prs.png"
// also starts with "joystick/img_joystick_", and "skillui/img_enable_" also starts with
// "skillui/img_".
bool HudArt::draw(Painter& p, const std::string& path) {
    if (path == "gamepage_ui/btn_pause.png" || path == "gamepage_ui/btn_pause_prs.png") {
        pauseButton(p, path.find("_prs") != std::string::npos);
    } else if (path == "gamepage_ui/img_hpbar.png") {
        healthFrame(p);
    } else if (path == "gamepage_ui/img_hp.png") {
        healthFill(p);
    } else if (path == "gamepage_ui/img_shadow_up.png" ||
               path == "gamepage_ui/img_shadow_buttom.png") {
        shadow(p, path == "gamepage_ui/img_shadow_up.png");
    } else if (path == "joystick/img_joystick.png" || path == "joystick/img_joystick_prs.png") {
        stick(p, path == "joystick/img_joystick_prs.png");
    } else if (path.starts_with("joystick/img_joystick_")) {
        // Drops the 22 characters of the prefix and the 4 of ".png".
        // "joystick/img_joystick_left.png" has 30 characters, so 4 remain: "left".
        const std::string d = path.substr(22, path.size() - 26);
        joystickBase(p, directionDegrees(d));
    } else if (path.starts_with("skillui/img_enable_")) {
        skillLocked(p, path.substr(19, path.size() - 23));
    } else if (path.starts_with("skillui/img_")) {
        std::string s = path.substr(12, path.size() - 16);
        // "skillui/img_shield_bg.png" gives "shield_bg", which draws the fill for "shield";
        // without the ending the icon is drawn. The size test keeps s.size() - 3 from wrapping
        // below zero.
        if (s.size() > 3 && s.compare(s.size() - 3, 3, "_bg") == 0)
            skillFill(p, s.substr(0, s.size() - 3));
        else
            skillIcon(p, s);
    } else if (path.starts_with("effect/skil_glow/img_")) {
        const std::string s = path.substr(21, path.find("_glow") - 21);
        ringGlow(p, skillColour(s));
    } else if (path.starts_with("skillpopup/img_")) {
        skillNotice(p, path.substr(15, path.size() - 19));
    } else {
        return false;
    }
    return true;
}

}  // namespace assetgen

/*
 * Turns an asset path into a finished interface picture. The entry point at the end first looks
 * the path up in a table of worded buttons, then compares it with a fixed list of full paths, and
 * returns false without painting when neither knows it. Each drawing function takes the canvas
 * size from the Painter and paints back to front, so the order of calls decides what lies on top.
 * Shapes follow the cairo pattern of building a path and then filling or stroking it. The cairo
 * context is shared by all the helpers, so code that moves or turns it must restore it before
 * returning.
 */
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/PictureArt.h"

// Buttons with words, the logo, the splash, the pause and credits panels, the
// tutorial pages, the consent popups' pieces and the promotion view's marks.
namespace assetgen {
namespace {

const Rgba kGreen = hex(0x3aa845), kGold = hex(0xe0a028), kBlue = hex(0x3a72c8),
           kGrey = hex(0x8a8a92);
const Rgba kRed = hex(0xc83a30), kPurple = hex(0x8a4ac0), kTeal = hex(0x2a9a9a);

// The look of one table entry. The label points at a string literal, so nothing here has to be
// freed or copied.
struct WordButton {
    const char* label;
    Rgba colour;
    // Drawn sunk, as a pressed picture: USE KEY's "off" is both its pressed
    // picture and the face it shows while it cannot be pressed.
    bool sunk = false;
};

// Every picture that is a button with a word on it, by path without "_prs.png" / ".png".
const std::map<std::string, WordButton>& wordButtons() {
    // Built on the first call and kept for the rest of the run, so iterators into it stay valid
    // for the caller. Keys are unique, and a pressed picture needs no entry of its own because the
    // lookup strips its suffix.
    static const std::map<std::string, WordButton> table = {
        {"titlepage/btn_tap", {"TAP", kGold}},
        {"titlepage/btn_play", {"PLAY", kGreen}},
        {"inventory/inventory_heart/btn_upgrade", {"UPGRADE", kGreen}},
        {"inventory/inventory_heart/img_max", {"MAX", hex(0xb09040)}},
        {"inventory/inventory_stat/btn_upgrade", {"UPGRADE", kGreen}},
        {"inventory/inventory_sword/btn_usekey_on", {"USE KEY", kGold}},
        {"inventory/inventory_sword/btn_usekey_off", {"USE KEY", kGrey, true}},
        {"inventory/inventory_sword/btn_collection", {"VIEW ALL", kBlue}},
        {"inventory/inventory_sword/collection/btn_back", {"BACK", kRed}},
        {"inventory/inventory_sword/collection/btn_select", {"SELECT", kGreen}},
        {"inventory/inventory_sword/collection/btn_select_off", {"EQUIPPED", kGrey}},
        {"pausepage/btn_back", {"RESUME", kGreen}},
        {"pausepage/btn_home", {"HOME", kBlue}},
        {"pausepage/btn_tutorial", {"TUTORIAL", kPurple}},
        {"pausepage/btn_credit", {"CREDITS", kTeal}},
        {"pausepage/btn_musicon", {"MUSIC ON", kGreen}},
        {"pausepage/btn_musicoff", {"MUSIC OFF", kGrey}},
        {"pausepage/btn_soundon", {"SOUND ON", kGreen}},
        {"pausepage/btn_soundoff", {"SOUND OFF", kGrey}},
        {"pausepage/btn_lefthandon", {"LEFT HAND: ON", kGold}},
        {"pausepage/btn_lefthandoff", {"LEFT HAND: OFF", kGrey}},
        {"pausepage/btn_x", {"X", kRed}},
        {"tutorial/btn_okay", {"OK", kGreen}},
        // The left consent button disagrees and the right one agrees; each file shows
        // the word of the button it is used for.
        {"UserPrivacy/pop_btn_agree", {"DISAGREE", kGrey}},
        {"UserPrivacy/pop_btn_disagree", {"AGREE", kGreen}},
        {"UserPrivacy/pop_btn_back_gray", {"BACK", kGrey}},
        {"UserPrivacy/pop_btn_gotit", {"GOT IT", kGrey}},
        {"UserPrivacy/pop_btn_okay", {"OK", kGreen}},
    };
    return table;
}

// Paints a button if the path names one, and returns false with the canvas untouched if not.
// "titlepage/btn_tap_prs.png" loses its last four characters, then "_prs", and finds
// "titlepage/btn_tap" with pressed set. An entry marked sunk gets the same sunken face with or
// without the suffix.
bool drawWordButton(const Painter& p, const std::string& path) {
    // Cuts four characters whatever they are. For a path shorter than that the count wraps to a
    // huge number, which substr limits to the whole string, so the lookup simply finds nothing.
    std::string key = path.substr(0, path.size() - 4);
    bool pressed = false;
    // The size test keeps the subtraction in the compare from wrapping below zero, and also leaves
    // a bare "_prs" alone.
    if (key.size() > 4 && key.compare(key.size() - 4, 4, "_prs") == 0) {
        key.resize(key.size() - 4);
        pressed = true;
    }
    const auto it = wordButtons().find(key);
    if (it == wordButtons().end()) return false;
    p.buttonFace(it->second.colour, it->second.label, pressed || it->second.sunk);
    return true;
}

// Works from the given painter's width and height, not from the size of the surface underneath,
// which lets the splash reuse it at a smaller size. The glow and the sword come first so that the
// name and the ribbon cover them.
void logo(const Painter& p) {
    const double w = p.width(), h = p.height();
    p.glowEllipse(w / 2, h * 0.45, w * 0.5, h * 0.45, hex(0xffb040, 0.35));
    // A sword behind the name, point down.
    cairo_save(p.cr());
    // The origin goes to the sword's centre, 60 right of the middle. The box from (-60, -230), 120
    // by 460, is symmetric about that origin, so the half turn flips the sword in place and does
    // not shift it.
    cairo_translate(p.cr(), w / 2 + 60, h * 0.5);
    cairo_rotate(p.cr(), std::numbers::pi);
    Figures::sword(p, -60, -230, 120, 460, 28);
    cairo_restore(p.cr());
    p.text("CRYPTAL", w / 2, h * 0.46, 190, hex(0xf4d27a), hex(0x3a1a08), 12, Face::Serif);
    p.roundRect(w * 0.2, h * 0.72, w * 0.6, 70, 30);
    // The final true leaves the path in place after the fill, so the stroke on the next line
    // outlines the same ribbon without building it again.
    p.fillLinear(0, h * 0.72, 0, h * 0.72 + 70, {{0, hex(0x8a1a1a)}, {1, hex(0x4a0a0a)}}, true);
    p.stroke(hex(0xe8c060), 4);
    p.text("DUNGEON DESCENT", w / 2, h * 0.72 + 36, 44, hex(0xffffff), hex(0x2a0808), 3);
}

void splash(const Painter& p) {
    const double w = p.width(), h = p.height();
    cairo_rectangle(p.cr(), 0, 0, w, h);
    p.fillLinear(0, 0, 0, h, {{0, hex(0x101a1a)}, {0.5, hex(0x1c2a2c)}, {1, hex(0x0a1010)}});
    p.glow(w / 2, h * 0.45, 520, hex(0xff9a40, 0.25));
    cairo_save(p.cr());
    // The logo painter draws on the same context but reports 1000 by 480, so the logo lays itself
    // out in that box and this shift puts the box on the page. A left margin of 121 centres it on
    // a canvas 1242 wide: 121 + 1000 + 121. Without the restore, the knight, flames and caption
    // would be shifted too.
    cairo_translate(p.cr(), 121, h * 0.3);
    Painter logoPainter(p.cr(), 1000, 480);
    logo(logoPainter);
    cairo_restore(p.cr());
    Figures::knight(p, w / 2 - 150, h * 0.55, 300, 375, 5);
    Figures::flame(p, 220, h * 0.78, 80, 150, 1, hex(0xf0501a), hex(0xfff2a0));
    Figures::flame(p, w - 220, h * 0.78, 80, 150, 2, hex(0xf0501a), hex(0xfff2a0));
    p.text("LOADING...", w / 2, h * 0.88, 64, hex(0xd8d0b8), hex(0x000000), 3);
}

void panelTitle(const Painter& p, const std::string& title, double y) {
    p.text(title, p.width() / 2.0, y, 84, hex(0xf4d27a), hex(0x2a1408), 5, Face::Serif);
}

// The pause screen draws the distance over this panel at 631 points above its
// bottom edge (y 269 here); the caption sits between the title and that number,
// clear of the digits' tops (y 211 at the game's display font and size).
void pausePanel(const Painter& p) {
    const double w = p.width();
    p.stonePanel(0, 0, w, p.height(), 40, hex(0x3a3644));
    panelTitle(p, "PAUSE", 82);
    const double y = 166;
    p.text("DISTANCE", w / 2, y, 36, hex(0xc6b779), hex(0), 2);
    // Half the caption's width plus a gap of 24, so the lines on both sides follow the measured
    // text. A caption 200 wide gives 124, and each line then runs from 124 to 274 away from the
    // middle. The size passed here must equal the one the caption is drawn with.
    const double half = p.textWidth("DISTANCE", 36) / 2 + 24;
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(p.cr(), w / 2 + side * half, y);
        cairo_line_to(p.cr(), w / 2 + side * (half + 150), y);
        p.stroke(hex(0xc8a85a, 0.7), 3);
    }
}

// Who and what made the game: the art and sound (our generator), the fonts
// with their licences, the libraries it runs on.
void creditPanel(const Painter& p) {
    const double w = p.width();
    p.stonePanel(0, 0, w, p.height(), 40, hex(0x3a3644));
    panelTitle(p, "CREDITS", 110);
    struct Section {
        const char* heading;
        std::vector<const char*> lines;
    };
    const Section sections[] = {
        {"GAME", {"Design, code and engine by the Cryptal team"}},
        {"ART", {"Vector pictures drawn in code with cairo"}},
        {"MUSIC AND SOUND", {"Synthesised in code, encoded with LAME"}},
        {"FONTS",
         {"Roboto Condensed - Apache License 2.0", "Noto Sans - SIL Open Font License 1.1",
          "DejaVu Sans and Serif - Bitstream Vera licence"}},
        {"LIBRARIES",
         {"SDL2, SDL_image, SDL_ttf, SDL_mixer - zlib licence",
          "SQLite - public domain   RapidJSON - MIT", "libcurl - curl licence"}},
        {"THANK YOU", {"for playing!"}},
    };
    const double room = w - 120;  // inside the panel's gold border, with a margin
    // A running position: a section takes 54 for its heading, 44 for each line and 30 of space
    // after it. One line makes 128 and three lines make 216, so the headings fall at 250, 378,
    // 506, 634, 850 and 1066, and the last line at 1120. A new line or section pushes down
    // everything below it, so check the result against the picture's height.
    double y = 250;
    for (const Section& section : sections) {
        p.text(section.heading, w / 2, y, p.fitSize(section.heading, 44, room), hex(0xc6b779),
               hex(0), 2);
        y += 54;
        for (const char* line : section.lines) {
            p.text(line, w / 2, y, p.fitSize(line, 34, room), hex(0xf0f0f0), hex(0), 2);
            y += 44;
        }
        y += 30;
    }
}

// A page of the how-to-play tutorial (621 x 1104, shown at scale 2).
void tutorialBackground(const Painter& p, const std::string& title) {
    // At 621 by 1104 the panel spans x 20 to 601 and y 40 to 944, leaving 160 of the dark sheet
    // below it. Page contents are painted afterwards, at fixed positions that assume this size.
    const double w = p.width(), h = p.height();
    cairo_rectangle(p.cr(), 0, 0, w, h);
    p.fill(hex(0x000000, 0.78));
    p.stonePanel(20, 40, w - 40, h - 200, 24, hex(0x2e2c38));
    // Inside the panel's gold border (x 34 to w - 34) with a margin on each side.
    const double size = p.fitSize(title, 44, w - 120, Face::Serif);
    p.text(title, w / 2, 92, size, hex(0xf4d27a), hex(0x2a1408), 3, Face::Serif);
}

// A chequered board whose top left corner is (x, y). Each tile is inset by 1 on every side, so a
// cell of 56 shows a tile of 54 with a gap of 2 to its neighbour, while positions inside the board
// can still be counted in whole cells.
void miniGrid(const Painter& p, double x, double y, double cell, int cols, int rows) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            p.roundRect(x + c * cell + 1, y + r * cell + 1, cell - 2, cell - 2, 4);
            p.fill(((r + c) % 2) ? hex(0x1c2a2a) : hex(0x223232));
        }
    }
}

void arrow(const Painter& p, double x0, double y0, double x1, double y1, const Rgba& c,
           double width) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(p.cr(), x0, y0);
    // The shaft stops one width short of the tip. Run to the end, its blunt stroke would stick out
    // around the point of the head.
    cairo_line_to(p.cr(), x1 - std::cos(a) * width, y1 - std::sin(a) * width);
    p.stroke(c, width);
    p.polygon({{x1, y1},
               {x1 - std::cos(a - 0.5) * width * 2.4, y1 - std::sin(a - 0.5) * width * 2.4},
               {x1 - std::cos(a + 0.5) * width * 2.4, y1 - std::sin(a + 0.5) * width * 2.4}});
    p.fill(c);
}

void joystickSketch(const Painter& p, double cx, double cy, double r) {
    p.ellipse(cx, cy, r, r);
    p.fillRadial(cx, cy, r * 0.2, r, {{0, hex(0x5a5a6a, 0.9)}, {1, hex(0x2a2a34, 0.9)}}, true);
    p.stroke(hex(0xc8a85a), 3);
    // The knob sits toward the lower right, as if pushed, and stays inside the base: its centre is
    // about 0.42 r away and its radius is 0.38 r, so it reaches about 0.8 r.
    p.ellipse(cx + r * 0.3, cy + r * 0.3, r * 0.38, r * 0.38);
    p.fillRadial(cx + r * 0.25, cy + r * 0.2, 2, r * 0.4, {{0, hex(0xf0d890)}, {1, hex(0xa07a30)}},
                 true);
    p.stroke(hex(0x3a2a10), 2);
}

void bodyText(const Painter& p, const char* const* lines, int n, double y, double size) {
    for (int i = 0; i < n; ++i)
        p.text(lines[i], p.width() / 2.0, y + i * size * 1.35, size, hex(0xf0ece0), hex(0), 1.5);
}

void tutorialPage1(const Painter& p) {
    tutorialBackground(p, "HOW TO PLAY");
    const double cell = 56;
    // The board covers x 100 to 492 and y 150 to 374, and the figures are placed in its cells.
    // Counting from zero, the knight stands in column 3 of row 0, the monsters in columns 3 and 4
    // of row 1, and the jewel in column 2 of row 1.
    miniGrid(p, 100, 150, cell, 7, 4);
    Figures::knight(p, 100 + 3 * cell + 4, 150 + 2, cell - 8, cell - 4, 2);
    Figures::monster(p, 100 + 3 * cell, 150 + cell, cell, 5);
    Figures::monster(p, 100 + 4 * cell, 150 + cell, cell, 1);
    Figures::jewel(p, 100 + 2 * cell + cell / 2, 150 + cell * 1.5, cell * 0.35, 3);
    // Drawn after the figures so that it stays visible across the border between the knight's cell
    // and the monster's below, from y 200.4 to 220.
    arrow(p, 100 + 3.5 * cell, 150 + cell * 0.9, 100 + 3.5 * cell, 150 + cell * 1.25, hex(0xffe040),
          5);
    const char* grid[] = {"Push toward a cell to strike it.", "When it falls, you step in",
                          "and the dungeon scrolls down."};
    bodyText(p, grid, 3, 400, 24);
    joystickSketch(p, 190, 640, 90);
    // One arrow every 45 degrees, running from 100 to 130 from the joystick's centre, which leaves
    // a gap of 10 around its base of radius 90. Changing the base radius or centre means changing
    // these numbers as well.
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        arrow(p, 190 + std::cos(a) * 100, 640 + std::sin(a) * 100, 190 + std::cos(a) * 130,
              640 + std::sin(a) * 130, hex(0xffe040), 4);
    }
    const char* joy[] = {"Hold the", "JOYSTICK", "to move and", "attack in eight", "directions."};
    for (int i = 0; i < 5; ++i)
        p.text(joy[i], 440, 560 + i * 36, i == 1 ? 34 : 26, i == 1 ? hex(0xffe040) : hex(0xf0ece0),
               hex(0), 1.5);
    const char* goal[] = {"Go as deep as you can:", "every row is one metre.",
                          "Enemies next to you hit back!"};
    bodyText(p, goal, 3, 800, 24);
}

// One skill line: a shaded disc centred at x 110 with a white or pale symbol, then the name above
// its description. Icon 0 is an arrow pointing down, 1 a shield, and every other value the star.
void skillRow(const Painter& p, double y, const Rgba& c, const char* name, const char* what,
              int icon) {
    p.ellipse(110, y, 46, 46);
    p.fillRadial(100, y - 12, 4, 50, {{0, c.lighter(0.4)}, {1, c.darker(0.4)}}, true);
    p.stroke(hex(0x101010), 3);
    if (icon == 0) {
        cairo_move_to(p.cr(), 110, y - 30);
        cairo_line_to(p.cr(), 110, y + 28);
        p.stroke(hex(0xffffff), 10);
        // The head starts at y + 14 and overlaps the shaft, which ends at y + 28, so the two read
        // as one shape with its tip at y + 34.
        p.polygon({{96, y + 14}, {124, y + 14}, {110, y + 34}});
        p.fill(hex(0xffffff));
    } else if (icon == 1) {
        Figures::shieldIcon(p, 110, y, 30, hex(0xd8e8ff));
    } else {
        p.star(110, y, 32, 12, 8);
        p.fill(hex(0xffffff));
    }
    p.text(name, 370, y - 20, 34, c.lighter(0.3), hex(0), 2);
    p.text(what, 370, y + 22, 22, hex(0xf0ece0), hex(0), 1.5);
}

void tutorialPage2(const Painter& p) {
    tutorialBackground(p, "SKILLS AND JEWELS");
    skillRow(p, 210, hex(0x3a9ae0), "STRAIGHT", "A beam cuts 7 cells below", 0);
    skillRow(p, 340, hex(0x3ac0a0), "SHIELD", "Guard points take the hits", 1);
    skillRow(p, 470, hex(0xe04a30), "SMASH", "One heavy blow below you", 2);
    const char* learn[] = {"Tap a skill button to fire it.", "Learn skills in the inventory."};
    bodyText(p, learn, 2, 580, 24);
    // Kinds run from 1 to 7, hence the k - 1 in the position. The centres go from 70 to 550, whose
    // middle, 310, matches the middle of a page 621 wide.
    for (int k = 1; k <= 7; ++k) Figures::jewel(p, 70 + (k - 1) * 80, 720, 26, k);
    const char* jewels[] = {"Collect the seven jewels", "and spend them on ARMOR,",
                            "DAMAGE, skills and items."};
    bodyText(p, jewels, 3, 800, 24);
}

void upgradeHint(const Painter& p) {
    const double w = p.width(), h = p.height();
    // Starts just above the panel and points to the top edge of the picture, toward whatever the
    // picture is shown beneath. The panel begins at 160, so the two do not touch.
    arrow(p, w / 2, 150, w / 2, 10, hex(0xffe040), 14);
    p.stonePanel(60, 160, w - 120, h - 180, 36, hex(0x2e2c38));
    p.text("UPGRADE TIME!", w / 2, 240, 72, hex(0xf4d27a), hex(0x2a1408), 5, Face::Serif);
    const char* lines[] = {"Tap STATUS, SWORD or ITEMS above.", "Spend jewels to raise your ARMOR",
                           "and DAMAGE, learn skills, and", "open treasure boxes with keys."};
    // The bound is the number of strings above and has to change with them. The lines fall at 322,
    // 372, 422 and 472.
    for (int i = 0; i < 4; ++i) p.text(lines[i], w / 2, 322 + i * 50, 36, hex(0xf0ece0), hex(0), 2);
    // Clear of the panel's gold border, which runs 22 above the picture's bottom.
    p.text("TAP ANYWHERE TO CLOSE", w / 2, h - 76, 30, hex(0xc6b779), hex(0), 2);
}

void skipHint(const Painter& p) {
    p.roundRect(4, 4, p.width() - 8, p.height() - 8, 40);
    p.fill(hex(0x000000, 0.55), true);
    p.stroke(hex(0xffffff, 0.6), 3);
    p.text("TAP TO SKIP  >>", p.width() / 2.0, p.height() / 2.0, 46, hex(0xffffff), hex(0), 2);
}

// Consent popup pieces: white rounded panels in three slices and a grey scroll box.
void capPiece(const Painter& p, const Rgba& fill, const Rgba& edge, double radius) {
    const double w = p.width(), h = p.height();
    cairo_t* cr = p.cr();
    // The top cap: rounded corners at the top, open at the bottom where the middle joins.
    cairo_move_to(cr, 0, h);
    // Cairo's y axis points down, so this quarter turn goes from the left side up to the top edge.
    // cairo_arc joins the current point to its start with a straight line, which makes the left
    // side here and the top edge in the next call. The width must be at least twice the radius, or
    // the corners overlap.
    cairo_arc(cr, radius, radius, radius, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_arc(cr, w - radius, radius, radius, 1.5 * std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    p.fill(fill);
    if (edge.a > 0) {
        // The outline is a separate path because it must stay open at the bottom, where a closed
        // one would draw a line across the joint. Moving it in by 1.5 keeps the whole stroke of
        // width 3 inside the picture, covering 0 to 3 from the edge.
        cairo_move_to(cr, 1.5, h);
        cairo_arc(cr, radius, radius, radius - 1.5, std::numbers::pi, 1.5 * std::numbers::pi);
        cairo_arc(cr, w - radius, radius, radius - 1.5, 1.5 * std::numbers::pi,
                  2 * std::numbers::pi);
        cairo_line_to(cr, w - 1.5, h);
        p.stroke(edge, 3);
    }
}

void midPiece(const Painter& p, const Rgba& fill, const Rgba& edge) {
    cairo_rectangle(p.cr(), 0, 0, p.width(), p.height());
    p.fill(fill);
    if (edge.a > 0) {
        // Two strips 3 wide, matching where the cap's outline falls, so the sides continue across
        // the joint. There is no line at the top or bottom, which lets the piece meet its
        // neighbours at any height.
        cairo_rectangle(p.cr(), 0, 0, 3, p.height());
        cairo_rectangle(p.cr(), p.width() - 3, 0, 3, p.height());
        p.fill(edge);
    }
}

// Twelve spokes 30 degrees apart, growing from opacity 0.15 to 0.92 clockwise, so the picture
// already suggests turning. Both axes use half the width, so the canvas is expected to be square.
void spinner(const Painter& p) {
    const double c = p.width() / 2.0;
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        cairo_move_to(p.cr(), c + std::cos(a) * c * 0.45, c + std::sin(a) * c * 0.45);
        cairo_line_to(p.cr(), c + std::cos(a) * c * 0.85, c + std::sin(a) * c * 0.85);
        p.stroke(hex(0x48dc69, 0.15 + 0.07 * i), 7);
    }
}

// The chest fills x 24 to 124 on the left, and both texts share a centre at 66% of the width to
// stay beside it.
void rewardPicture(const Painter& p) {
    const double w = p.width(), h = p.height();
    p.roundRect(4, 4, w - 8, h - 8, 24);
    p.fillLinear(0, 0, 0, h, {{0, hex(0xfff6d8)}, {1, hex(0xffe2a0)}}, true);
    p.stroke(hex(0xe0a030), 4);
    Figures::chest(p, 24, 30, 100, 90, 0.8);
    p.text("+50%", w * 0.66, h * 0.42, 64, hex(0xe85a20), hex(0xffffff), 3);
    p.text("REWARDS", w * 0.66, h * 0.75, 30, hex(0x8a4a10), hex(0xffffff), 2);
}

// The disc under the marks, painted before them. The radius stops 3 short of the edge and the ring
// adds 2 outside it, so 1 remains clear and the ring is not cut off. Only the width is read, so
// the canvas should be square.
void markCircle(const Painter& p, const Rgba& c) {
    const double s = p.width();
    p.ellipse(s / 2, s / 2, s / 2 - 3, s / 2 - 3);
    p.fill(c, true);
    p.stroke(hex(0xffffff), 4);
}

void closeMark(const Painter& p) {
    markCircle(p, hex(0x303038, 0.85));
    const double s = p.width();
    // The two diagonals are separate pieces of one path, so a single stroke paints both. Their
    // ends at 0.32 and 0.68 are equally far from the middle, which centres the cross.
    cairo_move_to(p.cr(), s * 0.32, s * 0.32);
    cairo_line_to(p.cr(), s * 0.68, s * 0.68);
    cairo_move_to(p.cr(), s * 0.68, s * 0.32);
    cairo_line_to(p.cr(), s * 0.32, s * 0.68);
    p.stroke(hex(0xffffff), 6);
}

void checkMark(const Painter& p) {
    markCircle(p, hex(0x3aa845));
    const double s = p.width();
    // One continuous path, unlike the cross, so the short and long arms are joined at the corner.
    cairo_move_to(p.cr(), s * 0.28, s * 0.52);
    cairo_line_to(p.cr(), s * 0.44, s * 0.68);
    cairo_line_to(p.cr(), s * 0.72, s * 0.34);
    p.stroke(hex(0xffffff), 6);
}

}  // namespace

// Returns true once a picture is painted. Buttons are tried first, so a path that is in their
// table never reaches the comparisons below. Those need the full path with its extension,
// including the space in "img_upgrade 3.png".
bool ScreenArt::draw(Painter& p, const std::string& path) {
    if (drawWordButton(p, path)) return true;
    // The second colour has zero opacity, which the cap and middle pieces take as a request for no
    // outline. A cap and its middle must be given the same colours here, or the joint between them
    // shows.
    const Rgba white = hex(0xffffff), none = hex(0, 0);
    if (path == "titlepage/img_logo.png")
        logo(p);
    else if (path == "intro/Default.png")
        splash(p);
    else if (path == "pausepage/img_pause.png")
        pausePanel(p);
    else if (path == "pausepage/img_credit.png")
        creditPanel(p);
    else if (path == "tutorial/img_tutorial1.png")
        tutorialPage1(p);
    else if (path == "tutorial/img_tutorial2.png")
        tutorialPage2(p);
    else if (path == "tutorial/img_upgrade 3.png")
        upgradeHint(p);
    else if (path == "gamepage_ui/img_scroll_skip.png")
        skipHint(p);
    else if (path == "UserPrivacy/pop_box_round.png")
        capPiece(p, white, none, 38);
    else if (path == "UserPrivacy/pop_box_mid.png")
        midPiece(p, white, none);
    else if (path == "UserPrivacy/pop_scrollbox_round.png")
        capPiece(p, hex(0xf4f4f4), hex(0xd0d0d0), 22);
    else if (path == "UserPrivacy/pop_scrollbox_mid.png")
        midPiece(p, hex(0xf4f4f4), hex(0xd0d0d0));
    else if (path == "UserPrivacy/pop_scroll_round.png")
        capPiece(p, white, none, 20);
    else if (path == "UserPrivacy/pop_scroll_mid.png")
        midPiece(p, white, none);
    else if (path == "UserPrivacy/loading.png")
        spinner(p);
    else if (path == "UserPrivacy/pop_img_50.png")
        rewardPicture(p);
    else if (path == "Crossmarketing/img_close.png")
        closeMark(p);
    else if (path == "Crossmarketing/img_check.png")
        checkMark(p);
    else if (path == "Crossmarketing/img_navigater.png")
        markCircle(p, white);
    else
        return false;
    return true;
}

}  // namespace assetgen

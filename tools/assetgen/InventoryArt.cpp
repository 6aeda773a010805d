/*
 * Maps an inventory picture's path to one drawing. InventoryArt::draw compares the path with exact
 * names and prefixes, cuts the icon or tab name out where one helper serves several pictures, and
 * returns false, with nothing drawn, when no test matches. The helpers take their size from the
 * painter and add fixed pixel offsets; many heights are written h - N because the layout is
 * measured up from the bottom edge. A shape is usually filled with keep set to true so that the
 * stroke after it can outline the same path.
 */
#include <cmath>
#include <string>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/PictureArt.h"

// The inventory between runs: the frame, its tabs and jewel strip, the stat,
// item and sword panels with their buttons and icons, and the sword collection's
// rank boxes.
namespace assetgen {
namespace {

bool pressed(const std::string& path) {
    return path.find("_prs.png") != std::string::npos;
}

// Shared base colour: the frame uses it as it is and panelBackground a tenth darker, so a change
// here shifts the frame and the three inner panels together.
const Rgba kPanel = hex(0x34303e);

void frameBackground(const Painter& p) {
    const double w = p.width(), h = p.height();
    p.stonePanel(0, 0, w, h, 30, kPanel);
    // A banner behind the title.
    p.polygon({{w * 0.25, 70}, {w * 0.75, 70}, {w * 0.72, 160}, {w * 0.28, 160}});
    // The path is kept for the gold edge on the next line; without the last argument the fill
    // would consume it and the stroke would draw nothing.
    p.fillLinear(0, 70, 0, 160, {{0, hex(0x8a1a1a)}, {1, hex(0x4a0a0a)}}, true);
    p.stroke(hex(0xc8a85a), 4);
}

void jewelStrip(const Painter& p) {
    const double w = p.width(), h = p.height();
    p.roundRect(20, 10, w - 40, h - 20, (h - 20) / 2);
    p.fillLinear(0, 10, 0, h - 10, {{0, hex(0x1a1820)}, {1, hex(0x2a2630)}}, true);
    p.stroke(hex(0xc8a85a, 0.8), 3);
    // Kinds count from 1, so k = 0 draws kind 1 at x = 136 and k = 6 draws kind 7 at x = 1108. The
    // spacing must stay in step with the counts.
    for (int k = 0; k < 7; ++k) {  // the counts are written under each jewel at x = 136 + 162 k
        Figures::jewel(p, 136 + 162 * k, h / 2, 40, k + 1);
    }
}

void tabButton(const Painter& p, const std::string& tab, bool isPressed) {
    p.buttonFace(isPressed ? hex(0x5a5060) : hex(0x7a6a50), "", isPressed);
    // Centre of the face that buttonFace draws, not of the picture: its top inset of 6 plus half
    // of (height - 20) gives height / 2 - 4. Pressed, the face sinks by 6 and the icon must sink
    // with it.
    const double cx = p.width() / 2.0, cy = p.height() / 2.0 - 4 + (isPressed ? 6 : 0);
    if (tab == "stat")
        Figures::knight(p, cx - 50, cy - 62, 100, 125, 3);
    else if (tab == "sword") {
        // The origin moves to the icon's centre before the turn, so the sword's box, -30 to 30 by
        // -70 to 70, rotates about its own middle. The restore drops both transforms again.
        cairo_save(p.cr());
        cairo_translate(p.cr(), cx, cy);
        cairo_rotate(p.cr(), 0.6);
        Figures::sword(p, -30, -70, 60, 140, 22);
        cairo_restore(p.cr());
    } else
        Figures::heart(p, cx, cy, 50, hex(0xe8304a));
}

// The name is the part between "icon_" and ".png", so icon_horse.png arrives as "horse". A name
// other than heart or horse gets the pair of wings.
void itemIcon(const Painter& p, const std::string& which) {
    const double w = p.width(), h = p.height();
    p.roundButtonFace(hex(0x4a4456), false);
    if (which == "heart")
        Figures::heart(p, w / 2, h / 2, w * 0.3, hex(0xe8304a));
    else if (which == "horse")
        Figures::horse(p, w * 0.12, h * 0.18, w * 0.76, h * 0.6, 1);
    else {
        Figures::wing(p, w / 2 - 4, h * 0.6, w * 0.36, h * 0.25, true, hex(0xf8f4ff));
        Figures::wing(p, w / 2 + 4, h * 0.6, w * 0.36, h * 0.25, false, hex(0xf8f4ff));
    }
}

void panelBackground(const Painter& p, const std::string& title) {
    const double w = p.width(), h = p.height();
    p.stonePanel(0, 0, w, h, 30, kPanel.darker(0.1));
    (void)title;
    cairo_rectangle(p.cr(), 40, 40, w - 80, h - 80);  // a faint floor of flagstones
    // ATOP paints only where the panel already has coverage, so the wash cannot spill into
    // transparent corners. The operator is not set back here: it stays on the context for what the
    // callers draw next, until PictureArt::draw restores the saved state.
    cairo_set_operator(p.cr(), CAIRO_OPERATOR_ATOP);
    p.fill(hex(0xffffff, 0.02));
}

void statBackground(const Painter& p) {
    const double w = p.width(), h = p.height();
    panelBackground(p, "");
    // Cairo's y runs down: the character stands at (681, 955) up from the bottom.
    p.glowEllipse(681, h - 760, 320, 90, hex(0xffc060, 0.25));
    // The pedestal's top: 50 up and 50 down from h - 740 is h - 790 to h - 690, exactly the span
    // of the gradient below. Move them together.
    p.ellipse(681, h - 740, 240, 50);
    p.fillLinear(0, h - 790, 0, h - 690, {{0, hex(0x5a5462)}, {1, hex(0x2a2630)}}, true);
    p.stroke(hex(0xc8a85a, 0.8), 4);
    // The values box holds Damage, HP and Sword damage, whose text runs from
    // y 1295 down to 1159. The DAMAGE button's level text reaches up to 1180
    // below it, so the box has no bottom edge to cross either: it fades out
    // over its lowest 50 points (1150 to 1200).
    p.roundRect(100, h - 1310, 520, 160, 20);
    // The box is 160 tall, so the stop at 0.69 lies about 110 below its top, at 1310 - 110 = 1200
    // up from the bottom. From there the fill fades to nothing at 1150.
    p.fillLinear(0, h - 1310, 0, h - 1150,
                 {{0, hex(0x000000, 0.35)}, {0.69, hex(0x000000, 0.35)}, {1, hex(0x000000, 0)}},
                 true);
    // Painter::stroke takes one flat colour, so the fading edge is stroked by hand with the same
    // stops as the fill. It relies on the path kept by the fill above.
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, h - 1310, 0, h - 1150);
    cairo_pattern_add_color_stop_rgba(edge, 0.0, 0xc8 / 255.0, 0xa8 / 255.0, 0x5a / 255.0, 0.5);
    cairo_pattern_add_color_stop_rgba(edge, 0.69, 0xc8 / 255.0, 0xa8 / 255.0, 0x5a / 255.0, 0.5);
    cairo_pattern_add_color_stop_rgba(edge, 1.0, 0xc8 / 255.0, 0xa8 / 255.0, 0x5a / 255.0, 0.0);
    cairo_set_source(p.cr(), edge);
    cairo_set_line_width(p.cr(), 2);
    cairo_stroke(p.cr());
    // Drops only the local reference; the context holds its own for as long as the pattern is its
    // source.
    cairo_pattern_destroy(edge);
    // The skills shelf: the three skill buttons with their level texts above
    // (up to y 545) and their values below (y 230), the heading at its foot.
    p.roundRect(60, h - 580, w - 120, 500, 30);
    p.fill(hex(0x000000, 0.3), true);
    p.stroke(hex(0xc8a85a, 0.5), 2);
    p.text("SKILLS", w / 2, h - 125, 40, hex(0xc6b779), hex(0), 2);
}

// The last colour and the star at the end serve "attack" and any name the comparisons do not know,
// so a misspelt name still draws a button.
void statButton(const Painter& p, const std::string& which, bool isPressed) {
    const Rgba base = which == "armor"        ? hex(0x6a7890)
                      : which == "power"      ? hex(0xb04a30)
                      : which == "straight"   ? hex(0x3a80c0)
                      : which == "powerarmor" ? hex(0x2a9a80)
                                              : hex(0xc04030);
    p.roundButtonFace(base, isPressed);
    // Same centre as roundButtonFace uses, 3 above the middle and 4 lower when pressed, so the
    // icon moves with its face.
    const double c = p.width() / 2.0, cy = p.height() / 2.0 - 3 + (isPressed ? 4 : 0),
                 r = p.width() * 0.28;
    if (which == "armor")
        Figures::shieldIcon(p, c, cy, r, hex(0xd8e0ea));
    else if (which == "power") {
        cairo_save(p.cr());
        cairo_translate(p.cr(), c, cy);
        cairo_rotate(p.cr(), 0.75);
        Figures::sword(p, -r * 0.35, -r * 1.1, r * 0.7, r * 2.2, 1);
        cairo_restore(p.cr());
    } else if (which == "straight") {
        // The shaft ends at 0.4 r below the centre while the head begins at 0.2 r, and this
        // overlap hides the joint. The stroke consumes the shaft's path before the head is laid.
        cairo_move_to(p.cr(), c, cy - r);
        cairo_line_to(p.cr(), c, cy + r * 0.4);
        p.stroke(hex(0xffffff), r * 0.3);
        p.polygon({{c - r * 0.5, cy + r * 0.2}, {c + r * 0.5, cy + r * 0.2}, {c, cy + r}});
        p.fill(hex(0xffffff));
    } else if (which == "powerarmor") {
        Figures::shieldIcon(p, c, cy, r, hex(0xb0fff0));
    } else {
        p.star(c, cy, r, r * 0.42, 8);
        p.fill(hex(0xffffff), true);
        p.stroke(hex(0x401010), 2);
    }
}

// The skill icons are the round buttons at rest, so a change to statButton alters both. The shield
// icon is asked for as "powerarmor".
void skillUpgradeIcon(const Painter& p, const std::string& which) {
    statButton(p, which, false);
}

void popupBox(const Painter& p, bool big) {
    const double w = p.width(), h = p.height();
    p.stonePanel(0, 0, w, h, 36, hex(0x3e3848));
    (void)big;
}

void itemsBackground(const Painter& p) {
    const double w = p.width(), h = p.height();
    panelBackground(p, "ITEMS");
    // Three columns, one per item, from under the heading (y 1056) down to
    // below the upgrade buttons (y 277).
    for (double x : {257.0, 621.0, w - 257}) {
        // Each column spans 170 either side of its centre and runs from 1000 down to 180 above the
        // bottom. The outer centres lie 257 from the edges; the one at 621 is midway only in a
        // picture 1242 wide.
        p.roundRect(x - 170, h - 1000, 340, 820, 30);
        p.fill(hex(0x000000, 0.3), true);
        p.stroke(hex(0xc8a85a, 0.5), 2);
    }
}

void swordBackground(const Painter& p) {
    const double w = p.width(), h = p.height();
    panelBackground(p, "SWORD");
    p.roundRect(60, 60, w - 120, 300, 30);  // the collection shelf at the top
    p.fill(hex(0x000000, 0.3), true);
    p.stroke(hex(0xc8a85a, 0.5), 2);
    // A fan of swords at the shelf's left end, clear of the "COLLECTION"
    // heading (about 520 points wide, centred).
    for (int i = 0; i < 5; ++i) {
        cairo_save(p.cr());
        // The pivot is near the sword's lower end, as its box reaches 80 above and 10 below the
        // origin, so the tips spread and the hilts stay close. Positions run from x = 115 to 307,
        // angles from -0.3 to 0.3 and sword numbers from 0 to 24 in steps of 6.
        cairo_translate(p.cr(), 115 + i * 48, 250);
        cairo_rotate(p.cr(), -0.3 + i * 0.15);
        Figures::sword(p, -20, -80, 40, 90, i * 6);
        cairo_restore(p.cr());
    }
    p.roundRect(60, h - 760, w - 120, 660, 30);  // the draw table
    p.fill(hex(0x000000, 0.3), true);
    p.stroke(hex(0xc8a85a, 0.5), 2);
}

void adButton(const Painter& p, bool isPressed) {
    // The pressed base is darkened here by 0.2 and once more by 0.5 inside buttonFace.
    p.buttonFace(isPressed ? hex(0x8a3ac0).darker(0.2) : hex(0x8a3ac0), "", isPressed, 30);
    const double c = p.width() / 2.0, cy = p.height() / 2.0 - 4 + (isPressed ? 6 : 0);
    p.roundRect(c - 60, cy - 40, 90, 70, 10);  // a film camera: a video gives keys
    p.fill(hex(0xffffff));
    p.polygon({{c + 36, cy - 5}, {c + 70, cy - 30}, {c + 70, cy + 20}});
    p.fill(hex(0xffffff));
    // Drawn last to lie on the white camera body, whose centre is (c - 15, cy - 5).
    Figures::key(p, c - 14, cy - 5, 60, -0.4);
}

void arrowRight(const Painter& p) {
    const double w = p.width(), h = p.height();
    p.polygon({{10, h * 0.35},
               {w * 0.65, h * 0.35},
               {w * 0.65, h * 0.1},
               {w - 10, h / 2},
               {w * 0.65, h * 0.9},
               {w * 0.65, h * 0.65},
               {10, h * 0.65}});
    // The gradient runs along the arrow, so the tail starts nearly transparent and the head ends
    // solid.
    p.fillLinear(0, 0, w, 0, {{0, hex(0xffe080, 0.2)}, {1, hex(0xffd040)}}, true);
    p.stroke(hex(0x5a3a08), 3);
}

void collectionBox(const Painter& p, const std::string& rank) {
    const double w = p.width(), h = p.height();
    const Rgba c = rank == "NORMAL"            ? hex(0x7a8088)
                   : rank == "UNIQUE"          ? hex(0x3a7ac0)
                   : rank == "LEGENDARY"       ? hex(0xd08a20)
                   : rank == "SUPER LEGENDARY" ? hex(0xc03a8a)
                                               : hex(0xf0d060);
    // The shadow goes first; the body then stops 8 short of the bottom and leaves a strip of it
    // showing.
    p.roundRect(4, 8, w - 8, h - 8, 36);
    p.fill(hex(0x000000, 0.45));
    p.roundRect(0, 0, w, h - 8, 36);
    p.fillLinear(0, 0, 0, h, {{0, c.darker(0.55)}, {1, c.darker(0.8)}}, true);
    p.stroke(c.lighter(0.2), 6);
    p.roundRect(40, 24, w - 80, 110, 50);
    p.fillLinear(0, 24, 0, 134, {{0, c.lighter(0.3)}, {1, c.darker(0.2)}}, true);
    p.stroke(hex(0x101010), 3);
    // The plate is w - 80 wide and the text may take w - 140, which leaves 30 at either end. A
    // long rank such as SUPER LEGENDARY shrinks to fit, while a short one stays at 72.
    p.text(rank, w / 2, 80, p.fitSize(rank, 72, w - 140, Face::Serif), hex(0xffffff), c.darker(0.7),
           5, Face::Serif);
}

}  // namespace

// Tests run from top to bottom and the first match wins. A new picture needs a branch here, or it
// falls through to the families asked afterwards.
bool InventoryArt::draw(Painter& p, const std::string& path) {
    const std::string stat = "inventory/inventory_stat/", heart = "inventory/inventory_heart/";
    const std::string sword = "inventory/inventory_sword/", coll = sword + "collection/";
    if (path == "inventory/img_inventory_bg.png")
        frameBackground(p);
    else if (path == "inventory/img_jewels.png")
        jewelStrip(p);
    else if (path.starts_with("inventory/btn_")) {
        // The prefix "inventory/btn_" is 14 characters long. In inventory/btn_stat_prs.png the
        // next "_" or "." is at 18, so 18 - 14 = 4 characters give "stat", pressed or not.
        const std::string tab = path.substr(14, path.find_first_of("_.", 14) - 14);
        tabButton(p, tab, pressed(path));
    } else if (path.starts_with(heart + "icon_"))
        itemIcon(p, path.substr(heart.size() + 5, path.size() - heart.size() - 9));
    else if (path == heart + "img_items_bg.png")
        itemsBackground(p);
    else if (path == stat + "img_stat_bg.png")
        statBackground(p);
    else if (path.starts_with(stat + "btn_") && path.find("upgrade") == std::string::npos) {
        // Cuts btn_power_prs.png down to "power" the same way. Names containing "upgrade" are kept
        // out of this branch and go on to the tests below.
        const std::string rest = path.substr(stat.size() + 4);
        statButton(p, rest.substr(0, rest.find_first_of("_.")), pressed(path));
    } else if (path == stat + "icon_skillupgarde_shield.png")
        skillUpgradeIcon(p, "powerarmor");
    else if (path == stat + "icon_skillupgrade_attack.png")
        skillUpgradeIcon(p, "attack");
    else if (path == stat + "icon_skillupgrade_straight.png")
        skillUpgradeIcon(p, "straight");
    else if (path == stat + "img_skillupgrade_bg.png")
        popupBox(p, true);
    else if (path == stat + "img_smallbox.png")
        popupBox(p, false);
    else if (path == sword + "img_sword_bg.png")
        swordBackground(p);
    else if (path == sword + "btn_ad.png" || path == sword + "btn_ad_prs.png")
        adButton(p, pressed(path));
    else if (path == sword + "img_arrow.png")
        arrowRight(p);
    else if (path == sword + "img_freekey.png") {
        p.buttonFace(hex(0xe03a3a), "FREE KEY!", false, 30);
    } else if (path == sword + "img_freekeyarrow.png") {
        // An arrow with its tip at (70, 70), pointing down and right. These are fixed pixels, so
        // it does not scale with the picture.
        p.polygon({{70, 70}, {20, 62}, {34, 48}, {8, 22}, {22, 8}, {48, 34}, {62, 20}});
        p.fill(hex(0xffe040), true);
        p.stroke(hex(0x5a3a08), 3);
    } else if (path == sword + "img_key.png")
        Figures::key(p, p.width() / 2.0, p.height() / 2.0, 170, -0.5);
    else if (path == sword + "img_treasurebox.png")
        Figures::chest(p, 20, 30, p.width() - 40, p.height() - 50, 0);
    else if (path == coll + "img_normalbox.png")
        collectionBox(p, "NORMAL");
    else if (path == coll + "img_uniquebox.png")
        collectionBox(p, "UNIQUE");
    else if (path == coll + "img_legendarybox.png")
        collectionBox(p, "LEGENDARY");
    else if (path == coll + "img_superlegendarybox.png")
        collectionBox(p, "SUPER LEGENDARY");
    else if (path == coll + "img_ultimatelegendary.png")
        collectionBox(p, "ULTIMATE");
    else
        return false;
    return true;
}

}  // namespace assetgen

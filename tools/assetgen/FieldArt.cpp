/*
 * Turns an asset path into the picture of one sprite from the run. FieldArt::draw walks a chain of
 * path prefixes and exact names, reads variant and frame numbers out of the file name, and hands
 * them to a local routine or to a shared one in Figures. Sizes come mostly from the painter's
 * width and height, so a drawing scales with its canvas. Nothing is remembered between calls, so
 * animation frames differ only through the number in their path.
 */
#include <cmath>
#include <string>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/PictureArt.h"

// The run's field: the knight, the corridor walls and torches, the boss-room
// fire, the pickups and the swords.
namespace assetgen {
namespace {

// The number just before ".png" or before the n-th "_" group: "img_light2_1_3.png".
int numberAfter(const std::string& s, const std::string& prefix) {
    // The prefix is only measured here, so callers must already have matched it with starts_with.
    // atoi stops at the first non-digit, which turns "3.png" into 3, and it gives 0 when no digit
    // follows.
    return std::atoi(s.c_str() + prefix.size());
}

// Torch light colours by depth: warm orange, gold, cold blue, then a violet fire.
Rgba lightColour(int level) {
    // Indexed directly by level - 1, so level must be 1 to 4.
    static const unsigned c[] = {0xff8a2a, 0xffc83a, 0x4ab8ff, 0xc04aff};
    return hex(c[level - 1]);
}

void wallPiece(const Painter& p, bool withTorch) {
    const double w = p.width(), h = p.height();
    // Stone courses: two rows of blocks per 123-point piece, offset like masonry.
    p.roundRect(0, 0, w, h, 0);
    p.fillLinear(0, 0, w, 0, {{0, hex(0x2c2a30)}, {0.5, hex(0x4a4650)}, {1, hex(0x2c2a30)}});
    // The middle row shifts by half a width, so its blocks start at -0.5w and 0.5w and are cut by
    // both edges; the halves join up when pieces stand side by side. Starting i at -1 is what
    // fills the left half.
    for (int row = 0; row < 3; ++row) {
        const double y = row * h / 3;
        const double off = (row % 2) ? w * 0.5 : 0;
        for (int i = -1; i < 2; ++i) {
            const double x = off + i * w;
            p.roundRect(x + 2, y + 2, w - 4, h / 3 - 4, 5);
            // The final true keeps the path after filling, so the stroke can outline the same
            // block.
            p.fillLinear(0, y, 0, y + h / 3, {{0, hex(0x5c5864)}, {1, hex(0x36333c)}}, true);
            p.stroke(hex(0x17151a), 2);
        }
    }
    p.roundRect(0, 0, w, h, 0);
    // Laid over the finished blocks: black at alpha 0.35 on both side edges, clear between 20% and
    // 80% of the width.
    p.fillLinear(0, 0, w, 0,
                 {{0, hex(0, 0.35)}, {0.2, hex(0, 0)}, {0.8, hex(0, 0)}, {1, hex(0, 0.35)}});
    if (withTorch) {  // an iron sconce at the top, holding the torch whose flame is the light
                      // sprite
        p.roundRect(w / 2 - 7, 0, 14, 34, 3);
        p.fillLinear(0, 0, 0, 34, {{0, hex(0x6a4a2a)}, {1, hex(0x3a2614)}}, true);
        p.stroke(hex(0x100a06), 2);
        p.polygon({{w / 2 - 16, 30}, {w / 2 + 16, 30}, {w / 2 + 9, 44}, {w / 2 - 9, 44}});
        p.fillLinear(0, 30, 0, 44, {{0, hex(0x8a8e96)}, {1, hex(0x3a3c42)}}, true);
        p.stroke(hex(0x101014), 2);
        p.glowEllipse(w / 2, 8, w * 0.6, 30, hex(0xff9a40, 0.35));
    }
}

// The light of a torch: a flame at the top of the sconce and its glow on the walls.
// Variant 1 hangs on the left wall and leans its glow right; variant 2 the mirror.
void torchLight(const Painter& p, int level, int side, int frame) {
    const double w = p.width(), h = p.height();
    const Rgba c = lightColour(level);
    const double cx = w / 2,
                 baseY = h / 2 + 12;  // the sprite is centred 25 points above the sconce top
    const double lean = side == 1 ? 1 : -1;
    // Stays within 0.94 to 1.06; frame 1 gives about 1.05 and frame 2 about 0.94, and both glows
    // below swell and shrink together.
    const double pulse = 1 + 0.06 * std::sin(frame * 2.2);
    p.glowEllipse(cx + lean * 30, h / 2, w * 0.5 * pulse, h * 0.45 * pulse, c.withAlpha(0.32));
    p.glow(cx, baseY - 20, 46 * pulse, c.lighter(0.3).withAlpha(0.6));
    // Adding side to the frame puts the left and right torches at different points of the flicker.
    // The flame comes last so the glows stay behind it.
    Figures::flame(p, cx, baseY, 34, 64, frame + side, c, hex(0xfff8d0));
}

void bossFire(const Painter& p, int frame) {
    const double w = p.width(), h = p.height();
    p.ellipse(w / 2, h - 12, w * 0.42, 10);
    p.fill(hex(0x1a0a04, 0.8));
    for (int i = 0; i < 3; ++i) {  // a heap of embers and three tongues of fire
        // The height alternates with i + frame: even frames raise the middle tongue to 0.75h, odd
        // frames the outer two, and the others stay at 0.55h. Passing frame * 3 + i gives each
        // tongue its own sway, for example 3, 4 and 5 in frame 1.
        Figures::flame(p, w * (0.3 + i * 0.2), h - 10, w * 0.38,
                       h * (0.55 + 0.2 * ((i + frame) % 2)), frame * 3 + i, hex(0xe0301a),
                       hex(0xffe070));
    }
    p.glow(w / 2, h - 25, w * 0.45, hex(0xff8020, 0.35));
}

void jewelGlow(const Painter& p, const Rgba& c) {
    const double w = p.width(), h = p.height();
    p.glowEllipse(w / 2, h / 2, w / 2, h / 2, c.withAlpha(0.8));
}

void sparkle(const Painter& p, int frame) {
    const double w = p.width(), h = p.height();
    // frame counts from 0 here. The radius grows from 0.22w to 0.35w to 0.5w, where the rays touch
    // the sides of the sprite.
    const double r = (frame == 2 ? 0.5 : frame == 1 ? 0.35 : 0.22) * w;
    p.glow(w / 2, h / 2, r * 0.9, {1, 1, 1, 0.7});
    p.star(w / 2, h / 2, r, r * 0.18, 4);
    p.fill({1, 1, 1, 1});
}

void cart(const Painter& p) {
    const double w = p.width(), h = p.height();
    p.roundRect(w * 0.1, h * 0.28, w * 0.8, h * 0.4, 8);
    p.fillLinear(0, h * 0.28, 0, h * 0.68, {{0, hex(0xc07a3a)}, {1, hex(0x6a3a18)}}, true);
    p.stroke(hex(0x20100a), 3);
    // The three plank lines, at 0.3w, 0.5w and 0.7w, gather in one path and share the stroke after
    // the loop.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(p.cr(), w * 0.1 + i * w * 0.2, h * 0.3);
        cairo_line_to(p.cr(), w * 0.1 + i * w * 0.2, h * 0.66);
    }
    p.stroke(hex(0x4a2810), 2);
    p.roundRect(w * 0.04, h * 0.22, w * 0.92, h * 0.08, 3);
    p.fill(hex(0xe0b040));
    for (double x : {0.28, 0.72}) {
        // Both radii use w, so the wheels stay round on a canvas that isn't square.
        p.ellipse(w * x, h * 0.72, w * 0.14, w * 0.14);
        p.fillRadial(w * x, h * 0.72, 2, w * 0.14, {{0, hex(0xa07040)}, {1, hex(0x3a2410)}}, true);
        p.stroke(hex(0x1a0e06), 3);
        // Four diameters 45 degrees apart make eight spokes.
        for (int s = 0; s < 4; ++s) {
            const double a = s * 3.14159 / 4;
            cairo_move_to(p.cr(), w * x - std::cos(a) * w * 0.12,
                          h * 0.72 - std::sin(a) * w * 0.12);
            cairo_line_to(p.cr(), w * x + std::cos(a) * w * 0.12,
                          h * 0.72 + std::sin(a) * w * 0.12);
        }
        p.stroke(hex(0x1a0e06), 2);
    }
    // Drawn last because its base, at 0.32h, overlaps the rim that starts at 0.22h.
    Figures::chest(p, w * 0.3, h * 0.02, w * 0.4, h * 0.3, 0);
}

void questionMark(const Painter& p) {
    const double w = p.width(), h = p.height();
    p.text("?", w / 2, h / 2, h * 0.8, hex(0xf0e0a0), hex(0x2a1a08), 4);
}

}  // namespace

// Returns false without drawing when no branch matches, so the caller can tell that the path isn't
// one of these sprites. The first match wins.
bool FieldArt::draw(Painter& p, const std::string& path) {
    const double w = p.width(), h = p.height();
    if (path.starts_with("character/img_character")) {
        Figures::knight(p, 4, 2, w - 8, h - 4, numberAfter(path, "character/img_character"));
    } else if (path.starts_with("inventory/inventory_stat/img_bigcharacter")) {
        p.ellipse(w / 2, h * 0.95, w * 0.36, h * 0.035);
        p.fill({0, 0, 0, 0.45});
        Figures::knight(p, w * 0.08, h * 0.02, w * 0.84, h * 0.96,
                        numberAfter(path, "inventory/inventory_stat/img_bigcharacter"));
    } else if (path == "cryptallight/img_cryptalside1.png" ||
               path == "cryptallight/img_cryptalside2.png") {
        wallPiece(p, path == "cryptallight/img_cryptalside2.png");
    } else if (path.starts_with("cryptallight/img_light")) {
        // For "img_light2_1_3.png" rest is "2_1_3.png", giving level 2, side 1 and frame 3. The
        // fixed positions need single-digit fields.
        const std::string rest = path.substr(std::string("cryptallight/img_light").size());
        torchLight(p, rest[0] - '0', rest[2] - '0', rest[4] - '0');
    } else if (path.starts_with("fire/img_fire")) {
        bossFire(p, numberAfter(path, "fire/img_fire"));
    } else if (path.starts_with("jewels/img_jewel")) {
        // With a radius of 0.4w, the jewel's glow of 1.25 radii ends at 0.5w, just at the edge of
        // the sprite.
        Figures::jewel(p, w / 2, h / 2, w * 0.4, numberAfter(path, "jewels/img_jewel"));
    } else if (path.starts_with("jewels/img_sparkle")) {
        // File numbers start at 1, sparkle frames at 0.
        sparkle(p, numberAfter(path, "jewels/img_sparkle") - 1);
    } else if (path.starts_with("effect/glow_effect/img_jewelglow")) {
        jewelGlow(p, Figures::jewelColour(numberAfter(path, "effect/glow_effect/img_jewelglow")));
    } else if (path == "effect/glow_effect/img_boxglow.png") {
        jewelGlow(p, hex(0xffe080));
    } else if (path == "item/img_heart.png") {
        Figures::heart(p, w / 2, h * 0.52, w * 0.4, hex(0xe8304a));
    } else if (path == "item/img_box.png") {
        Figures::chest(p, w * 0.08, h * 0.12, w * 0.84, h * 0.78, 0);
    } else if (path == "horse/img_horse.png") {
        Figures::horse(p, w * 0.02, h * 0.1, w * 0.96, h * 0.85, 0);
    } else if (path == "horse/img_cart.png") {
        cart(p);
    } else if (path == "horse/img_horseglow.png" || path == "horse/img_cartglow.png") {
        jewelGlow(p, hex(0xfff0b0));
    } else if (path.starts_with("swordcollection_ui/img_swordquestionmark")) {
        // Has to be tested before the folder prefix below, which would also match and read the
        // name as sword 0.
        questionMark(p);
    } else if (path.starts_with("swordcollection_ui/")) {
        Figures::sword(p, 0, 0, w, h, numberAfter(path, "swordcollection_ui/"));
    } else {
        return false;
    }
    return true;
}

}  // namespace assetgen

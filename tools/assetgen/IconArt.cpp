// The program's icon: the knight in his gold armour before a lit jewel, on a
// dungeon stone tile with a gold rim, the game's own figures. Drawn on a
// 512-unit square and scaled to each size, so every size shows the same
// picture; below 48 pixels the rim and the glow are left out, which would
// only blur there.
#include <string>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/PictureArt.h"

namespace assetgen {
namespace {

constexpr double kUnits = 512;  // the square the icon is drawn on
constexpr int kSmallIcon = 48;  // below this the rim and the glow go

void tile(const Painter& p, bool small) {
    const double inset = small ? 4 : 16;
    p.roundRect(inset, inset, kUnits - 2 * inset, kUnits - 2 * inset, 96);
    p.fillRadial(256, 230, 40, 360, {{0, hex(0x5a4e6a)}, {1, hex(0x1c1824)}}, !small);
    if (!small) p.stroke(hex(0xd8b048), 14);
}

void emblem(const Painter& p, bool small) {
    if (!small) p.glow(256, 270, 230, hex(0xffb060, 0.45));
    Figures::jewel(p, 392, 392, small ? 70 : 56, 1);
    Figures::knight(p, 116, small ? 60 : 76, 260, small ? 380 : 340, 5);
}

}  // namespace

bool IconArt::draw(Painter& p, const std::string& path) {
    if (path.rfind("icons/cryptal_", 0) != 0) return false;
    const bool small = p.width() < kSmallIcon;
    cairo_scale(p.cr(), p.width() / kUnits, p.height() / kUnits);
    tile(p, small);
    emblem(p, small);
    return true;
}

}  // namespace assetgen

/*
 * Offers a picture's path to the art families in turn; the first to return true has drawn it and
 * ends the chain, and if all refuse, a placeholder is drawn.
 */
#include "tools/assetgen/PictureArt.h"

#include <algorithm>

namespace assetgen {
namespace {

// A picture no family claims still gets a readable, framed face with its name.
void placeholder(Painter& p, const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    p.roundRect(2, 2, p.width() - 4, p.height() - 4, std::min(p.width(), p.height()) * 0.15);
    p.fillLinear(0, 0, 0, p.height(), {{0, hex(0x5a4a3a)}, {1, hex(0x2a2018)}}, true);
    p.stroke(hex(0xc8a85a), 3);
    const double size = p.fitSize(name, p.height() * 0.3, p.width() - 10);
    p.text(name, p.width() / 2.0, p.height() / 2.0, size, hex(0xffffff), hex(0), 1);
}

}  // namespace

void PictureArt::draw(Painter& p, const AssetEntry& entry) {
    const std::string& path = entry.path;
    // Undoes what a family leaves on the context, such as IconArt's scale, so the placeholder
    // starts from the caller's state.
    cairo_save(p.cr());
    const bool drawn =
        TitleArt::draw(p, path) || FieldArt::draw(p, path) || MonsterArt::draw(p, path) ||
        EffectArt::draw(p, path) || HudArt::draw(p, path) || InventoryArt::draw(p, path) ||
        ScreenArt::draw(p, path) || OptionsArt::draw(p, path) || IconArt::draw(p, path);
    cairo_restore(p.cr());
    if (!drawn) placeholder(p, path);
}

}  // namespace assetgen

#pragma once

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/Painter.h"

namespace assetgen {

// Chooses the family that draws a picture of the manifest and lets it paint on a
// clear canvas of the picture's size. Each family owns a group of paths and
// answers false for paths that are not its own.
class PictureArt {
public:
    static void draw(Painter& p, const AssetEntry& entry);
};

// The families; each is a set of drawing functions in its own source file.
struct TitleArt {
    static bool draw(Painter& p, const std::string& path);
};
struct FieldArt {
    static bool draw(Painter& p, const std::string& path);
};
struct MonsterArt {
    static bool draw(Painter& p, const std::string& path);
};
struct EffectArt {
    static bool draw(Painter& p, const std::string& path);
};
struct HudArt {
    static bool draw(Painter& p, const std::string& path);
};
struct InventoryArt {
    static bool draw(Painter& p, const std::string& path);
};
struct ScreenArt {
    static bool draw(Painter& p, const std::string& path);
};
struct OptionsArt {
    static bool draw(Painter& p, const std::string& path);
};
struct IconArt {
    static bool draw(Painter& p, const std::string& path);
};

}  // namespace assetgen

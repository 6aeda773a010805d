#pragma once

#include <string>
#include <vector>

namespace assetgen {

// What an asset file is, which decides how it is made and how it is checked.
enum class AssetKind { Picture, Wav, Mp3, Font, Text };

// One file of the asset tree: its path relative to the asset root, its kind and,
// for pictures, its size in pixels.
struct AssetEntry {
    std::string path;
    AssetKind kind;
    int width = 0;
    int height = 0;
};

// The sizes of the program's icon ("icons/cryptal_N.png", N x N pixels).
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The one list of every file the game loads by name. The generator writes exactly
// these files and the asset test checks them; the game's code names the same paths.
// Sizes follow the game's layout in design points (1242 x 2208 portrait, a cell is
// 123 points); pictures drawn at scale 2 are half the size they cover.
class AssetManifest {
public:
    static const std::vector<AssetEntry>& entries();
    // The entry for a path, or nullptr when the path is not listed.
    static const AssetEntry* find(const std::string& path);
};

}  // namespace assetgen

#include "tools/assetgen/PictureArt.h"

namespace assetgen {

bool MonsterArt::draw(Painter& p, const std::string& path) { return false; }

}  // namespace assetgen

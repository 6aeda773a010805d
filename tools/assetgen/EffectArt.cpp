#include "tools/assetgen/PictureArt.h"

namespace assetgen {

bool EffectArt::draw(Painter& p, const std::string& path) { return false; }

}  // namespace assetgen

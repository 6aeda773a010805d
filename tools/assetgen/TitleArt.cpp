#include "tools/assetgen/PictureArt.h"

namespace assetgen {

bool TitleArt::draw(Painter& p, const std::string& path) { return false; }

}  // namespace assetgen

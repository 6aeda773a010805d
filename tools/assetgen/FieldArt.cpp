#include "tools/assetgen/PictureArt.h"

namespace assetgen {

bool FieldArt::draw(Painter& p, const std::string& path) { return false; }

}  // namespace assetgen

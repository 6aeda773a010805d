#pragma once

#include <string>

namespace assetgen {

// One overview image of every picture of the manifest found in an asset
// directory: a grid of thumbnails on a checkerboard, each labelled with its path
// and pixel size, so a person can review the whole set at a glance. Missing or
// unreadable pictures show as red cells.
class ContactSheet {
public:
    static bool render(const std::string& assetDir, const std::string& outPng, std::string& error);
};

}  // namespace assetgen

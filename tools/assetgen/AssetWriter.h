#pragma once

#include <string>

#include "tools/assetgen/AssetManifest.h"

namespace assetgen {

// Writes every file of the manifest under an output directory: pictures drawn by
// their art family and saved as PNG, synthesised sounds, fonts copied from the
// Debian font packages and the policy text. Returns false with a message in
// `error` at the first file that cannot be made.
class AssetWriter {
public:
    static bool writeAll(const std::string& outDir, std::string& error);
    static bool writeOne(const std::string& outDir, const AssetEntry& entry, std::string& error);
};

}  // namespace assetgen

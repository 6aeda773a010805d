/*
 * Tries candidate folders in the constructor through look(), which keeps the first that is a
 * directory and records the others for notFoundMessage().
 */
#include "desktop/AssetSearch.h"

#include <cstdlib>

AssetSearch::AssetSearch(const std::string& option, const std::filesystem::path& programDir) {
    if (!option.empty()) {
        look(option, "--asset-dir");
        return;
    }
    // A variable set to an empty string counts as unset, so the search goes on to the folders near
    // the program.
    if (const char* env = std::getenv("CRYPTAL_ASSET_DIR"); env && *env) {
        look(env, "$CRYPTAL_ASSET_DIR");
        return;
    }
    look(programDir / CRYPTAL_INSTALLED_ASSETS, "installed with the program");
    look(programDir / CRYPTAL_BUILT_ASSETS, "built with the program");
    look(programDir / "assets", "beside the program");
}

void AssetSearch::look(const std::filesystem::path& place, const char* why) {
    if (!found_.empty()) return;
    const std::string path = place.lexically_normal().string();
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        found_ = path;
        return;
    }
    // Candidates that normalize to the same path are listed once, under the first reason; the " ("
    // in the prefix keeps a longer path from matching.
    for (const std::string& line : looked_) {
        if (line.rfind("  " + path + " (", 0) == 0) return;
    }
    looked_.push_back("  " + path + " (" + why + ")");
}

std::string AssetSearch::notFoundMessage() const {
    std::string message =
        "no asset tree (the game's pictures, sounds and fonts) found; looked in:\n";
    for (const std::string& line : looked_) message += line + '\n';
    return message + "name the folder with --asset-dir DIR\n";
}

#pragma once
// AssetSearch: where the program looks for its asset tree (the pictures,
// sounds and fonts), in order, and what it found. A folder named on the
// command line or in $CRYPTAL_ASSET_DIR is the only place looked; else the
// tree installed with the program, the build tree's, and ./assets beside
// the program. main() stops with notFoundMessage() when no place holds one.

#include <filesystem>
#include <string>
#include <vector>

class AssetSearch {
public:
    // `option`: the value of --asset-dir (empty when not given);
    // `programDir`: the folder that holds the running program.
    AssetSearch(const std::string& option, const std::filesystem::path& programDir);

    // The asset folder, or empty when none of the places is a folder.
    const std::string& found() const { return found_; }
    // One line per place looked, each saying why it was tried.
    std::string notFoundMessage() const;

private:
    void look(const std::filesystem::path& place, const char* why);

    std::string found_;
    std::vector<std::string> looked_;
};

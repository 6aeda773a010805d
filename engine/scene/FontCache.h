#pragma once
// FontCache: TrueType fonts opened once per (file, size, outline), for labels.
//
// Initialises SDL_ttf on first use. Fonts stay open for the life of the
// process (a game uses a handful). Main thread only.

#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontCache {
public:
    static FontCache& getInstance();
    ~FontCache();

    // nullptr (and one note on stderr per file) when the font cannot be opened.
    TTF_Font* getFont(const std::string& fontFile, int pointSize, int outline);

private:
    FontCache() = default;

    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<std::string> reportedMissing_;
    bool initialised_ = false;
};

}  // namespace eng

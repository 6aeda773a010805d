/*
 * Opens fonts on demand and keeps them in a map until the cache is destroyed, starting SDL_ttf
 * before the first one.
 */
#include "engine/scene/FontCache.h"

#include <SDL_ttf.h>

#include <cstdio>

#include "engine/platform/FileUtils.h"

namespace eng {

FontCache& FontCache::getInstance() {
    static FontCache instance;
    return instance;
}

FontCache::~FontCache() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    if (initialised_) TTF_Quit();
}

TTF_Font* FontCache::getFont(const std::string& fontFile, int pointSize, int outline) {
    // The outline is part of the key because it is set on the font object itself, which labels
    // share.
    const auto key = std::make_tuple(fontFile, pointSize, outline);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    if (!initialised_) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "Label: cannot start SDL_ttf: %s\n", TTF_GetError());
            return nullptr;
        }
        // Set only on success, so a failed start is tried again and TTF_Quit matches a real start.
        initialised_ = true;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pointSize);
    if (font == nullptr) {
        // Failures are not cached: each call tries the file again, but the message appears once.
        if (reportedMissing_.insert(fontFile).second) {
            std::fprintf(stderr, "Label: cannot open font \"%s\"\n", fontFile.c_str());
        }
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

}  // namespace eng

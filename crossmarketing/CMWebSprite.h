#pragma once
// CMWebSprite: a sprite whose picture comes from a web address. A picture
// already in the cache (CMPictureCache) shows at once and its loaded
// callback runs on the first tick in a running scene; otherwise the sprite
// starts empty, the manager (CMWebSpriteManager) downloads the picture and
// hands the texture over when it has arrived. A download that fails or
// brings no picture, or a picture past the manager's cap on decoded
// pictures, leaves the sprite empty and the callback never runs.
// While its download is under way, the sprite's name is the download's tag.
//
// Used by the promotion view (CMView) for its pictures and by the badges of
// CrossMarketing for their icons; owned by its parent like any sprite.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/scene/Sprite.h"

class CMWebSprite : public eng::Sprite {
public:
    using LoadedCallback = std::function<void()>;
    static constexpr const char* kLoadingTimerKey = "CrossMarketing_loading_callback";

    static CMWebSprite* create(const std::string& address, LoadedCallback loaded);
    ~CMWebSprite() override;
    const char* getTypeName() const override { return "CMWebSprite"; }

    // Starts empty and asks the manager for the picture.
    void loadingImage(const std::string& address);
    // The downloaded picture: shown at its own size, then the callback.
    void spriteLoad(eng::Texture* texture);
    // Runs the loaded callback, once in the sprite's life.
    void callLoadCallback();

    void setLoadCallback(LoadedCallback loaded) { loaded_ = std::move(loaded); }
    // The decoded bytes of its picture, counted by the manager until it goes.
    void holdDecoded(size_t bytes) { decodedBytes_ += bytes; }
    bool isLoaded() const { return loaded_ran_; }

protected:
    CMWebSprite() = default;
    bool initWithAddress(const std::string& address, LoadedCallback loaded);

private:
    LoadedCallback loaded_;
    bool loaded_ran_ = false;
    size_t decodedBytes_ = 0;
};

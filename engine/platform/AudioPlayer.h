#pragma once
// AudioPlayer: the id-based player, for sounds that are counted, stopped,
// paused and resumed one by one.
//
// play2d() starts a sound and returns its id, or INVALID_AUDIO_ID when it
// cannot start (no device, missing or undecodable file, every channel
// busy). When a sound ends by itself, the callback set for its id runs on
// the main thread during a later frame (from a director frame listener);
// a sound ended by stop() or stopAll() gets no callback. Ids are never
// reused within a process.
//
// Process-wide instance; main thread only.
//
//   auto* player = eng::AudioPlayer::getInstance();
//   int id = player->play2d("sound/item.wav", false, 1.0f);
//   if (id != eng::AudioPlayer::INVALID_AUDIO_ID) {
//       player->setFinishCallback(id, [](int, const std::string&) { ... });
//   }

#include <functional>
#include <map>
#include <string>

namespace eng {

class AudioPlayer {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    enum class AudioState { ERROR = -1, PLAYING = 1, PAUSED = 2 };
    using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

    static AudioPlayer* getInstance();

    // volume 0 to 1.
    int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);
    void stop(int audioId);
    void pause(int audioId);
    void resume(int audioId);
    void stopAll();
    void pauseAll();
    void resumeAll();
    void setVolume(int audioId, float volume);
    // Replaces any callback set before; ignored for an id that is not playing.
    void setFinishCallback(int audioId, FinishCallback callback);
    // ERROR for an id that ended, was stopped or never existed.
    AudioState getState(int audioId) const;
    size_t getPlayingCount() const;  // started and not ended (paused ones too)

    void preload(const std::string& filePath);
    void uncache(const std::string& filePath);
    // Stops everything and closes the audio device (both players); the next
    // sound opens it again.
    void end();

private:
    AudioPlayer() = default;
    void onFinished(int audioId);

    struct Sound {
        std::string path;
        FinishCallback onFinish;
    };
    std::map<int, Sound> sounds_;
};

}  // namespace eng

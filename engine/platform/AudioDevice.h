#pragma once
// AudioDevice: the SDL_mixer back-end shared by the two audio players.
//
// It opens the audio device lazily (on the first sound or preload), owns
// every SDL_mixer resource (decoded effects cached by path, the one music
// stream) and the mixing channels. Each sound started through it is a
// "voice" with a process-unique id. When a voice ends on its own, SDL_mixer
// tells us on its audio thread; that thread only queues the voice id, and
// the queue is drained on the main thread from a director frame listener,
// where the owning player's handler runs.
//
// The device can be held: opened as usual, it then mixes nothing, so every
// sound and the music keep their places and none ends until it is let go.
// SDL's dummy driver plays in real time; the tests hold it, so that how
// slowly a test runs never decides whether a sound is still playing.
//
// Nothing here ever ends the game: when the device cannot be opened or a
// file is missing or cannot be decoded, calls fail softly (no voice, null
// chunk) and the problem is reported once per kind on standard error.
//
// Used only by SimpleAudioPlayer and AudioPlayer. Main thread only, except
// the internal finished-channel hook.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// SDL_mixer's own types, named here so that SDL stays out of what includes this.
struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class AudioDevice {
public:
    static constexpr int kChannels = 32;

    enum class Problem { Device, Undecodable, NoChannel };
    // Which player started a voice, so each can pause or stop only its own.
    enum class Owner { Simple, IdBased };
    using FinishHandler = std::function<void(int voiceId)>;

    static AudioDevice* getInstance();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the device on first use; false while silent.
    bool ensureOpen();
    // A disabled device stays closed and every sound fails quietly (headless
    // runs: no sound card, and no audio thread to wait for at exit).
    // Disabling closes a device that is open. Enabled by default.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isOpen() const { return open_; }
    // Holding outlasts close(): a device opened while held opens held. Not
    // held by default.
    void setHeld(bool held);
    bool isHeld() const { return held_; }
    // Stops everything, frees every chunk and the music, closes the device.
    // The next sound opens it again (and problems are reported afresh).
    void close();

    // Decoded effect for a file (relative names go through the asset search
    // paths); cached; null when it cannot be had.
    Mix_Chunk* chunk(const std::string& path);
    void uncacheChunk(const std::string& path);
    // The file's effect is decoded and cached (a preload took).
    bool isChunkCached(const std::string& path);

    // The music stream for a file (one at a time); null when it cannot be had.
    Mix_Music* music(const std::string& path);
    void releaseMusic();

    // Starts a chunk on a free channel: loops = -1 for ever, 0 once.
    // volume in [0, 1], pan in [-1, 1]. Returns the voice id, or -1.
    int startVoice(Mix_Chunk* chunk, int loops, float volume, float pan, Owner owner,
                   FinishHandler onFinish);
    // Stopping removes the voice at once; its handler does not run.
    void stopVoice(int voiceId);
    void pauseVoice(int voiceId);
    void resumeVoice(int voiceId);
    void setVoiceVolume(int voiceId, float volume);
    bool hasVoice(int voiceId) const { return voices_.count(voiceId) > 0; }
    bool isVoicePaused(int voiceId) const;
    std::vector<int> voicesOf(Owner owner) const;  // oldest first

    // Runs the handlers of voices that ended; the frame listener calls it.
    void deliverFinished();

    // Prints "audio: <what>" once for each kind of problem while the device
    // stays open (or failed).
    void reportOnce(Problem kind, const std::string& what);
    // Prints "audio: <what>" once for each sound file that is missing or
    // cannot be decoded or played, so every bad file is named, once.
    void reportFile(const std::string& file, const std::string& what);

private:
    struct Voice {
        int channel = -1;
        Owner owner = Owner::Simple;
        bool paused = false;
        FinishHandler onFinish;
    };

    AudioDevice();
    static void onChannelFinished(int channel);  // audio thread
    std::string resolve(const std::string& path);
    void listenForFrames();
    int freeChannel() const;

    bool enabled_ = true;
    bool held_ = false;
    bool open_ = false;
    bool openFailed_ = false;
    bool ownsSdlAudio_ = false;
    bool listening_ = false;
    uint32_t output_ = 0;  // SDL's id of the device SDL_mixer opened; 0 while closed
    int nextVoiceId_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> undecodable_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::map<int, Voice> voices_;
    std::array<std::atomic<int>, kChannels> channelVoice_{};  // voice on each channel, 0 none
    std::mutex finishedMutex_;
    std::vector<int> finished_;  // voice ids that ended, filled on the audio thread
    std::set<Problem> reported_;
    std::set<std::string> reportedFiles_;
};

}  // namespace eng

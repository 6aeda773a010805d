/*
 * Plays sounds through SDL_mixer and carries their endings from the audio thread back to the main
 * thread. A path is resolved and decoded into a cached chunk, startVoice puts the chunk on a free
 * channel under a new voice id, and the finished hook queues that id for deliverFinished to hand
 * to the voice's handler. The two threads share only channelVoice_, which is atomic, and
 * finished_, which the mutex guards. A voice is removed from voices_ before its channel is halted,
 * which is how a deliberate stop stays silent.
 */
#include "engine/platform/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// SDL numbers the open audio devices from 1 and keeps at most 16 open.
constexpr SDL_AudioDeviceID kMaxOpenDevices = 16;

std::vector<SDL_AudioDeviceID> openDevices() {
    std::vector<SDL_AudioDeviceID> ids;
    for (SDL_AudioDeviceID id = 1; id <= kMaxOpenDevices; ++id) {
        // An open device is either playing or paused, so stopped means that no device is open
        // under this id.
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) ids.push_back(id);
    }
    return ids;
}

// SDL_mixer does not say which device it opened: the one open now that was
// not open before.
SDL_AudioDeviceID newlyOpened(const std::vector<SDL_AudioDeviceID>& before) {
    for (SDL_AudioDeviceID id : openDevices()) {
        if (std::find(before.begin(), before.end(), id) == before.end()) return id;
    }
    return 0;
}

int mixerVolume(float volume) {
    // Adding 0.5 rounds to the nearest step of 0 to 128: 0.7 gives 89.6 and becomes 90, not 89.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// pan -1 is all left, 1 all right, 0 both at full strength.
void applyPan(int channel, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the side panned away from is lowered: pan 0.5 gives left 127 and right 255.
    auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
    auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(channel, left, right);  // 255/255 removes the effect
}

}  // namespace

AudioDevice* AudioDevice::getInstance() {
    static AudioDevice instance;
    return &instance;
}

AudioDevice::AudioDevice() {
    // 0 can mean "no voice" because ids start at 1.
    for (auto& v : channelVoice_) v = 0;
}

AudioDevice::~AudioDevice() {
    close();
}

void AudioDevice::reportOnce(Problem kind, const std::string& what) {
    if (!reported_.insert(kind).second) return;
    std::fprintf(stderr, "audio: %s; carrying on without it\n", what.c_str());
}

void AudioDevice::reportFile(const std::string& file, const std::string& what) {
    if (!reportedFiles_.insert(file).second) return;
    std::fprintf(stderr, "audio: %s; carrying on without it\n", what.c_str());
}

void AudioDevice::setHeld(bool held) {
    held_ = held;
    // While closed only the wish is stored; ensureOpen applies it when the device opens.
    if (output_ != 0) SDL_PauseAudioDevice(output_, held ? 1 : 0);
}

void AudioDevice::setEnabled(bool enabled) {
    if (!enabled) close();
    enabled_ = enabled;
}

bool AudioDevice::ensureOpen() {
    if (open_) return true;
    // A failed opening is remembered, so later sounds do not try the hardware again until close()
    // clears the flag.
    if (openFailed_ || !enabled_) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            openFailed_ = true;
            reportOnce(Problem::Device, std::string("no audio device (") + SDL_GetError() + ")");
            return false;
        }
        // Only a subsystem started here is shut down in close(); one that was already running is
        // left to whoever started it.
        ownsSdlAudio_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Has to be taken before Mix_OpenAudio, since the new device is found by comparing the two
    // lists.
    const std::vector<SDL_AudioDeviceID> before = openDevices();
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        openFailed_ = true;
        reportOnce(Problem::Device,
                   std::string("cannot open the audio device (") + Mix_GetError() + ")");
        return false;
    }
    output_ = newlyOpened(before);
    // Mix_OpenAudio sets the device running, so a hold has to be applied again after it.
    if (held_) SDL_PauseAudioDevice(output_, 1);
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(&AudioDevice::onChannelFinished);
    open_ = true;
    listenForFrames();
    return true;
}

void AudioDevice::listenForFrames() {
    // The listener is added once and survives close(), so reopening must not add a second one;
    // while closed it finds an empty queue.
    if (listening_) return;
    listening_ = true;
    Director::getInstance()->addFrameListener(this, [this](float) { deliverFinished(); });
}

void AudioDevice::close() {
    if (open_) {
        voices_.clear();  // first, so the halts below report nothing
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        releaseMusic();
        for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
        chunks_.clear();
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Outside the block above because the subsystem may have been started although opening the
    // mixer then failed.
    if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSdlAudio_ = false;
    open_ = false;
    output_ = 0;
    openFailed_ = false;
    undecodable_.clear();
    reported_.clear();
    reportedFiles_.clear();
    for (auto& v : channelVoice_) v = 0;
    // Locked only now: halting a channel runs the finished hook on this thread, and the hook takes
    // the same mutex. The ids those halts queued are dropped here.
    std::lock_guard<std::mutex> lock(finishedMutex_);
    finished_.clear();
}

std::string AudioDevice::resolve(const std::string& path) {
    if (!path.empty() && path.front() == '/') {
        return FileUtils::getInstance()->isFileExist(path) ? path : "";
    }
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Mix_Chunk* AudioDevice::chunk(const std::string& path) {
    if (!ensureOpen()) return nullptr;
    std::string resolved = resolve(path);
    if (resolved.empty()) {
        reportFile(path, "cannot find sound file " + path);
        return nullptr;
    }
    // Keyed by the resolved path, so different names for one file share a chunk. The pointer holds
    // until uncacheChunk or close frees it.
    if (auto it = chunks_.find(resolved); it != chunks_.end()) return it->second;
    if (undecodable_.count(resolved)) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(resolved.c_str());
    if (!c) {
        undecodable_.insert(resolved);
        reportFile(resolved, "cannot decode sound file " + resolved + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    chunks_[resolved] = c;
    return c;
}

bool AudioDevice::isChunkCached(const std::string& path) {
    return chunks_.count(resolve(path)) > 0;
}

void AudioDevice::uncacheChunk(const std::string& path) {
    auto it = chunks_.find(resolve(path));
    if (it == chunks_.end()) return;
    // Voices still using the chunk have to go before it is freed, or the mixer would read released
    // memory. Their handlers do not run.
    for (auto v = voices_.begin(); v != voices_.end();) {
        if (Mix_GetChunk(v->second.channel) == it->second) {
            int channel = v->second.channel;
            v = voices_.erase(v);
            Mix_HaltChannel(channel);
        } else {
            ++v;
        }
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

Mix_Music* AudioDevice::music(const std::string& path) {
    if (!ensureOpen()) return nullptr;
    std::string resolved = resolve(path);
    if (resolved.empty()) {
        reportFile(path, "cannot find sound file " + path);
        return nullptr;
    }
    // Asking for the loaded file again returns the same stream without interrupting it; another
    // file stops and frees the old one before loading, even if the new one then fails.
    if (music_ && musicPath_ == resolved) return music_;
    releaseMusic();
    music_ = Mix_LoadMUS(resolved.c_str());
    if (!music_) {
        reportFile(resolved, "cannot decode sound file " + resolved + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    musicPath_ = resolved;
    return music_;
}

void AudioDevice::releaseMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

int AudioDevice::freeChannel() const {
    // Free: the mixer has finished with it and its end has been recorded.
    for (int c = 0; c < kChannels; ++c) {
        if (channelVoice_[c].load() == 0 && !Mix_Playing(c)) return c;
    }
    return -1;
}

int AudioDevice::startVoice(Mix_Chunk* chunk, int loops, float volume, float pan, Owner owner,
                            FinishHandler onFinish) {
    if (!chunk || !ensureOpen()) return -1;
    int channel = freeChannel();
    if (channel < 0) {
        reportOnce(Problem::NoChannel, "all sound channels are busy; a sound was dropped");
        return -1;
    }
    // The channel learns its voice before the sound starts, so even a sound
    // that ends at once reports the right voice.
    int id = nextVoiceId_++;
    channelVoice_[channel] = id;
    Mix_Volume(channel, mixerVolume(volume));
    applyPan(channel, pan);
    if (Mix_PlayChannel(channel, chunk, loops) != channel) {
        // Nothing started, so no end will be reported; the channel has to be given back here or it
        // would stay busy.
        channelVoice_[channel] = 0;
        reportOnce(Problem::Undecodable,
                   std::string("cannot play a sound (") + Mix_GetError() + ")");
        return -1;
    }
    // Adding the voice after the start is early enough: an end reported meanwhile only waits in
    // the queue, which is drained on this thread.
    voices_[id] = Voice{channel, owner, false, std::move(onFinish)};
    return id;
}

void AudioDevice::stopVoice(int voiceId) {
    auto it = voices_.find(voiceId);
    if (it == voices_.end()) return;
    int channel = it->second.channel;
    // Erased before the halt, whose hook still queues the id; deliverFinished then finds no voice
    // and skips it.
    voices_.erase(it);
    Mix_HaltChannel(channel);
}

void AudioDevice::pauseVoice(int voiceId) {
    auto it = voices_.find(voiceId);
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    // A paused channel still counts as playing for Mix_Playing, so freeChannel will not give it
    // away.
    Mix_Pause(it->second.channel);
}

void AudioDevice::resumeVoice(int voiceId) {
    auto it = voices_.find(voiceId);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    Mix_Resume(it->second.channel);
}

void AudioDevice::setVoiceVolume(int voiceId, float volume) {
    auto it = voices_.find(voiceId);
    if (it != voices_.end()) Mix_Volume(it->second.channel, mixerVolume(volume));
}

bool AudioDevice::isVoicePaused(int voiceId) const {
    auto it = voices_.find(voiceId);
    return it != voices_.end() && it->second.paused;
}

// Returns a copy, so callers can stop voices while looping over it. The map is ordered by id,
// which gives oldest first.
std::vector<int> AudioDevice::voicesOf(Owner owner) const {
    std::vector<int> ids;
    for (const auto& [id, voice] : voices_) {
        if (voice.owner == owner) ids.push_back(id);
    }
    return ids;
}

void AudioDevice::onChannelFinished(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    AudioDevice* self = getInstance();
    // Takes the id and clears the channel in one atomic step, so one end is queued once. SDL_mixer
    // forbids calling its functions from this hook, so the rest is left to deliverFinished.
    int voice = self->channelVoice_[channel].exchange(0);
    if (voice == 0) return;
    std::lock_guard<std::mutex> lock(self->finishedMutex_);
    self->finished_.push_back(voice);
}

void AudioDevice::deliverFinished() {
    std::vector<int> ended;
    {
        std::lock_guard<std::mutex> lock(finishedMutex_);
        // Swapping keeps the lock short and leaves it free while handlers run; a handler that
        // stops a sound makes the hook take it again.
        ended.swap(finished_);
    }
    for (int id : ended) {
        auto it = voices_.find(id);
        if (it == voices_.end()) continue;  // stopped meanwhile: no callback
        // Moved out and erased before the call, so the handler already sees the voice as gone and
        // can start or stop others.
        FinishHandler handler = std::move(it->second.onFinish);
        voices_.erase(it);
        if (handler) handler(id);
    }
}

}  // namespace eng

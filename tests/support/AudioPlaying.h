#pragma once
// AudioPlaying: lets the audio device play in real time while it lives.
//
// The harness holds the device (TestMain), so no sound ends on its own
// between two checks however slowly a test runs. A test about sounds ending
// makes one of these, then steps frames until the end has been reported
// (stepUntil), and the device is held again when it goes out of scope.
//
//   testsupport::AudioPlaying playing;
//   ASSERT_TRUE(testsupport::stepUntil([&] { return ended; }));

#include "engine/platform/AudioDevice.h"

namespace testsupport {

class AudioPlaying {
public:
    AudioPlaying() : wasHeld_(device()->isHeld()) { device()->setHeld(false); }
    ~AudioPlaying() { device()->setHeld(wasHeld_); }
    AudioPlaying(const AudioPlaying&) = delete;
    AudioPlaying& operator=(const AudioPlaying&) = delete;

private:
    static eng::AudioDevice* device() { return eng::AudioDevice::getInstance(); }
    bool wasHeld_;
};

}  // namespace testsupport

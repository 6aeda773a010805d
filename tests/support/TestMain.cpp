// The entry point of every test binary. It gives each test the environment
// the build knows (asset tree, test data, a font, Java classes, dummy SDL
// drivers) unless the caller already set it, so a test binary behaves the
// same under ctest, run by hand, or in a debugger.
//
// It also holds the audio device: SDL's dummy driver plays in real time, so
// on a slow or loaded machine a short sound could end between two checks.
// Held, no sound and no music moves or ends on its own; the tests about
// sounds ending let it play for a while (testsupport::AudioPlaying).

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/AudioDevice.h"

namespace {

void setDefault(const char* name, const char* value) {
    setenv(name, value, /*overwrite=*/0);
}

}  // namespace

int main(int argc, char** argv) {
    setDefault("CRYPTAL_TEST_DATA", CRYPTAL_TEST_DATA_DIR);
    setDefault("CRYPTAL_TEST_FONT", CRYPTAL_TEST_FONT_FILE);
    setDefault("CRYPTAL_ASSET_DIR", CRYPTAL_TEST_ASSET_DIR);
    setDefault("CRYPTAL_JAVA_CLASSES", CRYPTAL_TEST_JAVA_CLASSES);
    setDefault("SDL_AUDIODRIVER", "dummy");
    setDefault("SDL_VIDEODRIVER", "dummy");
    eng::AudioDevice::getInstance()->setHeld(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once
// The built program (desktop/cryptal) that the end-to-end tests start. The
// test binaries that run it depend on it and name it in CRYPTAL_PROGRAM;
// elsewhere this is a bare name, and a test checking that the file exists
// says what is missing.

#include <string>

namespace testsupport {

// Frames enough for a headless start to get past the loading scene, in a
// country without consent (it hands over by 6 s), and open the progress.
constexpr const char* kFramesPastTheLoadingScene = "420";

inline std::string programPath() {
#ifdef CRYPTAL_PROGRAM
    return CRYPTAL_PROGRAM;
#else
    return "cryptal";
#endif
}

}  // namespace testsupport

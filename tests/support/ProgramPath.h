#pragma once
// The built program (desktop/cryptal) that the end-to-end tests start. The
// test binaries that run it depend on it and name it in CRYPTAL_PROGRAM;
// elsewhere this is a bare name, and a test checking that the file exists
// says what is missing.

#include <string>

namespace testsupport {

inline std::string programPath() {
#ifdef CRYPTAL_PROGRAM
    return CRYPTAL_PROGRAM;
#else
    return "cryptal";
#endif
}

}  // namespace testsupport

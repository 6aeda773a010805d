#pragma once
// TempDir: the tests' name for the engine's scratch directory, a fresh
// folder under the system's temporary directory removed with everything in
// it when the object goes. path() ends in '/' like the writable path.

#include "engine/platform/TemporaryDirectory.h"

namespace testsupport {

using TempDir = eng::TemporaryDirectory;

}  // namespace testsupport

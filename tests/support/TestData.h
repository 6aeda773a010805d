#pragma once
// Where the tests find what they read but do not make: the corpora copied
// into tests/data/ and a system font. Both come from the environment, which
// the test main defaults to what the build found, so a run by hand can point
// them elsewhere.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// tests/data/ ($CRYPTAL_TEST_DATA): PngSuite in png/, JSONTestSuite in json/.
std::filesystem::path testDataDir();

// JSONTestSuite's 318 parsing files (json/*.json), sorted by name.
std::vector<std::filesystem::path> jsonSuiteFiles();

// A whole file's bytes; empty when it cannot be read.
std::string readBytes(const std::filesystem::path& path);

// The width and height in a PNG file's header; {0, 0} when it is not a PNG.
std::pair<int, int> pngSize(const std::filesystem::path& path);

// A plain TrueType face for text tests ($CRYPTAL_TEST_FONT, Noto Sans Regular).
std::string testFontPath();

}  // namespace testsupport

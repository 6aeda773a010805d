// The built program (CRYPTAL_PROGRAM) behaves as a program on a Linux
// desktop is expected to: --version in the GNU form, a start without its
// asset tree that names every place it looked and fails, and a fatal signal
// told in one line that says where the progress is.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ProgramPath.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Standard output of a command line, through a pipe.
std::string standardOutput(const std::string& command) {
    // A pipe that cannot be opened gives an empty string, so the caller's check on the text fails
    // and no separate error path is needed.
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    // Appending by count keeps whatever bytes arrive, zero bytes included; the loop ends when a
    // read returns 0, at the end of the output.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// $CRYPTAL_ASSET_DIR, which the test binaries set for every child, set to a
// value (or unset) while the object lives.
class AssetDirVariable {
public:
    // A null value means unset for the lifetime of the object, which is not the same as setting an
    // empty string.
    explicit AssetDirVariable(const char* value) {
        // The old value is copied into a string before the environment changes, because setenv and
        // unsetenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(kName)) saved_ = old;
        value ? setenv(kName, value, 1) : unsetenv(kName);
    }
    // Puts back exactly what was there: a variable that was unset becomes unset again and does not
    // stay behind as an empty one.
    ~AssetDirVariable() { saved_ ? setenv(kName, saved_->c_str(), 1) : unsetenv(kName); }
    // A copy would restore the variable a second time, at the end of its own life, so copying is
    // ruled out.
    AssetDirVariable(const AssetDirVariable&) = delete;
    AssetDirVariable& operator=(const AssetDirVariable&) = delete;

private:
    static constexpr const char* kName = "CRYPTAL_ASSET_DIR";
    // Empty when the variable was not set at construction.
    std::optional<std::string> saved_;
};

using ProgramConventionsTest = testsupport::ProgramFixture;

TEST_F(ProgramConventionsTest, VersionIsInTheGnuForm) {
    const std::string out = standardOutput("'" + testsupport::programPath() + "' --version");
    // A search, not a full match: whatever follows "License MIT" is free to change, while the
    // version must be three numbers with dots, as in "cryptal 1.2.3", and end its line.
    EXPECT_TRUE(std::regex_search(out, std::regex("^cryptal [0-9]+\\.[0-9]+\\.[0-9]+\n"
                                                  "Copyright \\(C\\) [0-9]{4} Brovik\n"
                                                  "License MIT")))
        << "help2man and packagers read the first lines: " << out;
}

// --- no asset tree ------------------------------------------------------------------------

struct MissingAssets {
    // Becomes the suffix of the test name, so it may hold only characters that GoogleTest accepts
    // there.
    const char* name;
    bool option;    // --asset-dir names a missing folder
    bool variable;  // $CRYPTAL_ASSET_DIR does
};

class MissingAssetsTest : public ProgramConventionsTest,
                          public ::testing::WithParamInterface<MissingAssets> {};

TEST_P(MissingAssetsTest, NamesEveryPlaceLookedAndFails) {
    // Nothing creates this folder; its path only has to turn up in the message.
    const std::string missing = dir_.file("no-such-assets");
    // Alone in a folder, the program finds no tree from its own place.
    const std::string program = dir_.file("cryptal");
    fs::copy_file(testsupport::programPath(), program);
    // Stays alive until the test returns, so the child started below inherits the change. The null
    // case matters as much as the other: without it the child would get the folder set by the test
    // binary and find its assets.
    const AssetDirVariable variable(GetParam().variable ? missing.c_str() : nullptr);
    // Five frames bound the run, so a program that did find assets would end with the wrong status
    // and not run on.
    std::vector<std::string> argv{program, "--headless", "--frames", "5", "--data-dir", data()};
    if (GetParam().option) argv.insert(argv.end(), {"--asset-dir", missing});
    std::string err;
    EXPECT_EQ(testsupport::ChildProcess::runToEnd(argv, errors(), err), 1) << err;

    std::vector<std::string> places;
    // A folder named by the option or the variable is the one place expected in the message. With
    // neither, three are expected: the one beside the program and the two default places, which
    // are matched by their descriptions because their paths depend on the build.
    if (GetParam().option || GetParam().variable) {
        places = {missing};
    } else {
        // For a copy at /tmp/x/cryptal this gives /tmp/x/assets.
        const fs::path here = fs::path(program).parent_path();
        places = {(here / "assets").string(), "installed with the program",
                  "built with the program"};
    }
    for (const std::string& place : places) {
        EXPECT_NE(err.find(place), std::string::npos) << place << " is not named in: " << err;
    }
    EXPECT_NE(err.find("--asset-dir DIR"), std::string::npos) << "says how to mend it: " << err;
    // The absence of the progress file shows that the failure came before the game opened its
    // store.
    EXPECT_FALSE(fs::exists(data() + "/GameData.sqlite")) << "nothing started";
}

INSTANTIATE_TEST_SUITE_P(Places, MissingAssetsTest,
                         ::testing::Values(MissingAssets{"NoneGiven", false, false},
                                           MissingAssets{"Option", true, false},
                                           MissingAssets{"Variable", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- fatal signals -------------------------------------------------------------------------

class FatalSignalTest : public ProgramConventionsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FatalSignalTest, IsToldInOneLineWithWhereTheProgressIs) {
    // No --frames is given, so the run is still going when the signal is sent.
    testsupport::ChildProcess game({testsupport::programPath(), "--headless", "--autoplay",
                                    "--country", "US", "--data-dir", data()},
                                   errors());
    // Polls for at most 2000 times 10 ms, about 20 s, and goes on as soon as the file exists. A
    // signal sent earlier could arrive before there is any progress to tell about.
    for (int i = 0; i < 2000 && !fs::exists(data() + "/GameData.sqlite"); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(fs::exists(data() + "/GameData.sqlite")) << testsupport::readBytes(errors());
    game.signal(GetParam());
    const std::optional<int> status = game.wait(30s);
    ASSERT_TRUE(status.has_value()) << "the program went on after the fault";
    // Death by a signal is expected as 128 plus its number: 139 for SIGSEGV (11) and 134 for
    // SIGABRT (6).
    EXPECT_EQ(*status, 128 + GetParam()) << "it still dies of the signal, for a debugger";

    const std::string err = testsupport::readBytes(errors());
    const std::string name = GetParam() == SIGSEGV ? "SIGSEGV" : "SIGABRT";
    const size_t line = err.find("stopped by " + name);
    ASSERT_NE(line, std::string::npos) << err;
    // Cuts from the match to the end of its line. Without a newline, find returns npos and the
    // length is still larger than what remains, so substr takes the rest of the text.
    const std::string told = err.substr(line, err.find('\n', line) - line);
    // The path is normalized before the comparison, so a "." or a doubled slash in data() does not
    // make the check fail.
    EXPECT_NE(told.find(fs::path(data()).lexically_normal().string()), std::string::npos)
        << "names the progress folder: " << told;
    // Counts only from the message on: one newline means that the message is a single line with no
    // further line after it. Output from before the signal is not counted.
    EXPECT_EQ(std::count(err.begin() + long(line), err.end(), '\n'), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalTest, ::testing::Values(SIGSEGV, SIGABRT),
                         [](const auto& info) {
                             return std::string(info.param == SIGSEGV ? "Segv" : "Abort");
                         });

}  // namespace

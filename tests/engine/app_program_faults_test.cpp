// The built program (CRYPTAL_PROGRAM) as a hostile or unlucky user meets it:
// every option given a bad value, SIGTERM and Ctrl-C during a run, a second
// game on the same data directory, outputs aimed at the game's own files and
// a screenshot that cannot be written. Each case ends with one clear message
// and a known exit status, and never costs a file the game keeps.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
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

// The program started with its arguments.
class Child : public testsupport::ChildProcess {
public:
    // The argument list is built by a static function because it is needed to construct the base,
    // before this object exists.
    Child(const std::vector<std::string>& arguments, const std::string& errorFile,
          Limits limits = {})
        : ChildProcess(withProgram(arguments), errorFile, limits) {}

    // Puts the program's path first, as argv[0]. It is public so that run() can build the same
    // list without making a Child.
    static std::vector<std::string> withProgram(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{testsupport::programPath()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return argv;
    }
};

class ProgramFaultTest : public testsupport::ProgramFixture {
protected:
    // Runs to the end; the exit status, and standard error in `err`.
    int run(const std::vector<std::string>& arguments, std::string& err,
            Child::Limits limits = {}) {
        // Overwrites the file errors() with each run, or reads it back through `err`; a test that
        // has another child running gives that one a file of its own.
        return Child::runToEnd(Child::withProgram(arguments), errors(), err, limits);
    }
    // Waits until a started game has made its progress file.
    bool waitForProgress() const {
        // Gives up after about 20 s (2000 times 10 ms).
        for (int i = 0; i < 2000 && !fs::exists(data() + "/GameData.sqlite"); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        // The file appears while the game is still starting, so a short pause lets it get further
        // before the test acts on it. The result is read again afterwards, so a timeout still
        // returns false.
        std::this_thread::sleep_for(300ms);
        return fs::exists(data() + "/GameData.sqlite");
    }
};

// --- stopping -----------------------------------------------------------------------------

class StopSignalTest : public ProgramFaultTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignalTest, EndsAHeadlessRunCleanly) {
    const std::string shot = dir_.file("shot.png");
    // Without --frames the run has no end of its own; the signal is what ends it, and the
    // screenshot must still be written on the way out.
    Child game(
        {"--headless", "--autoplay", "--country", "US", "--data-dir", data(), "--screenshot", shot},
        errors());
    ASSERT_TRUE(waitForProgress());
    game.signal(GetParam());
    const std::optional<int> status = game.wait(30s);
    ASSERT_TRUE(status.has_value()) << "the run went on after the signal";
    EXPECT_EQ(*status, 0) << testsupport::readBytes(errors());
    // A PNG file starts with the byte 0x89 and then the letters "PNG", hence the offset of 1.
    EXPECT_EQ(testsupport::readBytes(shot).substr(1, 3), "PNG")
        << "the run finished as after --frames";
    EXPECT_NE(testsupport::readBytes(errors()).find("Stopped by"), std::string::npos)
        << testsupport::readBytes(errors());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "Interrupt");
                         });

// --- the data directory --------------------------------------------------------------------

TEST_F(ProgramFaultTest, ASecondGameOnTheSameDataDirectoryIsRefused) {
    // Its standard error goes to first.txt because the runs below use errors() while this game is
    // alive. With no --frames it holds the data directory until it is signalled.
    Child first({"--headless", "--country", "US", "--data-dir", data()}, dir_.file("first.txt"));
    ASSERT_TRUE(waitForProgress());
    std::string err;
    // Status 1, not 2: the command line is right, but the run cannot go on.
    EXPECT_EQ(run({"--headless", "--frames", "5", "--data-dir", data()}, err), 1);
    EXPECT_NE(err.find("is in use by another instance"), std::string::npos) << err;
    first.signal(SIGTERM);
    // The third run may start only after this wait, since the first game holds the directory until
    // it has ended. A wait that times out gives an empty optional, which does not equal 0 and so
    // stops the test.
    ASSERT_EQ(first.wait(30s), 0);
    EXPECT_EQ(run({"--headless", "--frames", "5", "--data-dir", data()}, err), 0)
        << "the lock goes with the game that held it: " << err;
}

TEST_F(ProgramFaultTest, OutputsNeverReplaceTheGamesOwnFiles) {
    std::string err;
    // The run has to get past the loading scene so that the progress file is there to be
    // protected.
    ASSERT_EQ(run({"--headless", "--frames", testsupport::kFramesPastTheLoadingScene, "--country",
                   "US", "--data-dir", data()},
                  err),
              0)
        << err;
    // A clean exit folds the store's log into the file and removes it.
    EXPECT_FALSE(fs::exists(data() + "/GameData.sqlite-wal"));
    EXPECT_FALSE(fs::exists(data() + "/GameData.sqlite-shm"));
    // Taken after the clean exit and before the refused runs, so that any change to the bytes
    // below comes from one of those.
    const std::string progress = testsupport::readBytes(data() + "/GameData.sqlite");
    // "./settings.txt" names the same file by another spelling, which a plain comparison of paths
    // would miss. The -wal and -shm files do not exist at this point, as checked above, so they
    // have to be recognized by name and not by looking at the disk.
    for (const auto& [option, file] : std::vector<std::pair<std::string, std::string>>{
             {"--screenshot", "GameData.sqlite"},
             {"--dump-scene", "settings.txt"},
             {"--screenshot", "./settings.txt"},
             {"--screenshot", "GameData.sqlite-wal"},
             {"--dump-scene", "GameData.sqlite-shm"}}) {
        EXPECT_EQ(
            run({"--headless", "--frames", "5", "--data-dir", data(), option, data() + "/" + file},
                err),
            2)
            << option << " " << file;
        EXPECT_NE(err.find("choose another file"), std::string::npos) << err;
    }
    EXPECT_EQ(testsupport::readBytes(data() + "/GameData.sqlite"), progress);
    EXPECT_FALSE(testsupport::readBytes(data() + "/settings.txt").empty());
}

// An output aimed at something that is not a regular file (a FIFO, a
// device, a folder, a link) or an input script that is not one is refused
// before anything runs, and the thing is left as it was.
TEST_F(ProgramFaultTest, OutputsAndInputsThatAreNotFilesAreRefusedBeforeAnythingRuns) {
    const std::string fifo = dir_.file("fifo");
    // Opening a FIFO waits for someone at the other end, and nobody is there: a program that
    // opened it without looking at its type first would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir_.file("folder");
    fs::create_directory(folder);
    const std::string link = dir_.file("link.png");
    // The link dangles on purpose. Writing through it would create nowhere.png, which the loop
    // checks for.
    fs::create_symlink(dir_.file("nowhere.png"), link);
    // A copy of /dev/full's node, where the test may make one.
    const std::string device = dir_.file("full");
    // Making a device node takes privileges that a test run often lacks; a failure here only drops
    // the device from the cases.
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    std::vector<std::pair<std::string, std::string>> cases = {
        {"--screenshot", fifo}, {"--dump-scene", folder}, {"--export-progress", folder},
        {"--screenshot", link}, {"--input", fifo},
    };
    if (haveDevice) cases.push_back({"--dump-scene", device});
    for (const auto& [option, target] : cases) {
        SCOPED_TRACE(option + " " + target);
        // symlink_status looks at the link itself; status would follow it and report a missing
        // file.
        const fs::file_type before = fs::symlink_status(target).type();
        std::string err;
        EXPECT_EQ(run({"--headless", "--frames", "5", "--data-dir", data(), option, target}, err),
                  2)
            << err;
        // One newline stands for one message: a second line of explanation would fail here.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(target), std::string::npos) << err;
        // An output put in place by a rename would turn the FIFO, link or device into a regular
        // file.
        EXPECT_EQ(fs::symlink_status(target).type(), before) << "left as it was";
        EXPECT_FALSE(fs::exists(data() + "/GameData.sqlite")) << "nothing started";
        EXPECT_FALSE(fs::exists(dir_.file("nowhere.png")));
    }
}

// A screenshot that cannot be written (here a disk that fills) keeps the
// picture that was at its path and leaves no temporary file.
TEST_F(ProgramFaultTest, AFailedScreenshotKeepsTheFileThatWasThere) {
    std::string err;
    // The same arguments succeed without a screenshot and without a limit, so the failure below
    // does not come from the data directory or the setup.
    ASSERT_EQ(run({"--headless", "--frames", "5", "--data-dir", data()}, err), 0) << err;
    const std::string shot = dir_.file("shot.png");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the program starts.
    std::ofstream(shot) << "the picture of yesterday";
    // The 65536 goes to the first field of Limits and makes the screenshot fail partway. The
    // expected status is 1 because the command line itself is right.
    EXPECT_EQ(run({"--headless", "--frames", "5", "--data-dir", data(), "--screenshot", shot}, err,
                  {64 * 1024}),
              1)
        << err;
    EXPECT_EQ(testsupport::readBytes(shot), "the picture of yesterday");
    // Looks through the folder of the screenshot, where a temporary file left beside it would be.
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
            << entry.path();
    }
}

// --- bad command lines ---------------------------------------------------------------------

struct BadCommandLine {
    // Free text for people; caseName() turns it into the name of the test.
    std::string name;
    std::vector<std::string> arguments;
};

// Every option of --help, each with every kind of bad value that applies to it.
std::vector<BadCommandLine> badLines() {
    // The table serves two tests: each row becomes a case of BadCommandLineTest, and the usage
    // test compares its options with those in --help. A new option in the usage therefore needs a
    // row here.
    std::vector<BadCommandLine> lines;
    const auto add = [&](const std::string& name, std::vector<std::string> arguments) {
        lines.push_back({name, std::move(arguments)});
    };
    const std::vector<std::string> numbers = {"--frames", "--seed"};
    for (const std::string& option : numbers) {
        add(option + " missing", {option});
        // The next option must not be swallowed as the value of this one.
        add(option + " before an option", {option, "--headless"});
        add(option + " negative", {option, "-5"});
        // Larger than 2^64 (18446744073709551616), so it overflows even a 64-bit parse.
        add(option + " huge", {option, "99999999999999999999"});
        // A parser that stops at the first non-digit would take this for 12.
        add(option + " not a number", {option, "12abc"});
        // An explicit empty value after the equals sign is a different path from no value at all.
        add(option + " empty", {option + "="});
    }
    add("--frames zero", {"--frames", "0"});
    // 2147483648 is 2^31, one more than a 32-bit int can hold.
    add("--frames past int", {"--frames", "2147483648"});
    // 4294967296 is 2^32; cut to 32 bits it would pass as seed 0.
    add("--seed past 32 bits", {"--seed", "4294967296"});
    for (const std::string option : {"--simulate", "--jobs"}) {
        // The rows for --jobs start with a valid --simulate 2, so that the bad value is the only
        // mistake in the line. For --simulate itself the base is empty.
        const std::vector<std::string> base = option == std::string("--jobs")
                                                  ? std::vector<std::string>{"--simulate", "2"}
                                                  : std::vector<std::string>{};
        // Puts the base in front: the zero row of --jobs becomes --simulate 2 --jobs 0.
        const auto with = [&](std::vector<std::string> tail) {
            std::vector<std::string> all = base;
            all.insert(all.end(), tail.begin(), tail.end());
            return all;
        };
        add(option + " missing", with({option}));
        add(option + " negative", with({option, "-3"}));
        add(option + " huge", with({option, "99999999999999999999"}));
        add(option + " not a number", with({option, "all"}));
        add(option + " zero", with({option, "0"}));
    }
    add("--simulate too many runs", {"--simulate", "1000001"});
    add("--jobs too many", {"--simulate", "2", "--jobs", "257"});
    for (const std::string option :
         {"--data-dir", "--asset-dir", "--screenshot", "--dump-scene", "--input", "--out",
          "--export-progress", "--import-progress", "--from-progress"}) {
        add(option + " missing", {option});
        add(option + " empty", {option + "="});
        add(option + " before an option", {option, "--headless"});
    }
    // A valid simulation with a seed, so that the rows built on it fail for their --shard or --set
    // alone.
    const std::vector<std::string> simulation = {"--simulate", "4", "--seed", "1"};
    const auto simulating = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = simulation;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    add("--shard missing", simulating({"--shard"}));
    add("--shard not a fraction", simulating({"--shard", "2"}));
    add("--shard zero", simulating({"--shard", "0/4"}));
    add("--shard past its count", simulating({"--shard", "5/4"}));
    add("--shard of none", simulating({"--shard", "1/0"}));
    add("--shard negative", simulating({"--shard", "-1/4"}));
    add("--shard huge", simulating({"--shard", "1/99999999999999999999"}));
    // Written out without simulating(), which would add the seed whose absence is the point.
    add("--shard without a seed", {"--simulate", "4", "--shard", "1/2"});
    add("--set missing", simulating({"--set"}));
    add("--set without a value", simulating({"--set", "armor"}));
    add("--set unknown key", simulating({"--set", "armour=20"}));
    // The key holds a terminal sequence that clears the screen. A message that repeated it raw
    // would act on the terminal, which the test for these rows checks.
    add("--set binary key", simulating({"--set", "\x1b[2J=1"}));
    add("--set not a number", simulating({"--set", "armor=strong"}));
    add("--set below the range", simulating({"--set", "armor=0"}));
    // 2^32 again: cut to 32 bits it would become 0.
    add("--set past 32 bits", simulating({"--set", "jewel1=4294967296"}));
    add("--input a folder", {"--input", "/"});
    add("--input missing file", {"--input", "/nonexistent/input.txt"});
    // Reading this device never reaches an end, so a program that first loaded the whole script
    // would not come back.
    add("--input endless", {"--input", "/dev/zero"});
    add("--services missing", {"--services"});
    add("--services not an address", {"--services", "-1"});
    add("--services other scheme", {"--services", "ftp://127.0.0.1"});
    add("--services with a query", {"--services", "http://127.0.0.1/?a=1"});
    add("--country missing", {"--country"});
    add("--country negative", {"--country", "-1"});
    add("--country three letters", {"--country", "FRA"});
    add("--country digits", {"--country", "12"});
    add("--ad-tracking missing", {"--ad-tracking"});
    add("--ad-tracking other word", {"--ad-tracking", "maybe"});
    // These options take no value, and one given with an equals sign must be refused, not ignored:
    // --help=1 is a mistake and does not print the usage.
    for (const std::string flag :
         {"--help", "--version", "--headless", "--autoplay", "--career", "--demo"}) {
        add(flag + " with a value", {flag + "=1"});
    }
    add("unknown option", {"--turbo"});
    add("binary option", {"--\x1b[2J\x07"});
    return lines;
}

// Drops everything but letters and digits and capitalizes what follows a gap: "--frames not a
// number" becomes "FramesNotANumber". Test names must be unique, so two rows may not differ in
// punctuation or spacing alone.
std::string caseName(const std::string& text) {
    std::string name;
    bool upper = true;
    for (char c : text) {
        // The cast is needed because isalnum and toupper are undefined for negative char values
        // other than EOF.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

TEST_F(ProgramFaultTest, EveryOptionOfTheUsageHasBadValuesTried) {
    std::string err;
    // This first run checks the exit status, which the pipe below does not look at.
    Child help({"--help"}, errors());
    ASSERT_EQ(help.wait(), 0);
    // --help writes to standard output; read it through a pipe instead.
    FILE* pipe = popen(("'" + testsupport::programPath() + "' --help").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string usage;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) usage.append(buffer, n);
    pclose(pipe);
    std::set<std::string> tried;
    for (const BadCommandLine& line : badLines()) {
        for (const std::string& a : line.arguments) {
            // Only arguments that begin with two dashes count, so values such as "-5" are left
            // out. The part from "=" on is cut: "--frames=" counts as "--frames", and without "="
            // find returns npos and the whole argument is kept.
            if (a.rfind("--", 0) == 0) tried.insert(a.substr(0, a.find('=')));
        }
    }
    // The match stops at the first character that is neither a lower-case letter nor a dash, so
    // "--asset-dir DIR" in the usage gives "--asset-dir".
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(tried.count(it->str()) > 0) << it->str() << " has no bad values in the table";
    }
}

class BadCommandLineTest : public ProgramFaultTest,
                           public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(BadCommandLineTest, EndsWithOneMessageAndExitStatusTwo) {
    // The data directory goes first so that a row such as "--frames missing" keeps its option at
    // the very end, with nothing after it to be taken as its value.
    std::vector<std::string> arguments = {"--data-dir", data()};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::string err;
    EXPECT_EQ(run(arguments, err), 2) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Both bytes occur in rows of the table, so this shows that the message does not repeat them
    // raw.
    EXPECT_TRUE(std::none_of(err.begin(), err.end(), [](char c) {
        return c == '\x1b' || c == '\x07';
    })) << "control bytes reach the terminal escaped";
    EXPECT_FALSE(fs::exists(data() + "/GameData.sqlite")) << "nothing started";
}

INSTANTIATE_TEST_SUITE_P(Table, BadCommandLineTest, ::testing::ValuesIn(badLines()),
                         [](const auto& info) { return caseName(info.param.name); });

}  // namespace

// The built program end to end (CRYPTAL_PROGRAM, the built desktop/cryptal): a
// headless run writes its screenshot and scene dump; mistakes on the command
// line or in the input script end it with exit code 2.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramFixture.h"
#include "tests/support/ProgramPath.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

// Makes one shell word of a path with spaces or other special characters. The text itself must not
// hold a single quote, which would end the quoting early.
std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

struct Outcome {
    // Stays -1 when the program could not be started through the pipe or did not end by a normal
    // exit, so it matches none of the expected statuses.
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// `environment`: "NAME=value ..." for the program (through env(1)).
Outcome runProgram(const std::string& arguments, const std::string& environment = "") {
    Outcome outcome;
    // The arguments go to the shell as they are, so callers quote their own paths. With no
    // environment given, env simply runs the program, and 2>&1 brings both streams into the one
    // pipe.
    std::string command =
        "env " + environment + " " + quoted(testsupport::programPath()) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
    // pclose waits for the command to end and returns a wait status, not an exit code: an exit
    // with 2 arrives as 512 on Linux, and WEXITSTATUS takes the 2 out of it.
    int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class ProgramTest : public testsupport::ProgramFixture {
protected:
    // Already quoted for the shell, ready to be joined into a command line.
    std::string dataDir() const { return "--data-dir " + quoted(data()); }
};

TEST_F(ProgramTest, AHeadlessRunWritesItsScreenshotAndSceneDump) {
    const std::string shot = dir_.file("shot.png");
    const std::string dump = dir_.file("scene.json");
    Outcome run = runProgram("--headless --frames 30 --seed 5 " + dataDir() + " --screenshot " +
                             quoted(shot) + " --dump-scene " + quoted(dump));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::string png = testsupport::readBytes(shot);
    // The signature of a PNG file is 8 bytes, so a picture must be longer than that. Stopping here
    // also keeps the substr below in range.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    std::string json = testsupport::readBytes(dump);
    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap, so a deeply nested scene does not use up
    // the call stack. The length is passed along, so the text need not end in a zero byte.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    ASSERT_FALSE(doc.HasParseError()) << json;
    // Looking up a member is only allowed on an object, so the test has to stop here for anything
    // else.
    ASSERT_TRUE(doc.IsObject());
    EXPECT_STREQ(doc["type"].GetString(), "Scene");
    ASSERT_TRUE(doc["children"].IsArray());
    EXPECT_GT(doc["children"].Size(), 0u) << "the first scene shows something";
}

TEST_F(ProgramTest, HelpListsTheOptions) {
    Outcome run = runProgram("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--dump-scene"), std::string::npos) << run.output;
}

// Without --data-dir the progress goes to the per-user data folder.
TEST_F(ProgramTest, AnEmptyXdgDataHomeCountsAsUnset) {
    const std::string home = dir_.file("home");
    // "XDG_DATA_HOME=" sets the variable to an empty string and does not remove it. HOME points
    // into the test's folder, so the run stays away from the real home; the folder is not made
    // beforehand, so the program has to make the whole chain.
    Outcome run = runProgram("--headless --frames 2", "XDG_DATA_HOME= HOME=" + quoted(home));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/brovik/cryptal"))
        << "the progress belongs under ~/.local/share, not under /brovik at the root";
}

TEST_F(ProgramTest, ADataFolderThatCannotBeMadeIsAClearError) {
    // Folders cannot be made under /proc, not even by root, so this fails whoever runs the test.
    // The expected status is 1, since no argument is wrong.
    Outcome run = runProgram("--headless --frames 2", "XDG_DATA_HOME=/proc/no-such-folder");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot make the data folder"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("/proc/no-such-folder"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, TheDemoPlaysInATemporaryFolder) {
    const std::string home = dir_.file("home");
    const std::string shot = dir_.file("demo.png");
    // No --data-dir is given, so a demo that used the normal place would leave its folder under
    // this HOME, where the last check looks for it.
    Outcome run = runProgram("--demo --frames 120 --screenshot " + quoted(shot),
                             "XDG_DATA_HOME= HOME=" + quoted(home));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(testsupport::readBytes(shot).size(), 8u);
    EXPECT_FALSE(std::filesystem::exists(home + "/.local/share/brovik/cryptal"))
        << "the demo must not touch the player's progress";
}

TEST_F(ProgramTest, ProgressExportsAndImportsAndAForeignFileIsRefused) {
    // Past the loading scene (a country without consent: by 6 s), the progress is open.
    ASSERT_EQ(runProgram("--headless --frames 420 --country US " + dataDir()).exitCode, 0);
    const std::string save = dir_.file("my.save");
    // runProgram returns only when the game has ended, so the data directory is free again when
    // the export opens it.
    Outcome exported = runProgram(dataDir() + " --export-progress " + quoted(save));
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    // This folder does not exist yet: the import has to make it along with its progress file.
    const std::string other = "--data-dir " + quoted(dir_.file("other"));
    Outcome imported = runProgram(other + " --import-progress " + quoted(save));
    EXPECT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_TRUE(std::ifstream(dir_.file("other/GameData.sqlite")).good());

    std::ofstream(dir_.file("notes.txt")) << "not a save";
    // Aimed at the folder that already holds the imported progress, so there is something that the
    // refused import could have harmed.
    Outcome refused = runProgram(other + " --import-progress " + quoted(dir_.file("notes.txt")));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("Nothing was changed"), std::string::npos) << refused.output;
}

struct MistakeCase {
    // Used as the suffix of the test name.
    const char* name;
    const char* arguments;  // {script} stands for an input file with a bad line 3
    // A piece of the message that points at the mistake, such as the bad value or the line number.
    const char* messagePart;
};

class ProgramMistakes : public ProgramTest, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(ProgramMistakes, EndWithExitCodeTwoAndAMessage) {
    const std::string script = dir_.file("input.txt");
    std::ofstream(script) << "0.1 down 0 10 10\n0.2 up 0 10 10\n0.3 press 0\n";
    std::string arguments = GetParam().arguments;
    if (size_t at = arguments.find("{script}"); at != std::string::npos) {
        // 8 is the length of "{script}".
        arguments.replace(at, 8, quoted(script));
    }
    // The case's arguments come last, so "--frames lots" follows a valid --frames 5 and must still
    // be refused.
    Outcome run = runProgram("--headless --frames 5 " + dataDir() + " " + arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().messagePart), std::string::npos) << run.output;
}

// The address with a query is in single quotes because "?" is a wildcard to the shell; the shell
// removes them, so the expected message has the bare address.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramMistakes,
    ::testing::Values(
        MistakeCase{"UnknownOption", "--turbo", "--turbo"},
        MistakeCase{"BadFrameCount", "--frames lots", "lots"},
        MistakeCase{"BadInputLine", "--input {script}", "line 3:"},
        MistakeCase{"MissingInputFile", "--input /nonexistent/in.txt", "/nonexistent/in.txt"},
        MistakeCase{"ServicesNotAnAddress", "--services ftp://host", "ftp://host"},
        MistakeCase{"ServicesWithAQuery", "--services 'http://host?cc=FR'", "http://host?cc=FR"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Parsing of --input scripts: every event form, comments and blank lines,
// time order, the frame an event is due on, and errors that name the line.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/InputScript.h"
#include "tests/support/TempDir.h"

namespace {

using eng::InputEvent;
using eng::InputScript;
using eng::KeyCode;

// Checks how script text becomes a list of timed input events and how a game loop takes them out
// again. InputScript::parse() returns either a script or an error text; load() does the same for a
// file and puts the path in front of the error. Events are sorted by time but remember the line
// they came from, and takeDue() hands out those whose time has come and drops them from the
// script. The error table covers both malformed words and sequences that make no sense for a
// finger, such as a lift without a touch.
TEST(InputScriptParse, ReadsEveryEventKind) {
    auto r = InputScript::parse(
        "# a tap and a swipe\n"
        "0.5 down 0 621 400\n"
        "\n"
        "  0.6\tmove 0 700.5 -3   # may leave the screen\n"
        "0.7 up 0 700 400\r\n"
        "1 key back\n"
        "1.25 down 3 0 2208");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& e = r.script.events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, InputEvent::Kind::Down);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].touchId, 0);
    EXPECT_FLOAT_EQ(e[0].point.x, 621.0f);
    EXPECT_FLOAT_EQ(e[0].point.y, 400.0f);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].kind, InputEvent::Kind::Move);
    EXPECT_FLOAT_EQ(e[1].point.x, 700.5f);
    // A coordinate outside the design area is kept as written, neither clamped nor refused.
    EXPECT_FLOAT_EQ(e[1].point.y, -3.0f);
    EXPECT_EQ(e[2].kind, InputEvent::Kind::Up) << "a CRLF line end is just a line end";
    EXPECT_EQ(e[3].kind, InputEvent::Kind::Key);
    EXPECT_EQ(e[3].key, KeyCode::BACK);
    EXPECT_EQ(e[4].touchId, 3);
}

TEST(InputScriptParse, OrdersByTimeKeepingTheFileOrderOfEqualTimes) {
    auto r = InputScript::parse("2 key right\n1 key left\n1 key up\n");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& e = r.script.events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].line, 3);
    EXPECT_EQ(e[2].line, 1);
}

TEST(InputScriptParse, KnowsTheDocumentedKeyNames) {
    for (const char* name : {"back", "left", "right", "up", "down", "1", "2", "3", "a", "w", "s",
                             "d", "space", "enter"}) {
        KeyCode key{};
        EXPECT_TRUE(InputScript::keyForName(name, key)) << name;
    }
    KeyCode key{};
    ASSERT_TRUE(InputScript::keyForName("back", key));
    EXPECT_EQ(static_cast<int>(key), 6) << "the back key is code 6";
}

TEST(InputScriptTake, FiresEachEventOnTheFirstFrameAtOrAfterItsTime) {
    auto r = InputScript::parse("0 key a\n0.5 down 0 1 1\n0.5 up 0 1 1\n1 key d\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // A copy to play from, since taking events uses the script up.
    InputScript script = r.script;
    constexpr double dt = 1.0 / 60.0;
    int frameOfDown = -1;
    int frameOfLast = -1;
    for (int frame = 0; frame < 120 && !script.finished(); ++frame) {
        // takeDue() is given the time since the start, not a step. Multiplying the frame number by
        // dt also keeps rounding errors from adding up over the frames.
        for (const InputEvent& e : script.takeDue(frame * dt)) {
            if (e.kind == InputEvent::Kind::Down) frameOfDown = frame;
            frameOfLast = frame;
        }
    }
    EXPECT_EQ(frameOfDown, 30) << "30 frames of 1/60 s are 0.5 s, despite rounding";
    EXPECT_EQ(frameOfLast, 60);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.takeDue(100.0).empty()) << "an event is handed out once";
}

struct BadLine {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique and made of letters and digits.
    const char* name;
    const char* text;
    int line;
    const char* messagePart;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLine) {
    const BadLine& c = GetParam();
    auto r = InputScript::parse(c.text);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << r.error;
    EXPECT_TRUE(r.script.events().empty()) << "a bad script plays nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(BadLine{"UnknownEvent", "0 tap 0 1 1", 1, "tap"},
                      BadLine{"UnknownKey", "# keys\n1 key escape2", 2, "escape2"},
                      BadLine{"BadTime", "0 key a\nsoon key a", 2, "soon"},
                      BadLine{"NegativeTime", "-1 key a", 1, "-1"},
                      BadLine{"TimeOnly", "\n\n3.0", 3, "SECONDS"},
                      BadLine{"MissingCoordinate", "1 down 0 5", 1, "ID X Y"},
                      BadLine{"ExtraWord", "1 up 0 5 5 5", 1, "ID X Y"},
                      BadLine{"BadTouchId", "1 move x 5 5", 1, "x"},
                      BadLine{"NegativeTouchId", "1 move -2 5 5", 1, "-2"},
                      BadLine{"BadCoordinate", "1 down 0 5 five", 1, "five"},
                      BadLine{"KeyWithoutName", "1 key", 1, "NAME"},
                      BadLine{"KeyWithTwoNames", "1 key a b", 1, "NAME"},
                      BadLine{"NotANumberTime", "nan key a", 1, "nan"},
                      BadLine{"InfiniteCoordinate", "0 key a\n1 down 0 inf 5", 2, "inf"},
                      BadLine{"HugeTouchId", "1 down 99999999999 5 5", 1, "99999999999"},
                      BadLine{"CoordinatePastFloat", "1 down 0 1e39 5", 1, "1e39"},
                      BadLine{"BinaryWordIsEscaped", "0 key a\n1 \x1b[2J\x07\xff 0 1 1", 2,
                              "\"\\x1b[2J\\x07\\xff\""},
                      BadLine{"HugeLineIsCut",
                              "1 key a\n2 keyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"
                              "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"
                              "yyyyyyyyyyyyyyyyyyyyy",
                              2, "yyy...\""},
                      BadLine{"MoveBeforeDown", "1 move 0 5 5\n2 down 0 5 5", 1,
                              "finger 0 moves without touching"},
                      BadLine{"UpBeforeDownInTime", "2 down 1 5 5\n1 up 1 5 5", 2,
                              "finger 1 lifts without touching"},
                      BadLine{"DownTwice", "1 down 2 5 5\n2 down 2 5 5\n3 up 2 5 5", 2,
                              "finger 2 is already down"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScriptLoad, ErrorsNameTheFile) {
    const testsupport::TempDir scratch;
    const std::string path = scratch.file("bad-script.txt");
    {
        // The inner block closes the stream, so the text is on disk before load() reads it.
        std::ofstream out(path);
        out << "0 key back\n0.1 jump\n";
    }
    auto r = InputScript::load(path);
    std::remove(path.c_str());
    ASSERT_FALSE(r.ok());
    // rfind with position 0 can match only at the start, so this demands that the message begins
    // with the path.
    EXPECT_EQ(r.error.rfind(path + ": line 2:", 0), 0u) << r.error;

    // The file was removed just above, so the same path now stands for a missing file.
    auto missing = InputScript::load(path);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find(path), std::string::npos) << missing.error;

    auto folder = InputScript::load(scratch.path());
    ASSERT_FALSE(folder.ok()) << "a folder is not an empty script";
    EXPECT_NE(folder.error.find("is a folder"), std::string::npos) << folder.error;

    // This device never reaches an end, so it has to be refused by its kind and not by reading
    // until the size limit.
    auto endless = InputScript::load("/dev/zero");
    ASSERT_FALSE(endless.ok());
    EXPECT_NE(endless.error.find("not a regular file"), std::string::npos) << endless.error;

    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a load() that simply opened the path would hang the test.
    const std::string fifo = scratch.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto waiting = InputScript::load(fifo);  // returns: no writer is waited for
    ASSERT_FALSE(waiting.ok());
    EXPECT_NE(waiting.error.find(fifo + ": it is not a regular file"), std::string::npos)
        << waiting.error;

    std::ofstream(path).close();
    // 16 << 20 is 16777216 bytes, so the file is exactly one byte over the limit. Resizing an
    // empty file saves writing the content out.
    std::filesystem::resize_file(path, (16u << 20) + 1);
    auto huge = InputScript::load(path);
    std::remove(path.c_str());
    ASSERT_FALSE(huge.ok());
    EXPECT_NE(huge.error.find("longer than 16 MB"), std::string::npos) << huge.error;
}

}  // namespace

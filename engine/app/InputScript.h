#pragma once
// InputScript: a script of timed input for tests and tools (--input FILE).
// One event a line, '#' starts a comment:
//
//   0.5  down 0 621 400     # finger 0 touches (621, 400), design points, y up
//   0.6  move 0 700 400
//   0.7  up   0 700 400
//   2.0  key back           # press and release of a key
//
// Times count from the start of the program; the runner fires each event on
// the first frame whose time is at least the event's. The runner owns the
// script for the run and takes the due events frame by frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"

namespace eng {

struct InputEvent {
    enum class Kind { Down, Move, Up, Key };

    double time = 0.0;  // seconds since the start
    Kind kind = Kind::Down;
    int touchId = 0;
    Vec2 point;     // design points, y up (touches)
    KeyCode key{};  // (keys)
    int line = 0;   // where it came from
};

class InputScript {
public:
    struct ParseResult;

    static ParseResult parse(std::string_view text);
    // Reads and parses a file; errors name the file and the line.
    static ParseResult load(const std::string& path);
    // The key a script name stands for ("back", "left", "1", "space" ...).
    static bool keyForName(std::string_view name, KeyCode& key);

    // In time order (events of equal time keep the file's order).
    const std::vector<InputEvent>& events() const { return events_; }
    // Hands out, in order, the events not yet taken whose time is <= now.
    std::vector<InputEvent> takeDue(double now);
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

struct InputScript::ParseResult {
    InputScript script;
    std::string error;  // "line N: what is wrong" (prefixed by the file in load())
    bool ok() const { return error.empty(); }
};

}  // namespace eng

/*
 * Turns the text of an input script into a time-ordered list of events and hands them out as the
 * clock passes them. load() reads a file within a size limit and gives its text to parse(), which
 * cuts it into lines, converts each one, sorts the events by time and then checks the touches in
 * that order. Errors travel as strings, an empty one meaning success; the first error ends the
 * parse and leaves a script without events. takeDue() moves a cursor over the sorted list, so an
 * event is handed out once.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/base/Printable.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// A frame lands on an event time up to rounding: 30 frames of 1/60 s are 0.5 s.
constexpr double kTimeEpsilon = 1e-9;
// A script of an hour of busy input is a few megabytes.
constexpr size_t kMaxScriptBytes = size_t(16) << 20;

// The words are views into the caller's text, not copies, so they are valid only as long as that
// text is.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing blanks bring i to the end with no word after them; the test keeps that empty
        // word out of the list.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be used up: for "12x" from_chars reads 12 and stops at the x, so the pointer
// check refuses it. `out` may already hold the 12 by then, so callers use it only on true.
template <typename T>
bool parseWord(std::string_view word, T& out) {
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size();
}

// from_chars also accepts "inf" and "nan", which are no place on the screen.
bool parseFinite(std::string_view word, float& out) {
    return parseWord(word, out) && std::isfinite(out);
}

bool kindForName(std::string_view name, InputEvent::Kind& kind) {
    if (name == "down")
        kind = InputEvent::Kind::Down;
    else if (name == "move")
        kind = InputEvent::Kind::Move;
    else if (name == "up")
        kind = InputEvent::Kind::Up;
    else if (name == "key")
        kind = InputEvent::Kind::Key;
    else
        return false;
    return true;
}

// Fills the touch fields from "ID X Y"; returns an error or "".
std::string parseTouch(const std::vector<std::string_view>& w, InputEvent& event) {
    // parseLine() has made sure of at least two words, so w[1] can be quoted here. The five are
    // time, event, id, x and y.
    if (w.size() != 5) return "a touch is \"SECONDS " + printable(w[1]) + " ID X Y\"";
    if (!parseWord(w[2], event.touchId) || event.touchId < 0) {
        return "bad touch id \"" + printable(w[2]) + "\"";
    }
    if (!parseFinite(w[3], event.point.x) || !parseFinite(w[4], event.point.y)) {
        return "bad point \"" + printable(w[3]) + " " + printable(w[4]) + "\"";
    }
    return {};
}

// Parses one line without its comment; returns an error or "" (blank: no event).
std::string parseLine(std::string_view text, InputEvent& event, bool& hasEvent) {
    std::vector<std::string_view> w = splitWords(text);
    hasEvent = !w.empty();
    if (!hasEvent) return {};
    if (w.size() < 2) return "expected \"SECONDS EVENT ...\"";
    if (!parseWord(w[0], event.time) || !std::isfinite(event.time) || event.time < 0.0) {
        return "bad time \"" + printable(w[0]) + "\" (seconds, 0 or more)";
    }
    if (!kindForName(w[1], event.kind)) {
        return "unknown event \"" + printable(w[1]) + "\" (down, move, up or key)";
    }
    // Down, move and up share one form; past this line the event is a key, with its name in w[2].
    if (event.kind != InputEvent::Kind::Key) return parseTouch(w, event);
    if (w.size() != 3) return "a key is \"SECONDS key NAME\"";
    if (!InputScript::keyForName(w[2], event.key)) {
        return "unknown key \"" + printable(w[2]) + "\"";
    }
    return {};
}

// In time order, a finger must touch before it moves or lifts, and lift
// before it touches again; "" or the error of the first event that does not.
std::string checkFingers(const std::vector<InputEvent>& events, int& line) {
    // The ids of the fingers touching at this point of the walk. One still in the set at the end
    // is no error: a script may stop with a finger down.
    std::set<int> down;
    for (const InputEvent& e : events) {
        // Set before the checks, so that on an error the caller has the line of the offending
        // event, which after sorting need not be near the end of the file.
        line = e.line;
        const std::string finger = "finger " + std::to_string(e.touchId);
        switch (e.kind) {
            case InputEvent::Kind::Down:
                if (!down.insert(e.touchId).second) return finger + " is already down";
                break;
            case InputEvent::Kind::Move:
                if (down.count(e.touchId) == 0) return finger + " moves without touching first";
                break;
            case InputEvent::Kind::Up:
                if (down.erase(e.touchId) == 0) return finger + " lifts without touching first";
                break;
            case InputEvent::Kind::Key:
                break;
        }
    }
    return {};
}

}  // namespace

InputScript::ParseResult InputScript::parse(std::string_view text) {
    ParseResult result;
    int lineNumber = 0;
    size_t pos = 0;
    // With `<=`, text ending in a newline gets one more, empty line, which yields no event: for
    // "a\n" pos becomes 2, equal to the size. A last line without a newline sets pos to size + 1
    // and ends the loop.
    while (pos <= text.size() && result.ok()) {
        // find() gives npos, the largest size_t, when there is no newline left, and min() turns
        // that into the end of the text.
        size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        line = line.substr(0, std::min(line.find('#'), line.size()));
        InputEvent event;
        event.line = lineNumber;
        bool hasEvent = false;
        std::string error = parseLine(line, event, hasEvent);
        if (!error.empty()) {
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
        } else if (hasEvent) {
            result.script.events_.push_back(event);
        }
    }
    // The sort must be stable: a down and an up of one finger at the same time stay in written
    // order and pass checkFingers().
    std::stable_sort(result.script.events_.begin(), result.script.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    // Lines may be written in any order of time, so the fingers can be checked only after the
    // sort.
    if (result.ok()) {
        int line = 0;
        const std::string error = checkFingers(result.script.events_, line);
        if (!error.empty()) result.error = "line " + std::to_string(line) + ": " + error;
    }
    if (!result.ok()) result.script.events_.clear();
    return result;
}

// Only a regular file is read: a FIFO would wait in open for a writer, and
// a device (/dev/zero) never ends.
InputScript::ParseResult InputScript::load(const std::string& path) {
    using Status = FileUtils::FileRead::Status;
    const FileUtils::FileRead read =
        FileUtils::getInstance()->readRegularFile(path, kMaxScriptBytes);
    if (!read.ok()) {
        ParseResult result;
        if (read.status == Status::TooLarge) {
            result.error = path + ": longer than " + std::to_string(kMaxScriptBytes >> 20) +
                           " MB, not an input script";
        } else if (read.status == Status::NotAFile) {
            result.error = path + ": " + read.reason + ", not an input script";
        } else {
            result.error = path + ": cannot open the input script (" + read.reason + ")";
        }
        return result;
    }
    ParseResult result = parse(read.text);
    if (!result.ok()) result.error = path + ": " + result.error;
    return result;
}

std::vector<InputEvent> InputScript::takeDue(double now) {
    std::vector<InputEvent> due;
    // An event that a long frame skipped past is still handed out, late. With events at 0.5, 0.6
    // and 2.0, a call at 0.7 returns the first two and leaves next_ at 2.
    while (next_ < events_.size() && events_[next_].time <= now + kTimeEpsilon) {
        due.push_back(events_[next_++]);
    }
    return due;
}

}  // namespace eng

namespace eng {

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// "up" and "down" are arrows here and touches in kindForName(); the word's position in the line
// tells them apart, as in "0.5 key up".
constexpr NamedKey kNamedKeys[] = {
    {"back", KeyCode::BACK},           {"escape", KeyCode::ESCAPE},
    {"backspace", KeyCode::BACKSPACE}, {"tab", KeyCode::TAB},
    {"enter", KeyCode::ENTER},         {"space", KeyCode::SPACE},
    {"left", KeyCode::LEFT_ARROW},     {"right", KeyCode::RIGHT_ARROW},
    {"up", KeyCode::UP_ARROW},         {"down", KeyCode::DOWN_ARROW},
    {"menu", KeyCode::MENU},           {"pause", KeyCode::PAUSE},
    {"pageup", KeyCode::PAGE_UP},      {"pagedown", KeyCode::PAGE_DOWN},
    {"home", KeyCode::HOME},           {"end", KeyCode::END},
    {"backtab", KeyCode::BACK_TAB},
};

}  // namespace

// Names are matched exactly, so "A" and "Back" are refused, and `key` is left untouched on false.
bool InputScript::keyForName(std::string_view name, KeyCode& key) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) {
            key = named.key;
            return true;
        }
    }
    if (name.size() != 1) return false;
    const char c = name[0];
    if (c >= '0' && c <= '9') {
        // Counts on KeyCode numbering its digits in a row from KEY_0: '7' gives KEY_0 + 7. The
        // letters below need the same from A.
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (c - '0'));
        return true;
    }
    if (c >= 'a' && c <= 'z') {
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        return true;
    }
    return false;
}

}  // namespace eng

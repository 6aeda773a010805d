/*
 * Turns the command line into an options record or a single error message. A cursor walks the
 * arguments once; each name is matched against lookup functions that return a pointer to the field
 * it fills, and the value is checked before it is written there. An empty message means success
 * throughout, so helpers return "" to let the loop go on and the first non-empty message ends it.
 * Rules between options are tested only after the last argument, which lets options come in any
 * order.
 */
#include "engine/app/AppOptions.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "engine/base/Printable.h"

namespace eng {

namespace {

// Whole-string decimal parse; false on trailing characters or overflow.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    // from_chars skips no leading spaces and accepts no plus sign, so " 5" and "+5" fail; a minus
    // sign is accepted only for signed types. For "12x" it stores 12 and stops at the x, so out
    // may have changed although the result is false: use it only after true.
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads the value of "--name VALUE" or "--name=VALUE", advancing i past it.
class ArgumentCursor {
public:
    // Keeps a reference, not a copy, so the vector must outlive the cursor and stay unchanged
    // while it is read.
    explicit ArgumentCursor(const std::vector<std::string>& args) : args_(args) {}

    bool done() const { return index_ >= args_.size(); }
    // Splits the next argument into its option name and an inline "=value".
    void next() {
        // Needs done() to be false, since the index is not checked here.
        const std::string& arg = args_[index_++];
        // The first '=' splits, so later ones stay in the value: "--set=armor=20" gives the name
        // "--set" and the value "armor=20".
        size_t eq = arg.find('=');
        // Only arguments that begin with "--" are split. "-h=1" stays whole as a name and so
        // matches no option.
        hasInline_ = arg.rfind("--", 0) == 0 && eq != std::string::npos;
        name_ = hasInline_ ? arg.substr(0, eq) : arg;
        inline_ = hasInline_ ? arg.substr(eq + 1) : std::string();
    }
    const std::string& name() const { return name_; }
    bool hasInlineValue() const { return hasInline_; }
    // False when no value follows: the end of the line, or the next option
    // (a forgotten value must not swallow the option after it).
    bool takeValue(std::string& value) {
        // An inline value is taken as it is, even when it is empty or begins with "--".
        // "--out=--x" is thus the way to pass such a value, and "--out=" yields "", which the
        // caller has to judge.
        if (hasInline_) {
            value = inline_;
            return true;
        }
        // Only a double dash marks the next option. "-5" is therefore taken as a value, and the
        // number check then refuses it with a message that quotes it.
        if (done() || args_[index_].rfind("--", 0) == 0) return false;
        value = args_[index_++];
        return true;
    }

private:
    const std::vector<std::string>& args_;
    size_t index_ = 0;
    std::string name_;
    std::string inline_;
    bool hasInline_ = false;
};

// Maps a name to the field it fills, or null when it is not a plain text option. Both takesValue()
// and applyValue() ask here, so a new text option needs just one more line in this function.
std::string* stringTarget(AppOptions& o, const std::string& name) {
    if (name == "--data-dir") return &o.dataDir;
    if (name == "--asset-dir") return &o.assetDir;
    if (name == "--screenshot") return &o.screenshotPath;
    if (name == "--dump-scene") return &o.dumpScenePath;
    if (name == "--input") return &o.inputPath;
    if (name == "--export-progress") return &o.exportProgressPath;
    if (name == "--import-progress") return &o.importProgressPath;
    if (name == "--services") return &o.servicesUrl;
    if (name == "--out") return &o.outDir;
    if (name == "--from-progress") return &o.fromProgressPath;
    return nullptr;
}

// Options that take a whole number from 1 to a largest value.
struct CountOption {
    // Null when the name is not a count option; largest then means nothing.
    int* target;
    int largest;
};

// Past these a value is a slip of the keyboard, not a wish: a million
// simulated runs take hours, and more workers than this only thrash.
constexpr int kMostSimulatedRuns = 1000000;
constexpr int kMostJobs = 256;

// The smallest accepted count is 1 for each of these, which keeps a field's default of 0 free to
// mean "not given".
CountOption countTarget(AppOptions& o, const std::string& name) {
    if (name == "--frames") return {&o.frames, std::numeric_limits<int>::max()};
    if (name == "--simulate") return {&o.simulateRuns, kMostSimulatedRuns};
    if (name == "--jobs") return {&o.jobs, kMostJobs};
    return {nullptr, 0};
}

// A flag can only be switched on: giving it twice changes nothing, and no spelling here switches
// it off.
bool* flagTarget(AppOptions& o, const std::string& name) {
    if (name == "--help" || name == "-h") return &o.help;
    if (name == "--version") return &o.version;
    if (name == "--headless") return &o.headless;
    if (name == "--autoplay") return &o.autoplay;
    if (name == "--career") return &o.career;
    if (name == "--demo") return &o.demo;
    return nullptr;
}

// "K/N" with 1 <= K <= N <= the most runs.
std::string applyShard(AppOptions& o, const std::string& value) {
    // "3/8" splits into index 3 and count 8. A second slash is caught by the number parser:
    // "3/8/2" leaves "8/2", which has trailing characters.
    const size_t slash = value.find('/');
    int index = 0;
    int count = 0;
    // The missing slash has to be tested first, because the substr calls after it rely on a real
    // position. "0/8" and "9/8" parse well but fail the range tests.
    if (slash == std::string::npos || !parseNumber(value.substr(0, slash), index) ||
        !parseNumber(value.substr(slash + 1), count) || count < 1 || count > kMostSimulatedRuns ||
        index < 1 || index > count) {
        return "--shard needs K/N with 1 <= K <= N, such as 3/8, got \"" + printable(value) + "\"";
    }
    // Both fields are written only after every test has passed, so a refused value leaves them as
    // they were.
    o.shardIndex = index;
    o.shardCount = count;
    return {};
}

// Applies one option with a value; returns an error message or "".
std::string applyValue(AppOptions& o, const std::string& name, const std::string& value) {
    // Expects a name that takesValue() accepted. The branches return as soon as one matches, and
    // the last option is handled without a name test at the end.
    if (name == "--shard") return applyShard(o, value);
    if (name == "--set") {
        // Only the presence of '=' is checked; "armor=" and "=20" pass here as well.
        if (value.find('=') == std::string::npos) {
            return "--set needs KEY=VALUE, such as armor=20, got \"" + printable(value) + "\"";
        }
        // Repeats add up in the order given, while for the other options with a value the last one
        // wins.
        o.changes.push_back(value);
        return {};
    }
    if (std::string* target = stringTarget(o, name)) {
        // An empty text field stands for an option that was not given, as checkCombination() reads
        // it, so "--out=" must not pass as if it had set something.
        if (value.empty()) return name + " needs a non-empty value";
        *target = value;
        return {};
    }
    if (name == "--country") {
        std::string code = value;
        // The cast matters: toupper is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The length is tested before the two letters are read. "fr" has become "FR" by now and
        // passes; "F1" fails because a digit is not upper case.
        if (code.size() != 2 || !std::isupper(static_cast<unsigned char>(code[0])) ||
            !std::isupper(static_cast<unsigned char>(code[1]))) {
            return "--country needs a two-letter country code such as FR, got \"" +
                   printable(value) + "\"";
        }
        o.country = code;
        return {};
    }
    if (name == "--ad-tracking") {
        if (value != "on" && value != "off") {
            return "--ad-tracking needs on or off, got \"" + printable(value) + "\"";
        }
        // The field is an optional, so an explicit "off" stays distinct from an option never
        // given.
        o.adTracking = value == "on";
        return {};
    }
    // Parsing goes into a local number, so the field keeps its old value on an error. With "--jobs
    // 300", 300 exceeds 256 and the message names the range 1 to 256.
    if (const CountOption count = countTarget(o, name); count.target != nullptr) {
        int number = 0;
        if (!parseNumber(value, number) || number <= 0 || number > count.largest) {
            return name + " needs a whole number from 1 to " + std::to_string(count.largest) +
                   ", got \"" + printable(value) + "\"";
        }
        *count.target = number;
        return {};
    }
    // What is left is --seed. A name added to takesValue() without a branch above would land here
    // and be read as a seed. The unsigned 32-bit type sets the range: "-1" and "4294967296" both
    // fail to parse.
    uint32_t seed = 0;
    if (!parseNumber(value, seed)) {
        return "--seed needs a whole number from 0 to 4294967295, got \"" + printable(value) + "\"";
    }
    o.seed = seed;
    return {};
}

// Decides whether the parser may consume a value, so it has to agree with the branches of
// applyValue(). The lookups need a mutable record because they return pointers into it, but
// nothing is written here.
bool takesValue(AppOptions& o, const std::string& name) {
    return stringTarget(o, name) != nullptr || countTarget(o, name).target != nullptr ||
           name == "--seed" || name == "--country" || name == "--ad-tracking" ||
           name == "--shard" || name == "--set";
}

// Options that only mean something together; "" when they fit.
std::string checkCombination(const AppOptions& o) {
    // Zero means --simulate was not given, since the parser refuses 0 as a value. The options
    // tested below would then have no effect, so they are reported instead of ignored.
    if (o.simulateRuns == 0) {
        if (o.career) return "--career goes with --simulate RUNS";
        if (o.jobs > 0) return "--jobs goes with --simulate RUNS";
        if (!o.outDir.empty()) return "--out goes with --simulate RUNS";
        if (o.shardCount > 0) return "--shard goes with --simulate RUNS";
        if (!o.fromProgressPath.empty()) return "--from-progress goes with --simulate RUNS";
        if (!o.changes.empty()) return "--set goes with --simulate RUNS";
        return {};
    }
    if (o.shardCount > 0 && o.career) {
        return "--shard does not go with --career: a career's runs follow one another";
    }
    // Tests whether a seed was given, not its value: --seed 0 is accepted.
    if (o.shardCount > 0 && !o.seed) {
        return "--shard needs --seed N, so that every shard slices the same seeds";
    }
    if (!o.inputPath.empty() || !o.screenshotPath.empty() || !o.dumpScenePath.empty()) {
        return "--simulate plays by itself: --input, --screenshot and --dump-scene do not apply";
    }
    return {};
}

}  // namespace

// Starting at 1 skips the program name, and an argc of 0 or 1 gives an empty list, which parses to
// the defaults.
AppOptions::ParseResult AppOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

AppOptions::ParseResult AppOptions::parse(const std::vector<std::string>& arguments) {
    ParseResult result;
    // Recorded before parsing starts, so the list is complete even when an error ends the loop
    // early.
    result.options.arguments = arguments;
    ArgumentCursor cursor(arguments);
    // Stops at the first error. Fields set by earlier arguments stay in the result, so a caller
    // must check ok() before using the options.
    while (!cursor.done() && result.ok()) {
        cursor.next();
        // The reference stays good for the whole pass, because takeValue() moves the index but
        // leaves the name alone; only next() replaces it.
        const std::string& name = cursor.name();
        if (bool* flag = flagTarget(result.options, name)) {
            if (cursor.hasInlineValue()) {
                result.error = name + " takes no value";
            }
            *flag = true;
        } else if (takesValue(result.options, name)) {
            std::string value;
            // For "--jobs --career" the cursor finds no value and the error is "--jobs needs a
            // value"; --career is not swallowed.
            result.error = cursor.takeValue(value) ? applyValue(result.options, name, value)
                                                   : name + " needs a value";
        } else {
            // A bare word that follows no option needing a value ends up here too, as there are no
            // positional arguments.
            result.error = "unknown option \"" + printable(name) + "\" (see --help)";
        }
    }
    // Skipped after an error, so that the first message is not overwritten.
    if (result.ok()) result.error = checkCombination(result.options);
    return result;
}

// Only the program name is filled in; the rest is one literal. The limits 1000000 and 256 are
// spelled out in it, so changing kMostSimulatedRuns or kMostJobs means editing this text too,
// whereas the error messages follow by themselves.
std::string AppOptions::usage(const std::string& programName) {
    return "Usage: " + programName +
           " [options]\n"
           "\n"
           "Starts the game in a window (without a display: headless).\n"
           "\n"
           "Options:\n"
           "  --help             show this text and exit\n"
           "  --version          show the program's version and exit\n"
           "  --headless         no window and no sound card; the clock is simulated\n"
           "                     (every frame advances exactly 1/60 s, as fast as possible;\n"
           "                     while a web request is open, no faster than real time)\n"
           "  --frames N         stop after N frames\n"
           "  --data-dir DIR     writable directory (default: the per-user data directory)\n"
           "  --asset-dir DIR    where the game's pictures, sounds and fonts are\n"
           "                     (default: $CRYPTAL_ASSET_DIR, else the tree installed or\n"
           "                     built with the program)\n"
           "  --seed N           seed the shared random engine\n"
           "  --screenshot FILE  write a PNG of the last frame at exit\n"
           "  --dump-scene FILE  write the running scene at exit as one JSON tree\n"
           "  --input FILE       play a script of timed input, one event a line:\n"
           "                       SECONDS down|move|up ID X Y   (design points, y up)\n"
           "                       SECONDS key NAME              (back, left, 1, space ...)\n"
           "                     '#' starts a comment\n"
           "  --autoplay         let the game play itself (for demos)\n"
           "  --demo             a 30 s headless demo: the game plays itself in a temporary\n"
           "                     data folder, leaving your progress untouched (with\n"
           "                     --screenshot FILE for its last picture)\n"
           "  --services URL     base address of the game's web services (privacy policy\n"
           "                     and cross-promotion), e.g. http://127.0.0.1:8080\n"
           "  --country CC       the country the device reports (two letters, e.g. FR;\n"
           "                     default: from the locale)\n"
           "  --ad-tracking on|off  whether the device allows interest-based advertising\n"
           "                     (default: off; the in-game advertising settings switch it)\n"
           "\n"
           "Saves (run them while the game is closed):\n"
           "  --export-progress FILE  write the progress (the store and the settings) into\n"
           "                     FILE and exit\n"
           "  --import-progress FILE  check FILE and make it the progress, keeping the\n"
           "                     current one beside it as GameData.sqlite.bak and\n"
           "                     settings.txt.bak; a damaged or foreign file is refused\n"
           "                     (exit code 1) and nothing is changed\n"
           "\n"
           "Keys and game controllers (the mouse is the finger):\n"
           "  in a run           arrows or W A S D, the d-pad or the left stick steer;\n"
           "                     1 2 3 or X Y B fire STRAIGHT, SHIELD, SMASH; Start pauses\n"
           "  on the screens     arrows, Tab, Shift+Tab, the d-pad or the stick move the\n"
           "                     focus; Enter, Space, A or Start press the focused button\n"
           "  back key           Escape, Backspace or B (twice on the title quits)\n"
           "  window             F11 or Alt+Enter toggles fullscreen\n"
           "  options            O, or the gear on the title and the pause screen: volume,\n"
           "                     fullscreen, vertical sync, the run's keys\n"
           "  letters and digits go by their place on the keyboard (W A S D steer on\n"
           "  AZERTY and Dvorak too)\n"
           "\n"
           "Balancing simulator:\n"
           "  --simulate RUNS    play RUNS autoplay runs headless, each in a worker process\n"
           "                     on a temporary progress (the data directory is not used),\n"
           "                     run i with seed --seed + i; one CSV line a run on standard\n"
           "                     output, a progress bar and a summary on standard error;\n"
           "                     --frames N is then each run's frame budget (RUNS: 1 to\n"
           "                     1000000)\n"
           "  --career           with --simulate: the runs one after another on one\n"
           "                     progress; before each run the jewels buy the cheapest\n"
           "                     affordable upgrade, again and again (CSV: the levels too)\n"
           "  --jobs N           with --simulate: N worker processes at once, 1 to 256\n"
           "                     (default: one per core)\n"
           "  --out DIR          with --simulate: also write runs.csv and rows.png (a chart\n"
           "                     of the rows reached, or for a career of the rows by run)\n"
           "                     into DIR, with parameters.txt: the build, the options, the\n"
           "                     seeds and the frame budget\n"
           "  --shard K/N        with --simulate: only the K-th of N equal slices of the runs\n"
           "                     (needs --seed); the slices' CSVs, header once, make the\n"
           "                     whole simulation's\n"
           "  --from-progress FILE  with --simulate: every run (or the career) starts from\n"
           "                     this file of --export-progress, checked as an import is\n"
           "  --set KEY=VALUE    with --simulate: start with one stored value changed, by\n"
           "                     its store key or its name (armor=20, damage=10, jewel3=50;\n"
           "                     see simulator/README.md); repeatable\n";
}

}  // namespace eng

// The input-script parser (--input FILE) on any text: it either gives events
// in time order, each with a finite time of 0 or more and the line it came
// from, or one error that names a line and holds no raw control byte.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::text(data, size);
    eng::InputScript::ParseResult result = eng::InputScript::parse(input);
    if (!result.ok()) {
        fuzz::require(result.error.rfind("line ", 0) == 0, "an error names its line");
        for (unsigned char c : result.error) {
            fuzz::require(c >= 0x20 && c != 0x7f, "an error holds no raw control byte");
        }
        return 0;
    }
    const int lines = static_cast<int>(std::count(input.begin(), input.end(), '\n')) + 1;
    double last = 0.0;
    for (const eng::InputEvent& event : result.script.events()) {
        fuzz::require(std::isfinite(event.time) && event.time >= 0.0, "times are finite, >= 0");
        fuzz::require(event.time >= last, "events come in time order");
        fuzz::require(event.line >= 1 && event.line <= lines, "each event has its line");
        last = event.time;
    }
    // Taken in two frames, each event comes out once, the due ones first.
    const size_t early = result.script.takeDue(last / 2).size();
    const size_t late = result.script.takeDue(last).size();
    fuzz::require(early + late == result.script.events().size(), "every event is taken once");
    fuzz::require(result.script.finished(), "nothing is left after the last event's time");
    return 0;
}

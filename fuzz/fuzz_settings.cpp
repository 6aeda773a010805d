// The settings-file reader on any bytes: a complete file parses to values
// that are written back and read again unchanged; whatever is salvaged from
// a damaged file is a good file once written; neither ever fails.

#include <map>
#include <optional>
#include <string>

#include "engine/platform/Settings.h"
#include "fuzz/FuzzSupport.h"

using Values = std::map<std::string, std::string>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(fuzz::text(data, size));
    if (const std::optional<Values> parsed = eng::Settings::parse(input)) {
        const std::string written = eng::Settings::serialize(*parsed);
        fuzz::require(eng::Settings::parse(written) == parsed, "a parsed file reads back whole");
    }
    const Values salvaged = eng::Settings::salvage(input);
    const std::string kept = eng::Settings::serialize(salvaged);
    fuzz::require(eng::Settings::parse(kept) == salvaged, "what is salvaged is a good file");
    for (const auto& [key, value] : salvaged) {
        fuzz::require(!key.empty(), "a salvaged key is never empty");
        for (unsigned char c : key) fuzz::require(c >= 0x20 && c != 0x7f, "keys are printable");
    }
    return 0;
}

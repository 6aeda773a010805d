/*
 * Writes the settings of a simulation and the identity of its build as text, one line a setting in
 * a fixed order. Lists of words go through joined, which quotes each word where a shell would need
 * it, so the arguments can be pasted back into a command line. The build's identity comes from
 * macros fixed when the program is compiled.
 */
#include "simulator/ParametersFile.h"

#include "SimulatorBuild.h"

namespace {

// An argument as a shell reads it back: quoted when it holds anything but
// plain characters.
std::string shellWord(const std::string& word) {
    // An empty word is not plain: unquoted it would vanish from the command line, so it is written
    // as ''.
    const bool plain = !word.empty() && word.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789-_=./:,+@%") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
    // added and the quoting opened again: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    // shellWord never returns an empty text, so text is empty only before the first word and the
    // separator is left out only there.
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + shellWord(word);
    return text;
}

}  // namespace

std::string BuildIdentity::version() {
    return CRYPTAL_SIMULATOR_VERSION;
}

std::string BuildIdentity::commit() {
    return CRYPTAL_SIMULATOR_COMMIT;
}

std::string BuildIdentity::build() {
    return CRYPTAL_SIMULATOR_BUILD;
}

std::string SimulationParameters::toText() const {
    std::string text;
    auto line = [&text](const std::string& name, const std::string& value) {
        text += name + "=" + value + "\n";
    };
    line("program", "cryptal");
    line("version", BuildIdentity::version());
    line("commit", BuildIdentity::commit());
    line("build", BuildIdentity::build());
    line("arguments", joined(arguments));
    line("runs", std::to_string(runs));
    line("shard", std::to_string(shardIndex) + "/" + std::to_string(shardCount));
    line("runs_in_shard", std::to_string(runsInShard));
    // The range includes both ends: first seed 251 with 250 runs gives 251-500. An empty shard has
    // no last seed, and subtracting 1 from its 0 runs would wrap around, hence "none".
    line("seeds", runsInShard == 0 ? std::string("none")
                                   : std::to_string(firstSeed) + "-" +
                                         std::to_string(firstSeed + uint32_t(runsInShard - 1)));
    line("frame_budget", std::to_string(frameBudget));
    line("workers", std::to_string(workers));
    line("career", career ? "yes" : "no");
    line("from_progress", fromProgress.empty() ? std::string("none") : fromProgress);
    line("set", changes.empty() ? std::string("none") : joined(changes));
    return text;
}

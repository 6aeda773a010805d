#pragma once
// AppOptions: the command line of the game program. main() parses it once and
// hands it to the AppRunner, which keeps it for the whole run (or, with
// --simulate, to the simulator); the game reads the flags it cares about
// (--autoplay) through Application::getOptions().
//
//   auto parsed = eng::AppOptions::parse(argc, argv);
//   if (!parsed.ok()) { std::cerr << parsed.error << '\n'; return 2; }

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;
    bool demo = false;  // headless autoplay in a temporary data folder
    // Headless: while an HTTP request is open, a frame takes at least its
    // interval of real time, so answers come when they would in a window.
    // Off for runs that talk to no service (the demo and the simulator on
    // the built-in addresses).
    bool waitForOpenRequests = true;
    int frames = 0;  // stop after this many frames; 0 = no limit
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string assetDir;
    std::string screenshotPath;
    std::string dumpScenePath;
    std::string inputPath;
    // Instead of playing: the progress written to, or read from, one file.
    std::string exportProgressPath;
    std::string importProgressPath;
    // The desktop's stand-ins for the phone and its services.
    std::string servicesUrl;         // base address of both web services
    std::string country;             // two capital letters; empty = from the locale
    std::optional<bool> adTracking;  // interest-based advertising allowed on the device
    // The balancing simulator: --simulate RUNS [--career] [--jobs N] [--out DIR].
    int simulateRuns = 0;  // 0 = play normally
    bool career = false;
    int jobs = 0;  // worker processes at once; 0 = one per core
    std::string outDir;
    // --shard K/N: the K-th (from 1) of N equal slices of the runs; 0/0 = all.
    int shardIndex = 0;
    int shardCount = 0;
    std::string fromProgressPath;      // every run starts from this exported progress
    std::vector<std::string> changes;  // --set KEY=VALUE, in order; the simulator checks them
    // Every argument as given, for the simulator's record of how it was run.
    std::vector<std::string> arguments;

    struct ParseResult;

    // argv[0] is the program name and is skipped.
    static ParseResult parse(int argc, const char* const* argv);
    static ParseResult parse(const std::vector<std::string>& arguments);
    // The --help text.
    static std::string usage(const std::string& programName);
};

// Either options, or an error message for standard error (exit code 2).
struct AppOptions::ParseResult {
    AppOptions options;
    std::string error;
    bool ok() const { return error.empty(); }
};

}  // namespace eng

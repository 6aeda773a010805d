// The desktop program: parses the command line, prepares the writable and
// asset directories and the random engine, then runs the game's application
// object in a window (or headless) until it ends.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameApplication.h"
#include "bridge/desktop/DesktopDevice.h"
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "services/ServiceAddress.h"
#include "simulator/Simulation.h"

namespace {

std::string programName(const char* argv0) {
    return argv0 ? std::filesystem::path(argv0).filename().string() : "cryptal";
}

// The platform's per-user data directory ($XDG_DATA_HOME on Linux).
std::string defaultDataDir() {
    if (char* pref = SDL_GetPrefPath("brovik", "cryptal")) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/cryptal/";
    }
    return "cryptal-data/";
}

// The folder that holds the running executable.
std::filesystem::path executableDir(const char* argv0) {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir = base;
        SDL_free(base);
        return dir;
    }
    return argv0 ? std::filesystem::path(argv0).parent_path() : std::filesystem::path();
}

// --asset-dir, else $CRYPTAL_ASSET_DIR, else the tree found from the
// executable: where an installed program keeps it (CRYPTAL_INSTALLED_ASSETS,
// relative to the program's folder), where a build tree keeps it
// (CRYPTAL_BUILT_ASSETS, likewise), else ./assets beside the executable.
std::string assetDir(const eng::AppOptions& options, const char* argv0) {
    if (!options.assetDir.empty()) return options.assetDir;
    if (const char* env = std::getenv("CRYPTAL_ASSET_DIR"); env && *env) return env;
    const std::filesystem::path base = executableDir(argv0);
    for (const char* relative : {CRYPTAL_INSTALLED_ASSETS, CRYPTAL_BUILT_ASSETS}) {
        const std::filesystem::path candidate = (base / relative).lexically_normal();
        if (std::filesystem::is_directory(candidate)) return candidate.string();
    }
    return (base / "assets").string();
}

bool prepareFiles(const eng::AppOptions& options, const char* argv0) {
    auto* files = eng::FileUtils::getInstance();
    std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    if (!files->setWritablePath(dataDir)) {
        std::cerr << "cannot use \"" << dataDir << "\" as the data directory\n";
        return false;
    }
    std::string assets = assetDir(options, argv0);
    if (!std::filesystem::is_directory(assets)) {
        std::cerr << "asset directory \"" << assets << "\" not found: pictures and sounds"
                  << " will be missing\n";
    }
    files->addSearchPath(assets);
    return true;
}

// The web services' address and what the device stand-in reports.
bool applyDeviceOptions(const eng::AppOptions& options) {
    if (!ServiceAddress::setOverride(options.servicesUrl)) {
        std::cerr << "--services needs an http:// or https:// address without a query, got \""
                  << options.servicesUrl << "\"\n";
        return false;
    }
    DesktopDevice::setCountryCode(options.country);
    if (options.adTracking) DesktopDevice::setAdTrackingAllowed(*options.adTracking);
    return true;
}

// --simulate: before any engine object exists, since the simulator's workers
// are copies of this process. The data directory stays untouched.
int simulate(const eng::AppOptions& options, const char* argv0) {
    SimulationOptions simulation;
    simulation.runs = options.simulateRuns;
    simulation.career = options.career;
    simulation.seed = options.seed;
    simulation.workers = options.jobs;
    simulation.frameBudget = options.frames;
    simulation.outDir = options.outDir;
    simulation.assetDir = assetDir(options, argv0);
    return Simulation(simulation, std::cout, stderr).run();
}

}  // namespace

int main(int argc, char** argv) {
    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    eng::AppOptions::ParseResult parsed = eng::AppOptions::parse(argc, argv);
    if (!parsed.ok()) {
        std::cerr << programName(argv0) << ": " << parsed.error << '\n';
        return 2;
    }
    const eng::AppOptions& options = parsed.options;
    if (options.help) {
        std::cout << eng::AppOptions::usage(programName(argv0));
        return 0;
    }
    if (!applyDeviceOptions(options)) return 2;
    if (options.simulateRuns > 0) return simulate(options, argv0);
    if (!prepareFiles(options, argv0)) return 1;
    if (options.seed) eng::Random::getInstance()->seed(*options.seed);

    GameApplication app;
    eng::AppRunner runner(app, options);
    return runner.run();
}

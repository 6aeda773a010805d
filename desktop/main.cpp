// The desktop program: parses the command line, prepares the writable and
// asset directories and the random engine, then runs the game's application
// object in a window (or headless) until it ends.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "bridge/desktop/DesktopDevice.h"
#include "desktop/AssetSearch.h"
#include "desktop/FatalSignalReport.h"
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "progress/DataManager.h"
#include "progress/ProgressArchive.h"
#include "progress/ProgressStaging.h"
#include "progress/StoreJournal.h"
#include "services/ServiceAddress.h"
#include "simulator/Simulation.h"

namespace {

std::string programName(const char* argv0) {
    return argv0 ? std::filesystem::path(argv0).filename().string() : "cryptal";
}

// --version, in the form GNU programs give it (help2man reads it too).
std::string versionText() {
    return "cryptal " CRYPTAL_VERSION
           "\n"
           "Copyright (C) 2027 Brovik\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// The per-user data folder, $XDG_DATA_HOME/brovik/cryptal/ (an empty
// XDG_DATA_HOME counts as unset: ~/.local/share/brovik/cryptal/), made when
// missing. Empty, with the reason in `error`, when it cannot be made.
std::string defaultDataDir(std::string& error) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath("brovik", "cryptal");
    if (pref == nullptr) {
        error = SDL_GetError();
        return {};
    }
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

// --demo: the game plays itself, headless, for 30 s of a fixed field unless
// told otherwise, in a temporary data folder that goes with the demo, so
// the player's own progress is never touched.
class DemoFolder {
public:
    explicit DemoFolder(eng::AppOptions& options) {
        if (!options.demo) return;
        options.headless = true;
        options.autoplay = true;
        if (options.frames == 0) options.frames = kDemoFrames;
        if (!options.seed) options.seed = 1;
        // Nobody serves the built-in addresses to a demo: no frame waits for them.
        if (options.servicesUrl.empty()) options.waitForOpenRequests = false;
        if (!options.dataDir.empty()) return;
        std::string pattern = std::filesystem::temp_directory_path() / "cryptal-demo-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            failed_ = true;
            return;
        }
        path_ = pattern;
        options.dataDir = path_;
    }
    ~DemoFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    DemoFolder(const DemoFolder&) = delete;
    DemoFolder& operator=(const DemoFolder&) = delete;
    // True when the demo needed a folder and none could be made.
    bool failed() const { return failed_; }

private:
    static constexpr int kDemoFrames = 1800;  // 30 s at 60 frames a second
    std::string path_;
    bool failed_ = false;
};

// The folder that holds the running executable.
std::filesystem::path executableDir(const char* argv0) {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir = base;
        SDL_free(base);
        return dir;
    }
    return argv0 ? std::filesystem::path(argv0).parent_path() : std::filesystem::path();
}

// One game at a time on a data directory: a second one would write over
// the first one's progress. Held until the program exits.
bool lockDataDir(eng::DirectoryLock& lock) {
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    switch (lock.acquire(dir)) {
        case eng::DirectoryLock::Result::Acquired:
            return true;
        case eng::DirectoryLock::Result::InUse:
            std::cerr << "the data directory \"" << dir
                      << "\" is in use by another instance of the game\n";
            return false;
        case eng::DirectoryLock::Result::Unwritable:
            break;
    }
    std::cerr << "cannot write in the data directory \"" << dir << "\": " << lock.error() << '\n';
    return false;
}

// The files the game keeps in its data directory: an output of the command
// line must never replace one of them.
bool isKeptFile(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const fs::path dir = eng::FileUtils::getInstance()->getWritablePath();
    const std::string progress = DataManager::kFileName;
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(target, ec);
    std::vector<std::string> kept{progress, eng::Settings::kFileName,
                                  eng::DirectoryLock::kFileName};
    for (const char* suffix : StoreJournal::kSideSuffixes) kept.push_back(progress + suffix);
    for (const std::string& name : kept) {
        if (resolved == fs::weakly_canonical(dir / name, ec)) return true;
    }
    return false;
}

// What is at an output's path when it is not a regular file to write over
// ("" for a new path or a regular file). A link is not followed: the write
// would replace the link, not what it points to.
std::string notAFileToWrite(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return {};
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::symlink:
            return "a symbolic link";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return ec ? ec.message() : "not a regular file";
    }
}

// --screenshot, --dump-scene and --export-progress name files to write: a
// new file or a regular one, never one the game keeps its progress in.
bool checkOutputTargets(const eng::AppOptions& options) {
    for (const auto& [option, path] :
         {std::pair<const char*, const std::string&>{"--screenshot", options.screenshotPath},
          {"--dump-scene", options.dumpScenePath},
          {"--export-progress", options.exportProgressPath}}) {
        if (path.empty()) continue;
        if (const std::string what = notAFileToWrite(path); !what.empty()) {
            std::cerr << option << " \"" << path << "\" is " << what
                      << ", not a file to write; choose another file\n";
            return false;
        }
        if (isKeptFile(path)) {
            std::cerr << option << " \"" << path
                      << "\" names a file the game keeps its progress or settings in; choose "
                         "another file\n";
            return false;
        }
    }
    return true;
}

bool prepareFiles(const eng::AppOptions& options, const char* argv0) {
    auto* files = eng::FileUtils::getInstance();
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        std::string error;
        dataDir = defaultDataDir(error);
        if (dataDir.empty()) {
            std::cerr << "cannot make the data folder: " << error
                      << " (choose one with --data-dir DIR)\n";
            return false;
        }
    }
    if (!files->setWritablePath(dataDir)) {
        std::error_code why;
        std::filesystem::create_directories(dataDir, why);
        std::cerr << "cannot use \"" << dataDir
                  << "\" as the data directory: " << (why ? why.message() : "it is not a folder")
                  << '\n';
        return false;
    }
    const AssetSearch assets(options.assetDir, executableDir(argv0));
    if (assets.found().empty()) {
        std::cerr << programName(argv0) << ": " << assets.notFoundMessage();
        return false;
    }
    files->addSearchPath(assets.found());
    return true;
}

// The web services' address and what the device stand-in reports. The
// demo's device is in a country without consent unless told otherwise:
// nobody is there to answer a popup.
bool applyDeviceOptions(const eng::AppOptions& options) {
    if (!ServiceAddress::setOverride(options.servicesUrl)) {
        std::cerr << "--services needs an http:// or https:// address without a query, got \""
                  << options.servicesUrl << "\"\n";
        return false;
    }
    constexpr const char* kDemoCountry = "US";
    DesktopDevice::setCountryCode(options.demo && options.country.empty() ? kDemoCountry
                                                                          : options.country);
    if (options.adTracking) DesktopDevice::setAdTrackingAllowed(*options.adTracking);
    return true;
}

// --simulate: before any engine object exists, since the simulator's workers
// are copies of this process. The data directory stays untouched.
int simulate(const eng::AppOptions& options, const char* argv0) {
    ProgressChanges::ParseResult changes = ProgressChanges::parse(options.changes);
    if (!changes.ok()) {
        std::cerr << programName(argv0) << ": " << changes.error << '\n';
        return 2;
    }
    SimulationOptions simulation;
    if (options.shardCount > 0) {
        simulation.shardIndex = options.shardIndex;
        simulation.shardCount = options.shardCount;
    }
    simulation.start = StartingProgress(options.fromProgressPath, std::move(changes.changes));
    simulation.arguments = options.arguments;
    simulation.changeTexts = options.changes;
    simulation.runs = options.simulateRuns;
    simulation.career = options.career;
    simulation.seed = options.seed;
    simulation.workers = options.jobs;
    simulation.frameBudget = options.frames;
    simulation.outDir = options.outDir;
    const AssetSearch assets(options.assetDir, executableDir(argv0));
    if (assets.found().empty()) {
        std::cerr << programName(argv0) << ": " << assets.notFoundMessage();
        return 1;
    }
    simulation.assetDir = assets.found();
    return Simulation(simulation, std::cout, stderr).run();
}

// --export-progress / --import-progress: the progress to or from one file,
// instead of playing. Exit code 1 when nothing was done.
int moveProgress(const eng::AppOptions& options) {
    const std::string dataDir = eng::FileUtils::getInstance()->getWritablePath();
    const ProgressArchive::Result result =
        options.exportProgressPath.empty()
            ? ProgressArchive::importFrom(options.importProgressPath, dataDir)
            : ProgressArchive::exportTo(dataDir, options.exportProgressPath);
    (result.ok ? std::cout : std::cerr) << result.message << '\n';
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    eng::AppOptions::ParseResult parsed = eng::AppOptions::parse(argc, argv);
    if (!parsed.ok()) {
        std::cerr << programName(argv0) << ": " << parsed.error << '\n';
        return 2;
    }
    eng::AppOptions& options = parsed.options;
    if (options.help) {
        std::cout << eng::AppOptions::usage(programName(argv0));
        return 0;
    }
    if (options.version) {
        std::cout << versionText();
        return 0;
    }
    if (!applyDeviceOptions(options)) return 2;
    if (options.simulateRuns > 0) return simulate(options, argv0);
    const DemoFolder demo(options);
    if (demo.failed()) {
        std::cerr << "cannot make a temporary folder for the demo\n";
        return 1;
    }
    if (!prepareFiles(options, argv0)) return 1;
    FatalSignalReport::install(programName(argv0),
                               eng::FileUtils::getInstance()->getWritablePath());
    if (!checkOutputTargets(options)) return 2;
    eng::DirectoryLock dataDirLock;
    if (!lockDataDir(dataDirLock)) return 1;
    // An import or export a kill interrupted is finished or undone first.
    const std::string recovered =
        ProgressStaging::recover(eng::FileUtils::getInstance()->getWritablePath());
    if (!recovered.empty()) std::cerr << recovered << '\n';
    if (!options.exportProgressPath.empty() || !options.importProgressPath.empty()) {
        return moveProgress(options);
    }
    if (options.seed) eng::Random::getInstance()->seed(*options.seed);

    // The window's class names the desktop entry (its StartupWMClass), so
    // the desktop shows the entry's name and icon for the window.
    setenv("SDL_VIDEO_X11_WMCLASS", CRYPTAL_DESKTOP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", CRYPTAL_DESKTOP_ID, 0);
    GameApplication app;
    eng::AppRunner runner(app, options);
    const int status = runner.run();
    // What the store's log holds goes into the file: after a clean exit the
    // file alone is the whole progress (a copy of it needs nothing else).
    StoreJournal::foldLogIntoFile(eng::FileUtils::getInstance()->getWritablePath() +
                                  DataManager::kFileName);
    eng::Settings::getInstance()->flush();
    return status;
}

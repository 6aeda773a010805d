// soak: the game plays itself headless for a long time (default one
// simulated hour, 216,000 frames of 1/60 s) so a leak or a slow climb of
// memory shows. It runs the game as `cryptal --headless --autoplay` does
// (the application object in the program's runner, from the loading scene
// on) and means most in the sanitizer build (scripts/soak.sh), where
// AddressSanitizer and LeakSanitizer watch every frame and the exit.
//
//   soak [FRAMES]
//
// The progress is a temporary store with levels far past a long career
// (armor and damage 2000, the three skills 20), so runs go thousands of rows
// deep where a fresh swordsman dies near row 30. It prints the resident memory
// when a run first reaches rows 100, 1,000 and 3,000, and every 20,000
// frames, then a last line with the frames, runs and rows played (and
// fails when no run reached row 100: then it measured nothing). The asset
// tree is $CRYPTAL_ASSET_DIR, else the build tree's; the web services point
// at a closed local port and the device is in a country without consent.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameApplication.h"
#include "app/GameScene.h"
#include "bridge/desktop/DesktopDevice.h"
#include "core/GameNames.h"
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/scene/Scene.h"
#include "hud/GameUI.h"
#include "progress/DataManager.h"
#include "services/ServiceAddress.h"

namespace {

constexpr int kDefaultFrames = 216'000;  // one hour at 60 frames a second
constexpr int kSampleEveryFrames = 20'000;
constexpr int kReportedRows[] = {100, 1000, 3000};
// Runs of thousands of rows (about 5,000 at these levels), with every skill.
constexpr int kStatLevel = 2000;
constexpr int kSkillLevel = 20;

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// $CRYPTAL_ASSET_DIR, else the build tree's (tools/reliability/soak -> assets).
std::string assetDirectory() {
    if (const char* env = std::getenv("CRYPTAL_ASSET_DIR"); env && *env) return env;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    return (program.parent_path().parent_path().parent_path() / "assets").string();
}

void giveALongCareer(const std::string& dataDir) {
    DataManager store(dataDir);
    store.initManager();
    for (const char* key : {DataManager::kArmorLevelKey, DataManager::kDamageLevelKey}) {
        store.updateDataTable(key, kStatLevel);
    }
    for (const char* key : {DataManager::kStraightLevelKey, DataManager::kShieldLevelKey,
                            DataManager::kSmashLevelKey}) {
        store.updateDataTable(key, kSkillLevel);
    }
}

// The game scene running now, or null (the loading scene, between scenes).
GameScene* runningGame() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (running == nullptr) return nullptr;
    return dynamic_cast<GameScene*>(running->getChildByName(kRunningSceneLayerName));
}

// Watches each frame: the rows of each run as the HUD shows them, and the
// memory at the rows and frames it reports.
class SoakWatch {
public:
    void afterFrame() {
        ++frame_;
        const int row = updateRows();
        for (size_t i = 0; i < std::size(kReportedRows); ++i) {
            if (reported_[i] || row < kReportedRows[i]) continue;
            reported_[i] = true;
            std::printf("row %d of run %d (frame %d): resident memory %ld kB\n", kReportedRows[i],
                        AutoPlayer::getInstance()->getRunsStarted(), frame_, residentKilobytes());
        }
        if (frame_ % kSampleEveryFrames == 0) {
            std::printf("frame %d: resident memory %ld kB, %ld rows played\n", frame_,
                        residentKilobytes(), totalRows());
        }
        std::fflush(stdout);
    }
    int frames() const { return frame_; }
    bool reachedFirstRow() const { return reported_[0]; }
    long totalRows() const { return finishedRows_ + runRows_; }

private:
    int updateRows() {
        GameScene* scene = runningGame();
        if (scene == nullptr || scene->getUI() == nullptr) return runRows_;
        if (scene != scene_) {
            if (runRows_ > 0) std::printf("a run ended at row %d\n", runRows_);
            finishedRows_ += runRows_;
            runRows_ = 0;
            scene_ = scene;
        }
        runRows_ = std::max(runRows_, scene->getUI()->getScore());
        return runRows_;
    }

    int frame_ = 0;
    const GameScene* scene_ = nullptr;
    long finishedRows_ = 0;
    int runRows_ = 0;
    bool reported_[std::size(kReportedRows)] = {};
};

int framesFrom(int argc, char** argv) {
    if (argc < 2) return kDefaultFrames;
    int frames = 0;
    const std::string_view text = argv[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (error != std::errc() || end != text.data() + text.size() || frames <= 0) return -1;
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = framesFrom(argc, argv);
    if (frames < 0 || argc > 2) {
        std::fprintf(stderr, "usage: soak [FRAMES]   (default %d, one simulated hour)\n",
                     kDefaultFrames);
        return 2;
    }
    eng::TemporaryDirectory dataDir("cryptal-soak-");
    auto* files = eng::FileUtils::getInstance();
    files->setWritablePath(dataDir.path());
    files->addSearchPath(assetDirectory());
    giveALongCareer(files->getWritablePath());
    ServiceAddress::setOverride("http://127.0.0.1:9");
    DesktopDevice::setCountryCode("US");
    eng::Random::getInstance()->seed(1);

    eng::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.frames = frames;
    SoakWatch watch;
    std::printf("soak: %d frames, resident memory at the start %ld kB\n", frames,
                residentKilobytes());
    int status = 0;
    {
        GameApplication app;
        eng::AppRunner runner(app, options);
        eng::Director::getInstance()->addFrameListener(&watch,
                                                       [&watch](float) { watch.afterFrame(); });
        status = runner.run();
        eng::Director::getInstance()->removeFrameListener(&watch);
    }
    std::printf("soak of %d frames: %ld rows, runs started: %d, exit status %d\n", watch.frames(),
                watch.totalRows(), AutoPlayer::getInstance()->getRunsStarted(), status);
    if (status == 0 && !watch.reachedFirstRow()) {
        std::fprintf(stderr, "soak: no run reached row %d, so nothing was measured\n",
                     kReportedRows[0]);
        return 1;
    }
    return status;
}

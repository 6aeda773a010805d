#include "simulator/RunWorker.h"

#include "app/GameApplication.h"
#include "app/GameDirector.h"
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "progress/DataManager.h"
#include "simulator/CareerPolicy.h"
#include "simulator/RunObserver.h"

RunRecord playRun(const RunSetup& setup) {
    RunRecord crashed;
    crashed.seed = setup.seed;
    auto* files = eng::FileUtils::getInstance();
    if (!files->setWritablePath(setup.dataDir)) return crashed;
    files->addSearchPath(setup.assetDir);
    eng::Random::getInstance()->seed(setup.seed);
    CareerSpending spent;
    if (setup.spendJewelsFirst) {
        // The store the game will open, used before it starts: the same file.
        DataManager store(files->getWritablePath());
        if (!store.initManager()) return crashed;
        spent = CareerPolicy::spendJewels(store);
    }

    eng::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.frames = setup.frameBudget;
    options.seed = setup.seed;
    options.waitForOpenRequests = false;  // a simulated run needs no web service
    // A simulated run opens at the title: no loading scene, no consent popup.
    GameDirector::getInstance()->setIntroDone(true);
    GameApplication app;
    eng::AppRunner runner(app, options);
    RunObserver observer;
    observer.start();
    if (runner.run() != 0) return crashed;
    RunRecord record = observer.takeRecord();
    record.seed = setup.seed;
    record.levels = spent.levels;
    record.levelsBought = spent.levelsBought;
    record.jewelsHeld = spent.jewelsHeld;
    record.jewelsSpent = spent.jewelsSpent;
    record.bought = spent.bought;
    return record;
}

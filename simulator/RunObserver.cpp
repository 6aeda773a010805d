/*
 * Follows one run from a frame listener and fills its record. Each frame passes through onFrame,
 * which waits until the built-in player's count of runs changes, reads the store as a baseline,
 * then counts frames until the game is over. finish takes the figures and subtracts the baseline;
 * takeRecord calls it for a run that hasn't ended yet. start must come before the run begins, or
 * its start would already be in the count compared against.
 */
#include "simulator/RunObserver.h"

#include "app/AutoPlayer.h"
#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "engine/director/Director.h"
#include "hud/GameUI.h"
#include "progress/DataManager.h"
#include "run/EnemyManager.h"

RunObserver::~RunObserver() {
    stop();
}

void RunObserver::start() {
    if (listening_) return;
    listening_ = true;
    runsStartedBefore_ = AutoPlayer::getInstance()->getRunsStarted();
    eng::Director::getInstance()->addFrameListener(this, [this](float) { onFrame(); });
}

void RunObserver::stop() {
    if (!listening_) return;
    listening_ = false;
    eng::Director::getInstance()->removeFrameListener(this);
}

RunObserver::StoreCounts RunObserver::readStore() {
    StoreCounts counts;
    DataManager* store = GameDirector::getInstance()->getDataManager();
    if (store == nullptr) return counts;
    for (int kind = 1; kind <= RunRecord::kJewelKinds; ++kind) {
        // Kinds count from 1 in the store and from 0 in the array.
        counts.jewels[static_cast<size_t>(kind - 1)] = store->selectJewelTable(kind);
    }
    counts.boxes = store->selectDataTable(DataManager::kBoxesKey);
    return counts;
}

void RunObserver::onFrame() {
    if (ended_) return;
    if (!playing_) {
        // The press of the play button starts the run (and its frame count).
        if (AutoPlayer::getInstance()->getRunsStarted() == runsStartedBefore_) return;
        playing_ = true;
        // Taken once, so what the store held before the run isn't credited to it; this same frame
        // is then counted as the first.
        atStart_ = readStore();
    }
    ++record_.frames;
    GameScene* scene = GameDirector::getInstance()->getScene();
    if (scene != nullptr && scene->isGameOver()) {
        // Recorded before the director ends: with ended_ set, takeRecord keeps Died rather than
        // reading the ending director as Quit.
        finish(RunEnd::Died);
        eng::Director::getInstance()->end();
    }
}

void RunObserver::finish(RunEnd end) {
    ended_ = true;
    record_.end = end;
    GameScene* scene = GameDirector::getInstance()->getScene();
    // Without a scene or its UI the rows stay 0.
    if (scene != nullptr && scene->getUI() != nullptr) record_.rows = scene->getUI()->getScore();
    if (EnemyManager* field = GameDirector::getInstance()->getEnemyManager()) {
        record_.hearts = field->getHeartsTaken();
    }
    if (!playing_) return;  // nothing was picked up before the run
    const StoreCounts atEnd = readStore();
    for (size_t i = 0; i < atEnd.jewels.size(); ++i) {
        record_.jewels[i] = atEnd.jewels[i] - atStart_.jewels[i];
    }
    record_.boxes = atEnd.boxes - atStart_.boxes;
}

RunRecord RunObserver::takeRecord() {
    if (!ended_) {
        finish(eng::Director::getInstance()->isEnding() ? RunEnd::Quit : RunEnd::FrameLimit);
    }
    stop();
    return record_;
}

/*
 * Watches one automatic run from a frame listener and fills in its record. start notes how many
 * runs had begun; onFrame waits for that number to change, takes a snapshot of the store, then
 * counts frames until the game is over. finish reads the results and subtracts the snapshot, and
 * takeRecord closes a run that did not end in a death.
 */
#include "simulator/RunObserver.h"

#include "app/AutoPlayer.h"
#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "engine/director/Director.h"
#include "hud/GameUI.h"
#include "progress/DataManager.h"
#include "run/EnemyManager.h"

std::string RunObserver::causeOf(RunEnd end, const RunTally& tally) {
    switch (end) {
        case RunEnd::FrameLimit:
            return "frame_budget";
        case RunEnd::Quit:
            return "quit";
        case RunEnd::Crashed:
            return "";
        // Only a death has a striker to name; the other ends return before the tally is looked at.
        case RunEnd::Died:
            break;
    }
    const std::string kind = std::to_string(tally.lastStrikerKind);
    switch (tally.lastStriker) {
        case RunTally::Striker::Enemy:
            return "enemy" + kind;
        case RunTally::Striker::BigEnemy:
            return "big_enemy" + kind;
        case RunTally::Striker::Boss:
            return "boss" + kind;
        case RunTally::Striker::BossFire:
            return "boss_fire";
        case RunTally::Striker::None:
            break;
    }
    return "unknown";
}

RunObserver::~RunObserver() {
    // The frame listener holds this object's pointer, so it must be gone before the object is.
    stop();
}

void RunObserver::start() {
    if (listening_) return;
    listening_ = true;
    // The baseline must be taken before the play button is pressed: a run already counted in it
    // would never be noticed, and onFrame would wait on.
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
    // Without a store every count keeps its initial value.
    if (store == nullptr) return counts;
    for (int kind = 1; kind <= RunRecord::kJewelKinds; ++kind) {
        counts.jewels[static_cast<size_t>(kind - 1)] = store->selectJewelTable(kind);
    }
    counts.boxes = store->selectDataTable(DataManager::kBoxesKey);
    return counts;
}

void RunObserver::onFrame() {
    // Frames that still arrive after the end must not change the record.
    if (ended_) return;
    if (!playing_) {
        // The press of the play button starts the run (and its frame count).
        if (AutoPlayer::getInstance()->getRunsStarted() == runsStartedBefore_) return;
        playing_ = true;
        atStart_ = readStore();
    }
    // The frame in which the run is first noticed counts as its first.
    ++record_.frames;
    GameScene* scene = GameDirector::getInstance()->getScene();
    if (scene != nullptr && scene->isGameOver()) {
        // finish comes before the director is told to end, so the record already says Died and
        // takeRecord does not take the ending for a quit.
        finish(RunEnd::Died);
        eng::Director::getInstance()->end();
    }
}

void RunObserver::finish(RunEnd end) {
    ended_ = true;
    record_.end = end;
    GameScene* scene = GameDirector::getInstance()->getScene();
    if (scene != nullptr && scene->getUI() != nullptr) record_.rows = scene->getUI()->getScore();
    // Without an enemy manager the hit, damage, heart and skill figures keep their earlier values,
    // and an empty tally names the cause: a death then reads "unknown".
    if (EnemyManager* field = GameDirector::getInstance()->getEnemyManager()) {
        record_.hearts = field->getHeartsTaken();
        const RunTally& tally = field->getTally();
        record_.hitsTaken = tally.hitsTaken;
        record_.damageTaken = tally.damageTaken;
        record_.damageDealt = tally.damageDealt;
        record_.skillUses = tally.skillUses;
        record_.cause = causeOf(end, tally);
    } else {
        record_.cause = causeOf(end, RunTally{});
    }
    // The snapshot is taken only once a run is playing; without this return, everything already in
    // the store would be compared with an unfilled snapshot.
    if (!playing_) return;  // nothing was picked up before the run
    const StoreCounts atEnd = readStore();
    for (size_t i = 0; i < atEnd.jewels.size(); ++i) {
        // The store holds totals, so the run's gain is the difference: 12 at the start and 15 at
        // the end record 3.
        record_.jewels[i] = atEnd.jewels[i] - atStart_.jewels[i];
    }
    record_.boxes = atEnd.boxes - atStart_.boxes;
}

RunRecord RunObserver::takeRecord() {
    if (!ended_) {
        // No death was seen, so a director that is ending means a quit, and one still going means
        // that the frames ran out.
        finish(eng::Director::getInstance()->isEnding() ? RunEnd::Quit : RunEnd::FrameLimit);
    }
    // Taking the record also ends the listening; a second call finds ended_ set and returns the
    // same record.
    stop();
    return record_;
}

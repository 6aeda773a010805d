/*
 * Forwards sign-in, leaderboard and achievement requests to static Java methods, translating
 * achievement indices into identifiers on the way. fillAchievementTable must run first: until then
 * the identifier list is empty and unlocks are dropped silently. A finished run goes through
 * submitRunScore, which sends the score and then unlocks by index. An open call that answers 0
 * starts a repeating reconnect on the engine's scheduler.
 */
#include "bridge/GSCommunicator.h"

#include <array>

#include "bridge/Communicator.h"
#include "bridge/GameServicesIds.h"
#include "bridge/JavaSide.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

namespace {

struct AchievementRow {
    const char* key;
    const char* title;
    const char* description;
};

// The position is the index used for unlocking: row i pairs with kAchievementIds[i], and the first
// five rows with kDistanceThresholds. Moving a row without its partners would unlock the wrong
// achievement.
constexpr std::array<AchievementRow, GSCommunicator::kAchievementCount> kAchievements{{
    {"cryptal_score_100", "Reach 100", "You reach 100m"},
    {"cryptal_score_300", "Reach 300", "You reach 300m"},
    {"cryptal_score_500", "Reach 500", "You reach 500m"},
    {"cryptal_score_1000", "Reach 1000", "You reach 1000m"},
    {"cryptal_score_3000", "Reach 3000", "You reach 3000m"},
    {"cryptal_dragon", "Kill the dragon", "You kill the dragon"},
    {"cryptal_sword_10", "Collect 10 swords", "You collect 10 swords"},
    {"cryptal_sword_all", "Collect all swords", "You collect all swords"},
    {"cryptal_upgrade", "First upgrade", "You upgrade something!"},
    {"cryptal_armor", "Final armor", "You have last armor"},
}};

// A run's distance unlocks index i when it is over kDistanceThresholds[i].
constexpr std::array<int, 5> kDistanceThresholds{99, 299, 499, 999, 2999};

}  // namespace

GSCommunicator* GSCommunicator::getInstance() {
    static GSCommunicator instance;
    return &instance;
}

std::string GSCommunicator::classPath() {
    return Communicator::classPathOf("GSCommunicator");
}

const char* GSCommunicator::leaderboardId() {
    return gameservices::kLeaderboardId;
}

void GSCommunicator::fillAchievementTable() {
    // Both lists are emptied first, so a second fill replaces the entries instead of appending
    // duplicates and the two stay aligned by index.
    table_.clear();
    ids_.clear();
    for (size_t i = 0; i < kAchievements.size(); ++i) {
        table_.emplace_back(kAchievements[i].key, kAchievements[i].title,
                            kAchievements[i].description);
        ids_.emplace_back(gameservices::kAchievementIds[i]);
    }
}

std::string GSCommunicator::titleForId(const std::string& id) const {
    for (size_t i = 0; i < ids_.size() && i < table_.size(); ++i) {
        if (ids_[i] == id) {
            return table_[i].title;
        }
    }
    return {};
}

void GSCommunicator::reconnect() {
    JavaSide::callVoid(classPath(), "reconnect", "()V");
}

void GSCommunicator::openLeaderboard() {
    // A missing method answers 1: it does not count as a failed open.
    const int opened = JavaSide::callInt(classPath(), "openLeaderBoard", "(Ljava/lang/String;)I",
                                         {std::string(leaderboardId())}, 1);
    if (opened == 0) {
        getInstance()->startRetry(kLeaderboardRetryKey);
    }
}

void GSCommunicator::openAchievement() {
    const int opened = JavaSide::callInt(classPath(), "openAchievements", "()I", {}, 1);
    if (opened == 0) {
        getInstance()->startRetry(kAchievementRetryKey);
    }
}

void GSCommunicator::submitScore(int score) {
    JavaSide::callVoid(classPath(), "submitScore", "(Ljava/lang/String;I)V",
                       {std::string(leaderboardId()), score});
}

void GSCommunicator::submitScore(float score) {
    // For example, 12.5f is sent as 1250. The cast also selects the int overload; without it this
    // function would call itself.
    submitScore(static_cast<int>(score * 100.0f));
}

void GSCommunicator::unLockAchievements(int index) {
    const auto& ids = getInstance()->ids_;
    // The size check covers a call made before the table is filled, when even a valid index has no
    // identifier.
    if (index < 0 || index >= kAchievementCount || static_cast<size_t>(index) >= ids.size()) {
        return;
    }
    JavaSide::callVoid(classPath(), "unLockAchievements", "(Ljava/lang/String;)V",
                       {ids[static_cast<size_t>(index)]});
}

void GSCommunicator::submitRunScore(int score) {
    submitScore(score);
    // A score of 500 passes 99, 299 and 499 and unlocks indices 0, 1 and 2; a score of 99 unlocks
    // none. Nothing is remembered between runs, so achievements reached earlier are sent again.
    for (size_t i = 0; i < kDistanceThresholds.size(); ++i) {
        if (score > kDistanceThresholds[i]) {
            unLockAchievements(static_cast<int>(i));
        }
    }
}

void GSCommunicator::startRetry(const char* key) {
    // The instance is the timer's target and the key tells its two retries apart, so both can run
    // side by side.
    eng::Director::getInstance()->getScheduler()->schedule(
        [](float) { GSCommunicator::reconnect(); }, this, kRetryInterval, eng::kRepeatForever, 0.0f,
        false, key);
}

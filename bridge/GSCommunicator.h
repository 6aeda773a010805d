#pragma once
// GSCommunicator: the bridge to the game services of the Java layer
// (sign-in, one leaderboard, ten achievements). It owns the achievement
// table: for each index 0 to 9 the achievement's texts and its
// game-services identifier, so gameplay code unlocks by index and never
// handles identifiers. One process-wide instance, created on first use.
//
// A screen that fails to open because the player is not signed in starts a
// repeating sign-in retry on the engine's global scheduler ("reconnect" for
// the leaderboard, "reconnect_achive" for the achievements, every 0.1 s,
// for the rest of the process); a later failure re-registers the same key.

#include <string>
#include <vector>

#include "bridge/AchievementPopupData.h"

class GSCommunicator {
public:
    static constexpr int kAchievementCount = 10;
    static constexpr float kRetryInterval = 0.1f;
    static constexpr const char* kLeaderboardRetryKey = "reconnect";
    static constexpr const char* kAchievementRetryKey = "reconnect_achive";

    static GSCommunicator* getInstance();

    // The loading scene fills the table and the identifiers once at start.
    void fillAchievementTable();
    const std::vector<AchievementPopupData>& getAchievementTable() const { return table_; }
    const std::vector<std::string>& getAchievementIds() const { return ids_; }
    // The title of the achievement with that identifier, or empty.
    std::string titleForId(const std::string& id) const;

    static void reconnect();
    static void openLeaderboard();
    static void openAchievement();
    static void submitScore(int score);
    // Scores with two decimals: submitted as score * 100, truncated.
    static void submitScore(float score);
    // No call for an index outside 0 to 9.
    static void unLockAchievements(int index);

    // The end of a run: submits the distance, then unlocks each distance
    // achievement it reached (over 99, 299, 499, 999, 2999 m), in index order.
    static void submitRunScore(int score);

    static const char* leaderboardId();
    static std::string classPath();

private:
    GSCommunicator() = default;
    void startRetry(const char* key);

    std::vector<AchievementPopupData> table_;
    std::vector<std::string> ids_;
};

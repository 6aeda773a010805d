#pragma once
// DesktopGameServices: the game services of a desktop, kept locally: the
// player is always signed in, the best submitted score and the unlocked
// achievements are recorded in the settings store, and the title's buttons
// show them in an in-game panel.

#include <string>
#include <vector>

class DesktopGameServices {
public:
    static constexpr const char* kBestScoreKey = "desktop_best_score";
    static constexpr const char* kUnlockedKey = "desktop_achievements";

    static void submitScore(int score);
    static int bestScore();
    static void unlock(const std::string& achievementId);
    static bool isUnlocked(const std::string& achievementId);

    // The panel texts: one line per row.
    static std::vector<std::string> leaderboardLines();
    static std::vector<std::string> achievementLines();
};

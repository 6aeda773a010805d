/*
 * Keeps the best score and the unlocked achievements in the settings store and turns them into
 * text lines for display. The achievements share one stored string, which is split again at every
 * lookup, so no copy is held in memory that could drift from the store.
 */
#include "bridge/desktop/DesktopGameServices.h"

#include <sstream>

#include "bridge/GSCommunicator.h"
#include "engine/platform/Settings.h"

namespace {

// The unlocked identifiers, stored as one text with a space between them
// (identifiers are letters and digits only).
std::vector<std::string> unlockedIds() {
    std::istringstream text(
        eng::Settings::getInstance()->getString(DesktopGameServices::kUnlockedKey, ""));
    std::vector<std::string> ids;
    // Extraction skips whitespace and stops at the end, so an empty text gives an empty list.
    for (std::string id; text >> id;) {
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

void DesktopGameServices::submitScore(int score) {
    // Only a strictly higher score is written. With nothing stored the best is 0, so a first score
    // of 0 or less is not recorded.
    if (score > bestScore()) {
        eng::Settings::getInstance()->setInt(kBestScoreKey, score);
    }
}

int DesktopGameServices::bestScore() {
    return eng::Settings::getInstance()->getInt(kBestScoreKey, 0);
}

void DesktopGameServices::unlock(const std::string& achievementId) {
    // An identifier with a space is refused because it would be read back as two: "a b" would
    // return as "a" and "b". Refusing repeats keeps the stored text from growing.
    if (achievementId.empty() || isUnlocked(achievementId) ||
        achievementId.find(' ') != std::string::npos) {
        return;
    }
    auto* settings = eng::Settings::getInstance();
    std::string stored = settings->getString(kUnlockedKey, "");
    settings->setString(kUnlockedKey,
                        stored.empty() ? achievementId : stored + " " + achievementId);
}

bool DesktopGameServices::isUnlocked(const std::string& achievementId) {
    // Whole identifiers are compared, so "ab" is not taken as unlocked because "abc" is.
    for (const std::string& id : unlockedIds()) {
        if (id == achievementId) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> DesktopGameServices::leaderboardLines() {
    return {"Best distance: " + std::to_string(bestScore()) + "m"};
}

std::vector<std::string> DesktopGameServices::achievementLines() {
    const GSCommunicator* services = GSCommunicator::getInstance();
    const auto& table = services->getAchievementTable();
    const auto& ids = services->getAchievementIds();
    std::vector<std::string> lines;
    // Row i pairs table entry i with identifier i, so both lists must keep the same order. The
    // shorter one sets the number of rows.
    for (size_t i = 0; i < table.size() && i < ids.size(); ++i) {
        lines.push_back((isUnlocked(ids[i]) ? "[x] " : "[ ] ") + table[i].title + " - " +
                        table[i].description);
    }
    return lines;
}

#pragma once
// AchievementPopupData: one achievement as the game shows it: its internal
// key, its title and its description. A plain value, copied freely.

#include <string>
#include <utility>

struct AchievementPopupData {
    AchievementPopupData(std::string key, std::string title, std::string description)
        : key(std::move(key)), title(std::move(title)), description(std::move(description)) {}

    std::string key;
    std::string title;
    std::string description;
};

#pragma once
// UpgradePriceView: the labels and pictures with which an upgrade shows its
// level and the price of its next level ("Lv.3", two jewel pictures and two
// amounts). The stat popup and the item columns each own their nodes and
// keep them here to write them in one place; the view holds no reference.

#include <string>

#include "progress/UpgradeRules.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

struct UpgradePriceView {
    eng::Label* level = nullptr;
    eng::Sprite* jewelA = nullptr;
    eng::Label* amountA = nullptr;
    eng::Sprite* jewelB = nullptr;
    eng::Label* amountB = nullptr;

    // "Lv." + level, the pictures of both kinds, and amountPrefix + each amount.
    void show(int levelValue, const UpgradePrice& price, const std::string& amountPrefix) const;

    static std::string jewelPicture(int kind);
};

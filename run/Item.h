#pragma once
// Item: the base of the pickups (jewels, hearts, treasure boxes, the horse
// carriage). A pickup stands in a cell like an enemy but never attacks and
// shows no health bar; with one point of health it is collected by dying.
// A strike reaches it only along the player's row or column or from below,
// or diagonally when both cells between are empty (see applyDamage). The
// field layer owns it.
//
// create() is handed no manager: a collected pickup sends its request to FieldHost.

#include <cstdlib>
#include <string>

#include "run/Enemy.h"

class Item : public Enemy {
public:
    const char* getTypeName() const override { return "Item"; }

    void applyDamage(int damage) override;
    void attackAnimationStart(eng::Vec2 direction) override { (void)direction; }
    void attackAnimationEnd() override {}

    // The strike rule: whether a blow from the player at (playerColumn,
    // playerRow) reaches a pickup at (column, row). `cellEmpty` tells whether
    // a cell of the field holds nothing.
    template <typename CellEmpty>
    static bool isStrikeReachable(int column, int row, int playerColumn, int playerRow,
                                  CellEmpty cellEmpty) {
        bool sameColumnNear = column == playerColumn && std::abs(row - playerRow) <= 2;
        bool sameRowNear = row == playerRow && std::abs(column - playerColumn) <= 2;
        if (sameColumnNear || sameRowNear || row < playerRow) return true;
        return cellEmpty(column, playerRow) && cellEmpty(playerColumn, row);
    }

protected:
    Item() = default;
    // Health 1, damage 0, no health bar.
    bool initItem(int type);
    // Adds the glow picture `file` just below the pickup's picture, fading
    // out and in every half second for as long as the pickup lives.
    void addBlinkingGlow(const std::string& file);
};

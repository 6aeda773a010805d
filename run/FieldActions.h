#pragma once
// FieldActions: small helpers the field objects share - frame animations
// over lists of picture files, sprites for a type's picture, the monsters'
// health bar, and sounds played through the game's sound manager (which
// tests may leave absent).
//
// Free functions with no room for the sound manager: they ask FieldHost.

#include <string>
#include <vector>

namespace eng {
class Action;
class FiniteTimeAction;
class Sprite;
}  // namespace eng

class FieldActions {
public:
    // Plays the files in turn, `delay` seconds each, once.
    static eng::FiniteTimeAction* animateFiles(const std::vector<std::string>& files, float delay);
    // The same, forever.
    static eng::Action* animateFilesForever(const std::vector<std::string>& files, float delay);
    // A sprite of a file, or of a named frame of the sprite-frame cache;
    // an empty sprite when the picture is missing.
    static eng::Sprite* spriteFromFile(const std::string& file);
    static eng::Sprite* spriteFromFrame(const std::string& frameName);

    // A monster's health bar: the back, centred at (0, y) and hidden, with
    // the fill inside it (anchored at its left end, hidden, full). The
    // caller adds the back to its node; the back owns the fill.
    struct HealthBar {
        eng::Sprite* back;
        eng::Sprite* fill;
    };
    static HealthBar createHealthBar(float y);

    // Counted effect through the id-based player; -1 when not played.
    static int playEffect(const std::string& name);
    // Throttled effect through the simple player; 0 when dropped.
    static int playEffectSimpleMulty(const std::string& name);
};

#pragma once
// Names several game folders must agree on, each defined once: the display
// font every label of the game is set in, the name of the game scene's main
// layer inside its engine scene, and the action tag of the scene shake.

// The game's display font (a condensed bold face; see the README's fonts).
inline constexpr const char* kDisplayFont = "fonts/SadanaSquare.ttf";

// The child name of the game scene's layer in the running engine scene; the
// UI kit and the autoplayer find the running game by it.
inline constexpr const char* kRunningSceneLayerName = "running_scene";

// The action tag of the scene shake (a hit on the player, the boss's fall).
inline constexpr int kSceneShakeTag = 333;

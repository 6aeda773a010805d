#pragma once
// PlaceholderScene: the first scene until the game scene takes its place, a
// dark backdrop with the game's name. The director owns the scene it runs.

namespace eng {
class Scene;
}

class PlaceholderScene {
public:
    static eng::Scene* createScene();
};

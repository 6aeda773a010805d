/*
 * Builds a new scene at each call, a dark colour layer with a title centred above it, and returns
 * it to the caller without running it.
 */
#include "app/PlaceholderScene.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

eng::Scene* PlaceholderScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene == nullptr) return nullptr;
    eng::Size design = eng::Director::getInstance()->getWinSize();

    eng::LayerColor* backdrop = eng::LayerColor::create(eng::Color4B(18, 16, 26, 255));
    // A backdrop or title that could not be made is simply left out; only a failed scene makes the
    // result null.
    if (backdrop != nullptr) {
        backdrop->setName("placeholder backdrop");
        scene->addChild(backdrop);
    }
    // 160 points: the title reads at a glance on a phone held upright.
    eng::Label* title = eng::Label::createWithTTF("Cryptal", "fonts/SadanaSquare.ttf", 160);
    if (title != nullptr) {
        title->setName("placeholder title");
        title->setPosition(design.width / 2, design.height / 2);
        title->setTextColor(eng::Color4B(232, 196, 120, 255));
        scene->addChild(title, 1);
    }
    return scene;
}

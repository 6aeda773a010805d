/*
 * Finds the node that overlays hang on, and puts a touch-swallowing node there or takes one away.
 * Creating and removing both look the layer up through mainLayer at the moment of the call, so a
 * removal after a scene change searches the new scene's layer.
 */
#include "screens/kit/UiToolMethods.h"

#include "core/GameNames.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"

eng::Node* UiToolMethods::mainLayer() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    eng::Node* layer = scene->getChildByName(kRunningSceneLayerName);
    return layer ? layer : scene;
}

void UiToolMethods::createTouchCancelLayer() {
    eng::Node* layer = mainLayer();
    if (!layer) return;
    eng::Node* blocker = eng::Node::create();
    layer->addChild(blocker, kTouchCancelDepth, kTouchCancelTag);
    blockInputBehind(blocker);
}

eng::EventListenerTouchOneByOne* UiToolMethods::blockInputBehind(eng::Node* node) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    // Returning true claims the touch; swallowing applies only to a claimed touch, so without this
    // the touch would go on to the nodes behind.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

void UiToolMethods::removeTouchCancelLayer() {
    eng::Node* layer = mainLayer();
    if (!layer) return;
    if (eng::Node* blocker = layer->getChildByTag(kTouchCancelTag)) blocker->removeFromParent();
}

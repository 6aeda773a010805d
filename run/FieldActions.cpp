/*
 * Builds the sprites, frame animations and health bars that field objects use, and passes their
 * sounds to the sound manager. The sprite helpers replace a failed load with an empty sprite, so
 * createHealthBar here and the pickups' glow code use the result without a null check. The sound
 * helpers look the manager up at each call, so they also work when there is none.
 */
#include "run/FieldActions.h"

#include "core/FieldHost.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/kit/SoundManager.h"

eng::FiniteTimeAction* FieldActions::animateFiles(const std::vector<std::string>& files,
                                                  float delay) {
    return eng::Animate::create(eng::Animation::createWithFiles(files, delay));
}

eng::Action* FieldActions::animateFilesForever(const std::vector<std::string>& files, float delay) {
    return eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::createWithFiles(files, delay)));
}

eng::Sprite* FieldActions::spriteFromFile(const std::string& file) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

FieldActions::HealthBar FieldActions::createHealthBar(float y) {
    eng::Sprite* back = spriteFromFile("effect/img_monsterhp_back.png");
    back->setPosition(0.0f, y);
    back->setVisible(false);
    eng::Sprite* fill = spriteFromFile("effect/img_monsterhp.png");
    // Child positions count from the back's lower left corner, so x 0 with this anchor puts the
    // fill's left end on the back's left edge, and half the back's height centres it.
    fill->setAnchorPoint({0.0f, 0.5f});
    fill->setPosition(0.0f, back->getContentSize().height / 2.0f);
    // Hidden separately from the back: making the back visible does not show the fill, so whoever
    // shows the bar must switch on both.
    fill->setVisible(false);
    back->addChild(fill);
    return {back, fill};
}

eng::Sprite* FieldActions::spriteFromFrame(const std::string& frameName) {
    eng::Sprite* sprite = nullptr;
    // An unknown name never reaches the frame constructor; it falls through to the empty sprite.
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) {
        sprite = eng::Sprite::createWithSpriteFrameName(frameName);
    }
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

int FieldActions::playEffect(const std::string& name) {
    if (SoundManager* sound = FieldHost::getInstance()->getSoundManager()) {
        return sound->playEffect(name, false);
    }
    return -1;
}

int FieldActions::playEffectSimpleMulty(const std::string& name) {
    if (SoundManager* sound = FieldHost::getInstance()->getSoundManager()) {
        return static_cast<int>(sound->playEffectSimpleMulty(name, false));
    }
    // No manager gives 0 here but -1 in playEffect, so callers cannot test both results the same
    // way.
    return 0;
}

#include "run/FieldActions.h"

#include "app/GameDirector.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/SoundManager.h"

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

eng::Sprite* FieldActions::spriteFromFrame(const std::string& frameName) {
    eng::Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) {
        sprite = eng::Sprite::createWithSpriteFrameName(frameName);
    }
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

int FieldActions::playEffect(const std::string& name) {
    if (SoundManager* sound = GameDirector::getInstance()->getSoundManager()) {
        return sound->playEffect(name, false);
    }
    return -1;
}

int FieldActions::playEffectSimpleMulty(const std::string& name) {
    if (SoundManager* sound = GameDirector::getInstance()->getSoundManager()) {
        return static_cast<int>(sound->playEffectSimpleMulty(name, false));
    }
    return 0;
}

/*
 * Builds short-lived number labels and particle bursts, each running an action sequence that ends
 * by removing the node. The number methods share addNumber to make and attach the label, and the
 * two rising ones share riseAndFade. A returned label is already in the tree with its action
 * started, so callers should use it at once and not keep the pointer past its show.
 */
#include "screens/kit/StaticFunction.h"

#include <string>

#include "core/GameNames.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"

namespace {

eng::Label* addNumber(eng::Node* parent, const std::string& text, float fontSize,
                      eng::Vec2 position) {
    eng::Label* label = eng::Label::createWithTTF(text, kDisplayFont, fontSize);
    label->setPosition(position);
    parent->addChild(label, 0);
    return label;
}

// Up 100 points in 0.2 s, fade out in 0.3 s, gone.
void riseAndFade(eng::Label* label) {
    // The steps run one after another, so the label stays for 0.2 + 0.3 = 0.5 s and is fully
    // visible for the whole rise.
    label->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.2f, {0.0f, 100.0f}),
                               eng::FadeOut::create(0.3f), eng::RemoveSelf::create()}));
}

// One colour channel: a random 32-bit number mod 255, over 255.
float randomChannel() {
    // The remainder runs from 0 to 254, so a channel reaches at most 254 / 255, about 0.996; a
    // remainder of 51 gives 0.2.
    return static_cast<float>(eng::Random::getInstance()->randomUint32() % 255u) / 255.0f;
}

eng::Color4F randomOpaqueColour() {
    const float r = randomChannel();
    const float g = randomChannel();
    const float b = randomChannel();
    return {r, g, b, 1.0f};
}

}  // namespace

void StaticFunction::createNumperUp(eng::Node* parent, int value, eng::Vec2 position,
                                    eng::Color3B colour) {
    eng::Label* label = addNumber(parent, "+" + std::to_string(value), 79.2f, position);
    // Alpha 255 makes the text colour opaque, leaving the disappearance to the fade action.
    label->setTextColor(eng::Color4B(colour, 255));
    riseAndFade(label);
}

// The sign is plain text put before the number, so value is the size of the loss: 5 shows "-5",
// while -5 would show "--5".
eng::Label* StaticFunction::createNumperUpMinus(eng::Node* parent, int value, eng::Vec2 position) {
    eng::Label* label = addNumber(parent, "-" + std::to_string(value), 96.0f, position);
    riseAndFade(label);
    return label;
}

eng::Label* StaticFunction::createNumperJumpDown(eng::Node* parent, int value, eng::Vec2 position) {
    eng::Label* label = addNumber(parent, std::to_string(value), 145.0f, position);
    // The draw sets how far from its start the label lands: -150 puts the end 150 points to the
    // left and 1000 below.
    const float sideways = static_cast<float>(eng::Random::getInstance()->randomInt(-400, 400));
    label->runAction(eng::Sequence::create(
        {eng::JumpBy::create(1.0f, {sideways, -1000.0f}, 800.0f, 1), eng::RemoveSelf::create()}));
    return label;
}

// The explosion preset with the game's own texture, rate, speed, life and
// colours; it leaves when its particles are gone, and after 5 s in any case.
void StaticFunction::playParticle(eng::Node* parent, eng::Vec2 position, float speed, float rate,
                                  int z) {
    eng::ParticleSystem* burst = eng::ParticleSystem::createExplosion();
    burst->setTexture("effect/particle.png");
    burst->setEmissionRate(rate);
    burst->setSpeed(speed);
    burst->setLife(1.0f);
    // Start and end colours are drawn separately, six random numbers a burst, so particles shift
    // from one colour to an unrelated one.
    burst->setStartColor(randomOpaqueColour());
    burst->setEndColor(randomOpaqueColour());
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(position);
    parent->addChild(burst, z);
    burst->runAction(
        eng::Sequence::create({eng::DelayTime::create(5.0f), eng::RemoveSelf::create()}));
}

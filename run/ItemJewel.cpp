/*
 * Builds a jewel that glows and sparkles while it stands, and reports its kind when it dies.
 * initJewel stores the kind first, because the type, the colour and the glow file all derive from
 * it. The scheduled createEffect then reads the colour that initColor stored.
 */
#include "run/ItemJewel.h"

#include "core/FieldHost.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "run/EnemyManager.h"
#include "run/FieldActions.h"

ItemJewel* ItemJewel::create(int kind) {
    return eng::initAndAutorelease(new ItemJewel(), &ItemJewel::initJewel, kind);
}

bool ItemJewel::initJewel(int kind) {
    jewelKind_ = kind;
    // Jewel types start after 100: kind 3 has type 103.
    if (!initItem(100 + kind)) return false;
    initColor();
    // A sparkle starts every 0.2 seconds and its three pictures last 0.3, so neighbouring sparkles
    // overlap briefly.
    schedule([this](float) { createEffect(); }, 0.2f, "create Effect");
    addBlinkingGlow("effect/glow_effect/img_jewelglow" + std::to_string(kind) + ".png");
    onSideAttack();
    return true;
}

eng::Color3B ItemJewel::sparkleColorForKind(int kind) {
    static const eng::Color3B kColors[] = {{138, 246, 249}, {154, 159, 247}, {152, 244, 189},
                                           {255, 196, 131}, {255, 151, 191}, {213, 146, 244},
                                           {217, 234, 157}};
    // Kinds count from 1 and the table from 0, so this check keeps kind - 1 inside the seven
    // entries; other kinds sparkle white.
    if (kind < 1 || kind > 7) return eng::Color3B::white();
    return kColors[kind - 1];
}

void ItemJewel::initColor() {
    sparkleColor_ = sparkleColorForKind(jewelKind_);
}

void ItemJewel::createEffect() {
    auto* sparkle = FieldActions::spriteFromFile("jewels/img_sparkle1.png");
    sparkle->setScale(2.0f);
    sparkle->setColor(sparkleColor_);
    sparkle->setPosition(getRandomPosition());
    addChild(sparkle);
    // RemoveSelf must close the sequence, or about five finished sprites a second would pile up on
    // the jewel.
    sparkle->runAction(eng::Sequence::create(
        {FieldActions::animateFiles(
             {"jewels/img_sparkle1.png", "jewels/img_sparkle2.png", "jewels/img_sparkle3.png"},
             0.1f),
         eng::RemoveSelf::create()}));
}

// Side 0 bottom, 1 top, 2 left, 3 right: a strip 6 points deep just outside
// the 100-point square around the centre.
eng::Vec2 ItemJewel::getRandomPosition() const {
    auto* random = eng::Random::getInstance();
    int side = random->randomInt(0, 3);
    if (side <= 1) {
        float x = -50.0f + 100.0f * random->randomReal();
        float y = -56.0f + 6.0f * random->randomReal();
        // The bottom strip spans y -56 to -50; adding 106 moves it to 50 to 56, the top strip. The
        // left and right sides use the same shift on x.
        return {x, side == 1 ? y + 106.0f : y};
    }
    float x = -56.0f + 6.0f * random->randomReal();
    float y = -50.0f + 100.0f * random->randomReal();
    return {side == 3 ? x + 106.0f : x, y};
}

void ItemJewel::objectDie(bool flag) {
    (void)flag;
    auto* director = FieldHost::getInstance();
    // The host gets the kind and the position, the manager below only the kind; without a manager
    // the host still receives the jewel.
    director->addJewel(jewelKind_, getPosition());
    dieAnimation();
    if (EnemyManager* manager = director->getEnemyManager()) manager->addJewelDataIndex(jewelKind_);
    FieldActions::playEffect("item.wav");
}

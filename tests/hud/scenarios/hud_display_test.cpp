// What the HUD shows during a run: the distance, the health bar with its
// guard part, the danger overlay at 15 % health, the control layout from
// "setting key", and the skill buttons locked, ready and cooling down.

#include <gtest/gtest.h>

#include "app/GameDirector.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "hud/Joystick.h"
#include "hud/SkillButton.h"
#include "run/Player.h"
#include "tests/support/game/GameWorld.h"

namespace {

// These tests start a run, push values into the HUD or the store, and check the labels, bars,
// overlay, notices and buttons that result. Some effects are there as soon as the call returns and
// are checked without a frame between, while flashes, fades and cooldowns need the clock stepped
// past their length. Settings and skill levels are written before startRun so that the run opens
// with them.
class HudDisplay : public GameWorld {};

TEST_F(HudDisplay, DistanceShowsInMetres) {
    startRun();
    EXPECT_EQ(ui()->getDistanceLabel()->getString(), "0M");
    ui()->setScore(123);
    EXPECT_EQ(ui()->getDistanceLabel()->getString(), "123M");
    EXPECT_EQ(ui()->getScore(), 123);
}

TEST_F(HudDisplay, HealthBarScalesAndTheGuardPartStartsWhereHealthEnds) {
    startRun();
    // The arguments are health, guard and maximum: 500 of 1000 scales the red bar to 0.5, and 250
    // of 1000 scales the blue one to 0.25.
    ui()->updateHealthPoint(500, 250, 1000);
    step();
    EXPECT_EQ(ui()->getRedBar()->getColor(), eng::Color3B(255, 255, 255)) << "a change flashes";
    stepSeconds(0.35f);
    EXPECT_NEAR(ui()->getRedBar()->getScaleX(), 0.5f, 1e-3f);
    EXPECT_NEAR(ui()->getBlueBar()->getScaleX(), 0.25f, 1e-3f);
    // The guard bar begins at the scaled end of the red bar, half its width here, plus an inset of
    // 10.
    EXPECT_NEAR(ui()->getBlueBar()->getPositionX(),
                ui()->getRedBar()->getContentSize().width * 0.5f + 10.0f, 0.5f);
    EXPECT_EQ(ui()->getRedBar()->getColor(), eng::Color3B(220, 59, 59));

    // Health below zero must not give a negative scale, which would draw the bar mirrored. Guard
    // drops from 250 to 0, so this time the blue bar flashes as well.
    ui()->updateHealthPoint(-40, 0, 1000);
    step();
    EXPECT_EQ(ui()->getBlueBar()->getColor(), eng::Color3B(255, 255, 255));
    stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(ui()->getRedBar()->getScaleX(), 0.0f) << "negative health is an empty bar";
    EXPECT_FLOAT_EQ(ui()->getBlueBar()->getScaleX(), 0.0f);
}

TEST_F(HudDisplay, DangerOverlayAtFifteenPerCentAndOnlyOne) {
    startRun();
    auto* director = GameDirector::getInstance();
    // 150 of 1000 is exactly 15 % and already warns; 151 below is just over the limit and takes
    // the overlay away.
    director->dangerEffectCheck(150, 1000);
    eng::Sprite* overlay = ui()->getDangerOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getImageName(), "effect/img_nohp.png");
    director->dangerEffectCheck(100, 1000);
    EXPECT_EQ(ui()->getDangerOverlay(), overlay) << "a second warning adds no overlay";
    director->dangerEffectCheck(151, 1000);
    EXPECT_EQ(ui()->getDangerOverlay(), nullptr);
    // The overlay went away with the call above, so this one finds none and has to cope with that.
    ui()->offDangerEffect();  // without an overlay: nothing
}

TEST_F(HudDisplay, ASecondSkillNoticeReplacesTheFirstAtOnce) {
    startRun();
    ui()->createSkillPopup(4, true);
    eng::Sprite* first = ui()->getSkillNotice();
    // The first notice was made with true and this one with false, and it is this one that
    // disappears within 2 s without being removed.
    ui()->createSkillPopup(3, false);
    EXPECT_NE(ui()->getSkillNotice(), first);
    EXPECT_EQ(ui()->getSkillNotice()->getImageName(), "skillpopup/img_gainhp.png");
    stepSeconds(2.0f);
    EXPECT_EQ(ui()->getSkillNotice(), nullptr) << "a passing notice goes by itself";
}

TEST_F(HudDisplay, ARemovedNoticeFinishesGrowingWhileItFades) {
    startRun();
    ui()->createSkillPopup(5, true);
    eng::Sprite* notice = ui()->getSkillNotice();
    // At 0.1 s the notice is still growing, so the removal overlaps the growth and both have to
    // run side by side.
    stepSeconds(0.1f);
    ui()->removeSkillPopup();
    // The HUD forgets the notice at once, while the node stays its child until the fade ends. A
    // new notice can therefore be shown in the meantime.
    EXPECT_EQ(ui()->getSkillNotice(), nullptr);
    stepSeconds(0.4f);
    ASSERT_EQ(notice->getParent(), ui()) << "still fading";
    EXPECT_NEAR(notice->getScale(), 1.0f, 1e-3f);
    EXPECT_LT(notice->getOpacity(), 255);
    stepSeconds(0.6f);
    // The children are searched by picture name because the old pointer may no longer be used: a
    // node that has left its parent can be freed.
    for (eng::Node* child : ui()->getChildren()) {
        EXPECT_NE(child->getImageName(), "skillpopup/img_horsecarriage.png") << "removed itself";
    }
}

// A value of the setting and the x positions it should give the joystick and the skill buttons.
struct LayoutCase {
    const char* name;
    int settingKey;
    float joystickX;
    float skillX;
};

class ControlLayout : public GameWorld, public testing::WithParamInterface<LayoutCase> {};

TEST_P(ControlLayout, SettingKeyPlacesJoystickAndSkillButtons) {
    // The setting is in place before the run starts, so this covers the layout a run opens with;
    // switching during a run has its own test.
    eng::Settings::getInstance()->setInt("setting key", GetParam().settingKey);
    startRun();
    EXPECT_EQ(ui()->getJoystick()->getPosition(), eng::Vec2(GetParam().joystickX, 440));
    // Icon and fill are separate nodes that lie over each other, so both have to move with the
    // layout.
    for (SkillButton* button :
         {ui()->getStraightButton(), ui()->getShieldButton(), ui()->getPowerAttackButton()}) {
        EXPECT_FLOAT_EQ(button->getIcon()->getPositionX(), GetParam().skillX);
        EXPECT_FLOAT_EQ(button->getFill()->getPositionX(), GetParam().skillX);
    }
}

// The two layouts mirror each other in a width of 1242: 1242 - 410 = 832 and 1242 - 260 = 982. The
// value 7 shows that only 0 selects the default and other values act like 1.
INSTANTIATE_TEST_SUITE_P(Keys, ControlLayout,
                         testing::Values(LayoutCase{"Default", 0, 832, 260},
                                         LayoutCase{"Mirrored", 1, 410, 982},
                                         LayoutCase{"AnyOtherValue", 7, 410, 982}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudDisplay, ChangeButtonSwitchesTheLayoutBackAndForth) {
    startRun();
    // One call both stores the new value and moves the controls, with no frame needed in between.
    scene()->changeKey();
    EXPECT_EQ(eng::Settings::getInstance()->getInt("setting key", 0), 1);
    EXPECT_EQ(ui()->getJoystick()->getPosition(), eng::Vec2(410, 440));
    scene()->changeKey();
    EXPECT_EQ(eng::Settings::getInstance()->getInt("setting key", 0), 0);
    EXPECT_EQ(ui()->getJoystick()->getPosition(), eng::Vec2(832, 440));
}

class SkillButtons : public GameWorld {
protected:
    // Touches a point 20 above the icon's centre and lifts again without a frame between, so a
    // button has to react to the touch itself. The finger number 3 keeps clear of the joystick's
    // usual finger 0.
    void tapButton(SkillButton* button) {
        const eng::Vec2 at = button->getIcon()->getPosition() + eng::Vec2{0, 20};
        td().touchDown(3, at.x, at.y);
        td().touchUp(3, at.x, at.y);
    }
};

TEST_F(SkillButtons, AnUnlearnedSkillShowsItsLockedPictureAndNeverFires) {
    startRun();
    SkillButton* straight = ui()->getStraightButton();
    EXPECT_TRUE(straight->isLocked());
    EXPECT_EQ(straight->getIcon()->getImageName(), "skillui/img_enable_straight.png");
    EXPECT_EQ(straight->getIcon()->getOpacity(), 255);
    EXPECT_FALSE(straight->getFill()->isVisible());
    tapButton(straight);
    step();
    // Ready only means that no cooldown is running, so a locked button is ready too; a skill that
    // had fired would read false here.
    EXPECT_TRUE(straight->isReady()) << "nothing started";
    EXPECT_TRUE(GameDirector::getInstance()->isPlayerNormalState());
}

TEST_F(SkillButtons, ALearnedSkillIsReadyAtOnceThenCoolsDownAfterFiring) {
    // Level 1 unlocks the skill, and it has to be stored before the run builds its buttons.
    store()->updateDataTable(DataManager::kSmashLevelKey, 1);
    startRun();
    SkillButton* smash = ui()->getPowerAttackButton();
    EXPECT_FALSE(smash->isLocked());
    EXPECT_EQ(smash->getIcon()->getOpacity(), 255) << "ready and bright from the first frame";
    EXPECT_NE(td().findByName("effect/skil_glow/img_attack_glow.png"), nullptr)
        << "the icon keeps its glow's name";

    tapButton(smash);
    EXPECT_FLOAT_EQ(smash->getElapsed(), 0.0f) << "fired: the cooldown restarts";
    EXPECT_EQ(smash->getIcon()->getOpacity(), 120);
    // The full height comes from the texture because the fill's own content size changes during
    // the cooldown.
    const float fullHeight = smash->getFill()->getTexture()->getContentSize().height;
    // The cooldown lasts about 10 s: after 5.0 s the fill is at half height, and the further 5.1 s
    // below carry it just past the end.
    stepSeconds(5.0f);
    EXPECT_NEAR(smash->getFill()->getContentSize().height, fullHeight / 2, fullHeight * 0.02f)
        << "half-way the fill shows the lower half";
    tapButton(smash);
    // Had the second tap fired the skill, the elapsed time would have gone back to 0.
    EXPECT_GT(smash->getElapsed(), 4.9f) << "a cooling button ignores touches";
    stepSeconds(5.1f);
    EXPECT_TRUE(smash->isReady());
    EXPECT_EQ(smash->getIcon()->getOpacity(), 255);
}

}  // namespace

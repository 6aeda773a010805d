// The consent popups on their own, in a running scene on the manual clock:
// their layout rules, the line separator in the body, the scroll bar that
// follows and drags the policy text, the setting guide's checks of the
// device, and buttons that answer once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bridge/JavaSide.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/TestDirector.h"
#include "tests/userprivacy/consent_device_side.h"
#include "userprivacy/UPAgreementPopup.h"
#include "userprivacy/UPNoticePopup.h"
#include "userprivacy/UPScrollBar.h"
#include "userprivacy/UPSettingPopup.h"

namespace {

class ConsentPopups : public ::testing::Test {
protected:
    void SetUp() override {
        // With the variable unset, the search paths stay as they are.
        if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) {
            eng::FileUtils::getInstance()->setSearchPaths({assets});
        }
        // install() returns the side it replaces. The fixture owns it until TearDown puts it back,
        // so the swap does not reach into the next test.
        previous_ = JavaSide::install(std::make_unique<testsupport::ConsentDeviceSide>(device));
    }
    void TearDown() override { JavaSide::install(std::move(previous_)); }

    // Adds the popup to the scene and lets it grow to its size.
    template <typename Popup>
    Popup* show(Popup* popup) {
        td.scene()->addChild(popup);
        // Long enough for popups created with a delay of 0. One with a longer delay would still be
        // at scale 0, and taps on its buttons would miss.
        td.stepSeconds(0.5f);
        return popup;
    }
    void tapNode(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        // The middle is given in the node's own coordinates, so positions and scales of its
        // parents are taken into account. The step after the tap lets its effects run.
        const eng::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        td.tap(at.x, at.y);
        td.step();
    }
    static std::string longText() {
        std::string text;
        // The text ends in a line break, so its 80 lines split into 81 pieces with an empty last
        // one. A test below counts on that.
        for (int line = 1; line <= 80; ++line) text += "Line " + std::to_string(line) + "\n";
        return text;
    }

    // Shared with the installed Java side, so a change made by a test is seen at the popup's next
    // question to the device.
    std::shared_ptr<testsupport::ConsentDevice> device =
        std::make_shared<testsupport::ConsentDevice>();
    testsupport::TestDirector td;

private:
    std::unique_ptr<JavaSide> previous_;
};

TEST_F(ConsentPopups, TheLineSeparatorBreaksTheBodyAsANewLineWould) {
    // Measures with the font, size and line width of the popup's body. They have to stay the same
    // as the body's, because the last check compares the two heights.
    auto height = [](const std::string& text) {
        eng::Label* label = eng::Label::createWithTTF(text, UPPopup::kBoldFont, 32);
        label->setMaxLineWidth(UPPopup::kLineWidth);
        return label->getContentSize().height;
    };
    // Drawn as a blank, the separator would leave both texts on one line and the heights equal.
    EXPECT_GT(height("Yes.\u2028No."), height("Yes. No.")) << "U+2028 drew as a blank";
    EXPECT_FLOAT_EQ(height("Yes.\u2028No."), height("Yes.\nNo."));

    UPAgreementPopup* popup = UPAgreementPopup::create("policy", nullptr, nullptr, 0.0f);
    std::string withNewLine = UPPopup::kNoticeText;
    // Replaces the first separator only. The notice text has to contain one: otherwise find()
    // gives npos and replace() throws std::out_of_range.
    withNewLine.replace(withNewLine.find("\u2028"), std::string("\u2028").size(), "\n");
    EXPECT_FLOAT_EQ(popup->getBody()->getContentSize().height, height(withNewLine));
}

TEST_F(ConsentPopups, TheAgreementLaysOutTitleBodyBoxAndButtons) {
    UPAgreementPopup* popup = UPAgreementPopup::create(longText(), nullptr, nullptr, 0.0f);
    const eng::Label* title = popup->getTitle();
    const eng::Label* body = popup->getBody();
    EXPECT_EQ(title->getString(), "Yes, it's GDPR.");
    EXPECT_EQ(title->getTextColor(), (eng::Color4B{76, 191, 86, 255}));
    // Heights count downwards from the title, so positions are negative. The body hangs 30 points
    // below the title's height.
    EXPECT_FLOAT_EQ(body->getPositionY(), -(title->getContentSize().height + 30));
    const eng::ScrollView* box = popup->getScrollView();
    EXPECT_EQ(box->getViewSize(), (eng::Size{900, 630}));
    // The lower edge of the body less a gap of 42. The box is 630 high and placed by its bottom
    // edge, which gives top - 630 + 10 below.
    const float top = body->getPositionY() - body->getContentSize().height - 42;
    EXPECT_FLOAT_EQ(box->getPositionX(), -943.0f / 2);
    EXPECT_FLOAT_EQ(box->getPositionY(), top - 630 + 10);
    EXPECT_FLOAT_EQ(popup->getLeftButton()->getPositionY(), box->getPositionY() - 120);
    EXPECT_FLOAT_EQ(popup->getLeftButton()->getPositionX(), -180);
    EXPECT_FLOAT_EQ(popup->getRightButton()->getPositionX(), 180);
    EXPECT_EQ(popup->getLeftButton()->getImageName(), "UserPrivacy/pop_btn_agree.png")
        << "the left picture carries the word DISAGREE";
    // The file names do not tell what a button answers. The side does: left disagrees, right
    // agrees.
    EXPECT_EQ(popup->getRightButton()->getImageName(), "UserPrivacy/pop_btn_disagree.png");
    // Reaches from 135 above the origin down to the buttons and shifts the content so that the
    // popup sits around the middle. With buttons at -1000, h is 1135 and the content moves to
    // 537.5.
    const float h = 135 - popup->getLeftButton()->getPositionY();
    EXPECT_FLOAT_EQ(popup->getContent()->getPositionY(), h / 2 - 30);
    const eng::Size visible = td.director()->getVisibleSize();
    EXPECT_EQ(popup->getPosition(), (eng::Vec2{visible.width / 2, visible.height / 2}));
}

TEST_F(ConsentPopups, ThePolicyTextStartsAtItsTopAndFillsTheInnerContainer) {
    UPAgreementPopup* popup = show(UPAgreementPopup::create(longText(), nullptr, nullptr, 0.0f));
    const eng::ScrollView* box = popup->getScrollView();
    const eng::Node* text = popup->getPolicyTextNode();
    EXPECT_EQ(text->getPosition(), (eng::Vec2{25, 70}));
    const float inner = box->getInnerContainerSize().height;
    // The 70 points under the text belong to the scrolled area, so the last line can be pulled
    // clear of the box's lower edge.
    EXPECT_FLOAT_EQ(inner, 70 + text->getContentSize().height);
    EXPECT_GT(inner, 630) << "80 lines do not fit the box";
    // The text's top is in view when the container hangs below the box by what does not fit. An
    // inner height of 2000 gives -1370, and 0 would show the bottom.
    EXPECT_FLOAT_EQ(box->getInnerContainer()->getPositionY(), 630 - inner);
    EXPECT_EQ(text->getChildrenCount(), 81u) << "one label per line, the last one empty";
}

TEST_F(ConsentPopups, TheScrollBarFollowsTheTextAndDragsIt) {
    UPAgreementPopup* popup = show(UPAgreementPopup::create(longText(), nullptr, nullptr, 0.0f));
    eng::ScrollView* box = popup->getScrollView();
    UPScrollBar* bar = popup->getScrollBar();
    const float L = bar->getTrackLength();
    const float H = bar->getContentHeight();
    const float T = bar->getThumbHeight();
    EXPECT_FLOAT_EQ(L, 625);
    EXPECT_FLOAT_EQ(H, box->getInnerContainerSize().height);
    // The thumb takes the same share of the track as the track of the text. With L = 625 and a
    // text of 2500 it is 156.25 high.
    EXPECT_FLOAT_EQ(T, L * L / H);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 943.0f / 2 - 21.5f - 5);

    box->jumpToBottom();
    // The bar copies the text's position once per frame, so a jump shows on the thumb only after a
    // step.
    td.step();
    EXPECT_NEAR(bar->getThumb()->getPositionY(), 0.0f, 0.01f) << "text at its bottom, thumb at 0";
    box->jumpToTop();
    td.step();
    // At the top the container is at 630 - H. With H = 2500 that is -1870, and the thumb stands at
    // 1870 / 2500 * 625 = 467.5.
    EXPECT_NEAR(bar->getThumb()->getPositionY(), -((630 - H) / H) * L, 0.01f);

    // Press on the thumb and drag it down by 100 points.
    const eng::Vec2 grip = bar->getThumb()->convertToWorldSpace({0, T / 2});
    td.touchDown(1, grip.x, grip.y);
    // While the thumb is held, the bar moves the text. If it went on following as well, both would
    // write the same position.
    EXPECT_FALSE(bar->isFollowing());
    const float startY = bar->getThumb()->getPositionY();
    td.touchMove(1, grip.x, grip.y - 100);
    EXPECT_FLOAT_EQ(bar->getThumb()->getPositionY(), startY - 100);
    // The formula above turned round. With H = 2500, a thumb dragged from 467.5 to 367.5 puts the
    // container at -1470, so 100 points on the track move the text by 400.
    EXPECT_NEAR(box->getInnerContainer()->getPositionY(), -H * ((startY - 100) / L), 0.01f);
    // Far beyond the end of the track: the thumb has to stop at 0 and not run along with the
    // finger.
    td.touchMove(1, grip.x, grip.y - 5000);
    EXPECT_FLOAT_EQ(bar->getThumb()->getPositionY(), 0.0f) << "the thumb leaves its track";
    td.touchUp(1, grip.x, grip.y - 5000);
    EXPECT_TRUE(bar->isFollowing());
}

// A keyboard or controller player reads the whole policy: every way of
// scrolling moves the text, and the bar follows it to the end.
TEST_F(ConsentPopups, KeysTheWheelAndThePadScrollThePolicyWithTheBarFollowing) {
    UPAgreementPopup* popup = show(UPAgreementPopup::create(longText(), nullptr, nullptr, 0.0f));
    eng::ScrollView* box = popup->getScrollView();
    UPScrollBar* bar = popup->getScrollBar();
    eng::EventDispatcher* input = td.director()->getEventDispatcher();
    // The offset is negative at the top of the text and 0 at its end, so reading on gives positive
    // differences and going back negative ones.
    auto offset = [&] { return box->getContentOffset().y; };
    const float top = offset();
    auto scrolledBy = [&](const std::function<void()>& act) {
        const float before = offset();
        act();
        return offset() - before;
    };
    EXPECT_FLOAT_EQ(scrolledBy([&] { td.pressKey(eng::KeyCode::DOWN_ARROW); }), 40);
    EXPECT_FLOAT_EQ(scrolledBy([&] { td.pressKey(eng::KeyCode::UP_ARROW); }), -40);
    // A page is the box's height less one arrow step, 630 - 40 = 590, so some of the last lines
    // stay in view.
    EXPECT_FLOAT_EQ(scrolledBy([&] { td.pressKey(eng::KeyCode::PAGE_DOWN); }), 630 - 40);
    EXPECT_FLOAT_EQ(scrolledBy([&] { td.pressKey(eng::KeyCode::PAGE_UP); }), -(630 - 40));
    td.pressKey(eng::KeyCode::END);
    td.step();
    EXPECT_FLOAT_EQ(offset(), 0.0f) << "End shows the last line";
    EXPECT_NEAR(bar->getThumb()->getPositionY(), 0.0f, 0.01f) << "the bar did not follow";
    td.pressKey(eng::KeyCode::HOME);
    EXPECT_FLOAT_EQ(offset(), top);

    const eng::Vec2 inside = box->convertToWorldSpace({450, 300});
    // The box is 630 high, so 900 lies 270 points above its upper edge.
    const eng::Vec2 outside = box->convertToWorldSpace({450, 900});
    EXPECT_FLOAT_EQ(scrolledBy([&] { input->dispatchMouseScroll(inside, -1.0f); }), 120);
    EXPECT_FLOAT_EQ(scrolledBy([&] { input->dispatchMouseScroll(outside, -1.0f); }), 0)
        << "the wheel away from the box scrolled it";
    EXPECT_FLOAT_EQ(scrolledBy([&] { input->dispatchMouseScroll(inside, 1.0f); }), -120);

    EXPECT_FLOAT_EQ(scrolledBy([&] {
                        input->dispatchControllerButton(eng::ControllerButton::DPAD_DOWN, true);
                        // The release is part of the measured action: the expected 40 is one step
                        // for the whole press, not one for each event.
                        input->dispatchControllerButton(eng::ControllerButton::DPAD_DOWN, false);
                    }),
                    40);
    const float held = scrolledBy([&] {
        input->dispatchControllerStick({0.0f, -1.0f});
        // 30 frames are half a second, so 600 points mean 1200 per second at full tilt. The 30
        // frames after the stick rests would show a scroll that runs on.
        td.step(30);
        input->dispatchControllerStick({0.0f, 0.0f});
        td.step(30);
    });
    EXPECT_NEAR(held, 600, 1) << "half a second of a full stick, and nothing once it rests";
    const float before = offset();
    // Lets the bar catch up with the last scroll before the two are compared. The stick is at
    // rest, so the offset read above still holds.
    td.step();
    EXPECT_NEAR(bar->getThumb()->getPositionY(), -(before / bar->getContentHeight()) * 625, 0.01f);
}

TEST_F(ConsentPopups, ATouchFarFromTheThumbIsLeftToTheText) {
    UPAgreementPopup* popup = show(UPAgreementPopup::create(longText(), nullptr, nullptr, 0.0f));
    UPScrollBar* bar = popup->getScrollBar();
    // 200 points to the left of the thumb and below its origin. The bar must not take this touch,
    // so it goes on following the text.
    const eng::Vec2 far = bar->getThumb()->convertToWorldSpace({-200, -200});
    td.touchDown(1, far.x, far.y);
    EXPECT_TRUE(bar->isFollowing());
    td.touchUp(1, far.x, far.y);
}

TEST_F(ConsentPopups, AShortTextFillsTheTrackAndCannotBeDragged) {
    UPAgreementPopup* popup = show(UPAgreementPopup::create("Short.", nullptr, nullptr, 0.0f));
    UPScrollBar* bar = popup->getScrollBar();
    // For a text shorter than the track, L * L / H would be too long: 500 points would give 781.
    // The thumb must stop at the track's 625.
    EXPECT_FLOAT_EQ(bar->getThumbHeight(), bar->getTrackLength());
    td.step();
    EXPECT_FLOAT_EQ(bar->getThumb()->getPositionY(), 0.0f) << "the thumb left its track";
    const eng::Vec2 grip = bar->getThumb()->convertToWorldSpace({0, 10});
    td.touchDown(1, grip.x, grip.y);
    // A thumb as long as its track has no way to go, so the drag must leave it at 0.
    td.touchMove(1, grip.x, grip.y - 100);
    EXPECT_FLOAT_EQ(bar->getThumb()->getPositionY(), 0.0f);
    td.touchUp(1, grip.x, grip.y - 100);
}

TEST_F(ConsentPopups, EachButtonAnswersOnceAndThePopupLeaves) {
    int agreed = 0;
    int disagreed = 0;
    UPAgreementPopup* popup = show(UPAgreementPopup::create(
        "policy", [&] { ++disagreed; }, [&] { ++agreed; }, 0.0f));
    // Keeps the popup alive after it has left the scene, because the last check still reads its
    // parent.
    eng::RefPtr<UPAgreementPopup> held(popup);
    tapNode(popup->getRightButton());
    tapNode(popup->getRightButton());
    // Calls the handler directly, past the disabled button, so the popup itself has to remember
    // that it was answered.
    popup->onDisagree();
    EXPECT_EQ(agreed, 1);
    EXPECT_EQ(disagreed, 0) << "a popup on its way out answered again";
    EXPECT_FALSE(popup->getLeftButton()->isEnabled());
    td.stepSeconds(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr) << "the popup did not leave after shrinking";
}

TEST_F(ConsentPopups, APopupGrowsAfterItsDelay) {
    UPNoticePopup* popup = UPNoticePopup::create(nullptr, nullptr, 0.5f);
    // Added by hand, because show() would already step half a second and hide the state before the
    // delay ends.
    td.scene()->addChild(popup);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.0f);
    td.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.0f) << "grew before its delay";
    td.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
}

TEST_F(ConsentPopups, TheNoticeHasItsPictureAndGotItOnTheLeft) {
    int gotit = 0;
    int back = 0;
    UPNoticePopup* popup = show(UPNoticePopup::create([&] { ++gotit; }, [&] { ++back; }, 0.0f));
    EXPECT_EQ(popup->getTitle()->getString(), "BUT WAIT!");
    const eng::Sprite* picture = popup->getPicture();
    EXPECT_FLOAT_EQ(picture->getScale(), 2.0f);
    // The picture is drawn at scale 2, but its content size is the unscaled one, hence the factor.
    // A picture 200 high puts the buttons 400 + 145 = 545 points below its position.
    EXPECT_FLOAT_EQ(popup->getLeftButton()->getPositionY(),
                    picture->getPositionY() - 2 * picture->getContentSize().height - 145);
    tapNode(popup->getLeftButton());
    EXPECT_EQ(gotit, 1);
    EXPECT_EQ(back, 0);
}

struct GuideCase {
    const char* name;
    bool turnOn;
    bool deviceAllows;
    // True exactly when turnOn and deviceAllows are equal: the guide is then satisfied at its
    // first look at the device.
    bool okayAtFirstCheck;
};

void PrintTo(const GuideCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingGuide : public ConsentPopups, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(SettingGuide, EnablesOkayAtTheFirstCheckAfterTheDeviceMatches) {
    const GuideCase& c = GetParam();
    device->adTracking = c.deviceAllows;
    std::optional<UPResultType> result;
    UPSettingPopup* guide =
        UPSettingPopup::create([&](UPResultType r) { result = r; }, nullptr, c.turnOn, 0.5f);
    td.scene()->addChild(guide);
    EXPECT_EQ(guide->getTitle()->getString(), c.turnOn ? "TURN ON" : "TURN OFF");
    EXPECT_EQ(guide->getSettingLine()->getString(),
              c.turnOn ? "Google Setting - Ads - Disable opt out of interest-based ads"
                       : "Google Setting - Ads - Enable opt out of interest-based ads");
    EXPECT_FALSE(guide->isOkayOn());
    // About 30 % of 255: okay is dimmed as long as it is disabled.
    EXPECT_EQ(guide->getRightButton()->getOpacity(), 76);
    EXPECT_TRUE(guide->getSpinner()->isVisible());
    // 59 + 1 frames make the 1.0 s after which the guide looks at the device for the first time
    // and opens its settings.
    td.step(59);
    EXPECT_FALSE(guide->isOkayOn()) << "checked before 1.0 s";
    EXPECT_EQ(device->count("openSettingView"), 0u);
    td.step();
    EXPECT_EQ(device->count("openSettingView"), 1u) << "the settings open 1.0 s after creation";
    EXPECT_EQ(guide->isOkayOn(), c.okayAtFirstCheck);
    EXPECT_EQ(device->count("getAdid"), c.okayAtFirstCheck ? 0u : 1u)
        << "a mismatch asks the Java side to refresh";

    tapNode(guide->getRightButton());  // okay, enabled or not
    if (!c.okayAtFirstCheck) {
        EXPECT_FALSE(result) << "okay answered while it was disabled";
        // Gives the device the state the guide waits for. The checks run once a second, so after
        // half a second okay must still be off, and the next half second brings the second check.
        device->adTracking = c.turnOn;  // the player changes the setting
        td.stepSeconds(0.5f);
        EXPECT_FALSE(guide->isOkayOn()) << "okay came on between two checks";
        td.stepSeconds(0.5f);
        EXPECT_TRUE(guide->isOkayOn());
        EXPECT_EQ(guide->getRightButton()->getOpacity(), 255);
        EXPECT_FALSE(guide->getSpinner()->isVisible());
        tapNode(guide->getRightButton());
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, c.turnOn ? UP_RESULT_AGREED : UP_RESULT_DISAGREED);
    // A guide with a mismatch has checked twice by now. Only the first check may open the
    // settings, or the player would be thrown out of the game again and again.
    EXPECT_EQ(device->count("openSettingView"), 1u) << "the settings open once";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SettingGuide,
    ::testing::Values(GuideCase{"TurnOnOnADeviceThatAllowsAlready", true, true, true},
                      GuideCase{"TurnOnOnADeviceThatOptsOut", true, false, false},
                      GuideCase{"TurnOffOnADeviceThatOptsOutAlready", false, false, true},
                      GuideCase{"TurnOffOnADeviceThatAllows", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentPopups, TheGuidesChecksEndWithIt) {
    int back = 0;
    UPSettingPopup* guide = show(UPSettingPopup::create(
        nullptr, [&] { ++back; }, true, 0.0f));
    // Answered after half a second, before the first check is due. The 3 s below run past the
    // times of several checks, so counts of 0 show that they ended with the answer.
    tapNode(guide->getLeftButton());
    EXPECT_EQ(back, 1);
    td.stepSeconds(3.0f);
    EXPECT_EQ(device->count("isAdid"), 0u) << "a guide on its way out kept checking";
    EXPECT_EQ(device->count("openSettingView"), 0u);
}

}  // namespace

namespace {

// The consent flow with keys alone, its popups modal as the flow puts them
// up: the text scrolls under the arrows while Left and Right choose a
// button, and the setting guide's ring waits on okay once it is enabled.
class ConsentByKeys : public ConsentPopups {
protected:
    template <typename Popup>
    Popup* showModal(Popup* popup) {
        eng::Node* host = eng::Node::create();
        auto* modal = eng::EventListenerTouchOneByOne::create();
        modal->setSwallowTouches(true);
        // Swallowing stops touches from going on to nodes behind. Being modal keeps the focus and
        // the keys with the popup placed under the host.
        modal->setModal(true);
        modal->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
        td.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(modal, host);
        host->addChild(popup);
        td.scene()->addChild(host);
        td.stepSeconds(0.5f);
        return popup;
    }
    // The step lets the focus and the popup react to the key before the test looks at them.
    void key(eng::KeyCode k) {
        td.pressKey(k);
        td.step();
    }
    // As a member of the derived class it is built after the director in the base class and
    // destroyed before it.
    eng::FocusNavigator focus;
};

TEST_F(ConsentByKeys, TheAgreementIsReadAndAnsweredWithoutAMouse) {
    int agreed = 0;
    key(eng::KeyCode::TAB);  // keys in use before the popup comes up
    UPAgreementPopup* popup = showModal(UPAgreementPopup::create(
        longText(), nullptr, [&] { ++agreed; }, 0.0f));
    ASSERT_NE(focus.getFocused(), nullptr) << "the ring shows at once on a modal popup";
    key(eng::KeyCode::END);
    EXPECT_FLOAT_EQ(popup->getScrollView()->getContentOffset().y, 0.0f);
    // The text is at its end, so there is nothing left to scroll. Even then Down must not move the
    // ring off the left button.
    key(eng::KeyCode::DOWN_ARROW);
    EXPECT_EQ(focus.getFocused(), popup->getLeftButton()) << "Down scrolled, it did not move";
    key(eng::KeyCode::RIGHT_ARROW);
    EXPECT_EQ(focus.getFocused(), popup->getRightButton());
    key(eng::KeyCode::ENTER);
    EXPECT_EQ(agreed, 1);
}

TEST_F(ConsentByKeys, TheSettingGuidesRingMovesToOkayOnceItIsEnabled) {
    device->adTracking = false;
    std::optional<UPResultType> result;
    key(eng::KeyCode::TAB);
    UPSettingPopup* guide =
        showModal(UPSettingPopup::create([&](UPResultType r) { result = r; }, nullptr, true, 0.0f));
    // The ring goes to the button that can be pressed: okay is still disabled, so that is the left
    // one, which leads back.
    EXPECT_EQ(focus.getFocused(), guide->getLeftButton()) << "okay waits for the device";
    device->adTracking = true;
    // With one check a second, a full second is sure to contain one, wherever the guide stands
    // after the half second in showModal().
    td.stepSeconds(1.0f);
    ASSERT_TRUE(guide->isOkayOn());
    EXPECT_EQ(focus.getFocused(), guide->getRightButton());
    key(eng::KeyCode::ENTER);
    // An empty optional is not equal to a value, so this also fails when Enter reported nothing.
    EXPECT_EQ(result, UP_RESULT_AGREED);
}

}  // namespace

// The promotion view, played as a player would: it appears once all its
// pictures have arrived from the local service, pages by swiping with its
// dots following, sends the click and opens the store on a tap of the
// centre picture, closes with its close button, and comes once a process.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "crossmarketing/CMView.h"
#include "crossmarketing/CMWebSprite.h"
#include "crossmarketing/CMWebSpriteManager.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/crossmarketing/cm_service_world.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

// Half of 1242 and half of 2208, the size in points of the menu item that one test below lays over
// the whole screen.
constexpr float kCentreX = 621.0f;  // the view's origin: the centre of the screen
constexpr float kCentreY = 1104.0f;
// The close button test works out its target from this size: half the width and half the height
// lead from the view's origin to the picture's upper right corner.
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 300;
constexpr const char* kStore = "market://details?id=g31";

// A campaign of n pictures, and the view it makes.
class PromotionView : public CMServiceWorld {
protected:
    // A later start whose access answer offers a campaign of `pictures`
    // pictures (served at /cp/pN.png unless `serve` is false).
    void offerCampaign(int pictures, bool serve = true) {
        // For two pictures this becomes "…/cp/p0.png","…/cp/p1.png": the comma goes before each
        // address but the first, so the list is valid JSON for any count. The addresses are listed
        // even when nothing is served at them, which is how a test gets a picture that cannot
        // come.
        std::string urls;
        for (int i = 0; i < pictures; ++i) {
            const std::string path = "/cp/p" + std::to_string(i) + ".png";
            if (serve) servePicture(path, kPictureWidth, kPictureHeight);
            urls += (i > 0 ? "," : "") + ("\"" + server().url(path) + "\"");
        }
        // The stored uuid makes the login skip the install and ask for the access at once. It and
        // the answer must be in place before the login below.
        storeUuid(kUuid);
        serveAccess(R"({"badgePool": [], "cp": {"gameId": 31, "type": "video", "storeUrl": ")" +
                    std::string(kStore) + R"(", "resourceUrls": [)" + urls + R"(], "rid": 77}})");
        client()->loginCrossmarketing();
        // The campaign counts as taken over once its game id is filled in. Creating the view
        // earlier would give none.
        ASSERT_TRUE(waitUntil([&] { return !client()->getViewData().gameId.empty(); }));
    }
    // The view over the running scene, once it has appeared and grown in.
    CMView* showView(int pictures) {
        // A function that returns a value cannot use ASSERT, so a missing view is recorded with
        // EXPECT and handed on as null, and each test asserts on the result.
        offerCampaign(pictures);
        client()->createView(nullptr, {0.0f, 0.0f});
        CMView* view = client()->getView();
        EXPECT_NE(view, nullptr);
        if (view == nullptr) return nullptr;
        // Taking touches is the sign that the view has appeared. The pictures come over real
        // sockets, so this wait cannot be a fixed number of frames.
        EXPECT_TRUE(waitUntil([&] { return view->isTouchOn(); })) << "the pictures never came";
        // Plays the growing-in to its end, so that positions and touch targets have their final
        // values.
        td().stepSeconds(CMView::kShowSeconds);
        // The exposure it sent as it appeared is heard before the count.
        EXPECT_TRUE(settle());
        // Marks the point from which newTargets() reads and empties the list of Java calls, so
        // that a test sees only what its own touches and keys caused.
        requestsBefore = server().requestCount();
        takeJavaCalls();
        return view;
    }
    // A finger drawn along the middle of the screen in four equal moves: from 900 to 700 it passes
    // 850, 800, 750 and 700 and is lifted there.
    void swipe(float fromX, float toX) {
        td().touchDown(0, fromX, kCentreY);
        const float step = (toX - fromX) / 4.0f;
        for (int i = 1; i <= 4; ++i)
            td().touchMove(0, fromX + step * static_cast<float>(i), kCentreY);
        td().touchUp(0, toX, kCentreY);
        // The margin of 0.05 s carries the frames past the end of the page animation, so that the
        // pictures have come to rest when the test reads them.
        td().stepSeconds(CMView::kPageSeconds + 0.05f);
    }
    // The targets sent since the view appeared.
    std::vector<std::string> newTargets() {
        // Reports still on their way must arrive first, or they would be missing from the list.
        // Only useful after showView(), which sets requestsBefore.
        EXPECT_TRUE(settle());
        const std::vector<std::string> all = targets();
        return std::vector<std::string>(all.begin() + static_cast<long>(requestsBefore), all.end());
    }
    // The centre of a picture's close button, in the world.
    static eng::Vec2 closeButtonOf(const CMView* view, size_t picture) {
        // Half the size is the button's centre in its own space, and the conversion adds the
        // positions of its parents, the view's among them. The result can be passed to tap() as it
        // is.
        const eng::Sprite* close = view->getCloseButtons()[picture];
        const eng::Size size = close->getContentSize();
        return close->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Positions are relative to the pictures' parent, so the picture of the current page is the
    // one at 0.
    static std::vector<float> pictureXs(const CMView* view) {
        std::vector<float> xs;
        for (const CMWebSprite* picture : view->getPictures())
            xs.push_back(picture->getPositionX());
        return xs;
    }

    // Requests sent so far whose target starts with `prefix`.
    size_t sent(const std::string& prefix) const {
        // rfind with position 0 can match only at the start of the target, so this is a prefix
        // test, and each match adds 1. It counts from the start of the server and does not wait,
        // so callers settle first.
        size_t count = 0;
        for (const std::string& target : targets()) count += target.rfind(prefix, 0) == 0;
        return count;
    }
    // A run starts (the view goes) and the next title asks for a view.
    CMView* nextTitle() {
        // The old view has to be gone before the new one is asked for, because the client holds
        // one view at a time. The result is null when the client declines to build another.
        client()->deleteView();
        td().step();  // the autorelease pool lets the old view go
        client()->createView(nullptr, {0.0f, 0.0f});
        return client()->getView();
    }

    // Stays 0 in tests that call offerCampaign() without showView(); newTargets() would then
    // return every request since the server started.
    size_t requestsBefore = 0;
};

// The dot exists for a single picture too but is hidden, so the list of dots can be indexed like
// the list of pictures.
TEST_F(PromotionView, OnePictureHasNoDotsAndATapOpensTheStore) {
    CMView* view = showView(1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getLocalZOrder(), CrossMarketing::kViewZOrder);
    EXPECT_EQ(view->getPosition(), eng::Vec2(kCentreX, kCentreY));
    EXPECT_EQ(view->getBackground()->getOpacity(), CMView::kBackgroundOpacity);
    EXPECT_FALSE(view->areDotsShown());
    EXPECT_FALSE(view->getPageDots()[0]->isVisible());
    EXPECT_TRUE(view->getPictures()[0]->isVisible());
    EXPECT_TRUE(client()->isViewShown());

    // 600 points is far beyond the length that turns a page, so only the lack of a second picture
    // can keep the page at 0.
    swipe(900.0f, 300.0f);
    EXPECT_EQ(view->getPage(), 0) << "one picture does not page";
    EXPECT_EQ(view->getPictures()[0]->getPositionX(), 0.0f);

    // The picture is 300 high and reaches 150 points from the centre, so a tap 100 points off
    // still falls on it.
    td().tap(kCentreX, kCentreY - 100.0f);
    EXPECT_THAT(takeJavaCalls(), testing::ElementsAre(std::string("callUrl(") + kStore + ")"));
    // Exactly one target is expected, so this also shows that the swipe above reported nothing.
    // The game id 31 and the rid 77 are those of the offered campaign.
    EXPECT_THAT(newTargets(), testing::ElementsAre(userPath() + "c/v/31?rid=77"));
}

TEST_F(PromotionView, TheCloseButtonClosesItAndNoOtherComesInThisProcess) {
    CMView* view = showView(1);
    ASSERT_NE(view, nullptr);
    const eng::Vec2 close = closeButtonOf(view, 0);
    // With a picture of 200 x 300 the button sits at 621 + 100 less the inset and 1104 + 150 less
    // the drop. Had the layout kept a size from before the download, the tap below would miss.
    EXPECT_EQ(close, eng::Vec2(kCentreX + kPictureWidth / 2 - CMView::kButtonInset,
                               kCentreY + kPictureHeight / 2 - CMView::kButtonDrop))
        << "the buttons follow the size of the picture that arrived";
    td().tap(close.x, close.y);
    // The client has let go of the view at the tap, but the node stays in the scene until its
    // closing has played. The pointer may be read here and not after the steps below.
    EXPECT_FALSE(view->isTouchOn());
    EXPECT_EQ(client()->getView(), nullptr);
    EXPECT_TRUE(takeJavaCalls().empty()) << "closing opens no store";
    // Closing is given the time of the showing plus a small margin; after it the scene must be as
    // empty as before the view came.
    td().stepSeconds(CMView::kShowSeconds + 0.05f);
    EXPECT_EQ(td().scene()->getChildrenCount(), 0u) << "the view removed itself";

    // The campaign is still held by the client, so it is the earlier showing alone that keeps a
    // second view from being built.
    client()->createView(nullptr, {0.0f, 0.0f});
    EXPECT_EQ(client()->getView(), nullptr);
    // Covers everything since the view appeared: neither the closing nor the refused second view
    // sent a request.
    EXPECT_TRUE(newTargets().empty()) << "no second exposure";
}

TEST_F(PromotionView, ThreePicturesPageBySwipesWithTheirDots) {
    CMView* view = showView(3);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->areDotsShown());
    std::vector<float> dotXs;
    for (const eng::Sprite* dot : view->getPageDots()) {
        EXPECT_TRUE(dot->isVisible());
        EXPECT_EQ(dot->getPositionY(), CMView::kDotY);
        dotXs.push_back(dot->getPositionX());
    }
    // Three dots 84 points apart, centred on the view: the middle one at 0 and one on each side.
    EXPECT_THAT(dotXs, testing::ElementsAre(-84.0f, 0.0f, 84.0f));
    // Pages are 1306 points apart, 64 more than the screen's width of 1242, so a neighbour of the
    // current page lies off the screen. Picture i rests at (i - page) * 1306.
    EXPECT_THAT(pictureXs(view), testing::ElementsAre(0.0f, 1306.0f, 2612.0f));

    swipe(900.0f, 700.0f);  // 200 points to the left: more than a tenth of 1242
    EXPECT_EQ(view->getPage(), 1);
    EXPECT_THAT(pictureXs(view), testing::ElementsAre(-1306.0f, 0.0f, 1306.0f));
    // The dot of the current page is opaque and the others are dimmed, while a picture off the
    // current page fades out entirely.
    EXPECT_EQ(view->getPageDots()[1]->getOpacity(), 255);
    EXPECT_EQ(view->getPageDots()[0]->getOpacity(), CMView::kDotOpacity);
    EXPECT_EQ(view->getPictures()[1]->getOpacity(), 255);
    EXPECT_EQ(view->getPictures()[0]->getOpacity(), 0);

    // A tenth of 1242 is 124.2, so 100 points fall short and the pictures must return to exactly
    // where they were.
    swipe(900.0f, 800.0f);  // 100 points: a drag, but too short to turn the page
    EXPECT_EQ(view->getPage(), 1);
    EXPECT_THAT(pictureXs(view), testing::ElementsAre(-1306.0f, 0.0f, 1306.0f));

    // The first of these swipes goes from page 1 to page 2. The second has no page left to turn
    // to; if the view paged on, the last picture would rest at -1306 and not at 0.
    swipe(900.0f, 700.0f);
    swipe(900.0f, 700.0f);
    EXPECT_EQ(view->getPage(), 2) << "the last page stays";
    EXPECT_THAT(pictureXs(view), testing::ElementsAre(-2612.0f, -1306.0f, 0.0f));

    swipe(300.0f, 900.0f);
    EXPECT_EQ(view->getPage(), 1) << "a swipe to the right goes back";
    // Checks all the swipes of this test at once: the Java calls were last cleared when the view
    // appeared.
    EXPECT_TRUE(takeJavaCalls().empty()) << "a swipe is no tap";
}

// The keyboard does the same as swiping and the close button, and the view holds the keys back
// from whatever lies beneath it.
TEST_F(PromotionView, KeysPageItAndCloseItAndTheFocusRestsOnItsButtons) {
    eng::FocusNavigator focus;
    bool keyBehind = false;
    auto* behind = eng::EventListenerKeyboard::create();
    behind->onKeyPressed = [&](eng::KeyCode, eng::Event*) { keyBehind = true; };
    // This listener belongs to the scene, beneath the view. It would set keyBehind if the view let
    // a key through.
    td().director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(behind,
                                                                                  td().scene());
    CMView* view = showView(3);
    ASSERT_NE(view, nullptr);
    td().pressKey(eng::KeyCode::RIGHT_ARROW);
    td().stepSeconds(CMView::kPageSeconds + 0.05f);
    EXPECT_EQ(view->getPage(), 1);
    EXPECT_THAT(pictureXs(view), testing::ElementsAre(-1306.0f, 0.0f, 1306.0f));
    td().pressKey(eng::KeyCode::LEFT_ARROW);
    // The page number changes with the key press itself; the pictures follow during the animation,
    // which is played out further down.
    EXPECT_EQ(view->getPage(), 0);
    EXPECT_FALSE(keyBehind) << "the view is modal: the keys behind it are held back";

    // The return to page 0 has to end, and one more frame to pass, before the focus is read. The
    // button expected is that of page 0, so a focus left on page 1 would fail.
    td().stepSeconds(CMView::kPageSeconds + 0.05f);
    td().step();
    EXPECT_EQ(focus.getFocused(), view->getCloseButtons()[0])
        << "keys are in use: the ring shows on the page's close button";
    td().pressKey(eng::KeyCode::BACK);
    EXPECT_FALSE(view->isTouchOn()) << "the back key closes it";
}

// The exposure is reported although the view is still hidden, so it depends on the view being
// created and not on its pictures.
TEST_F(PromotionView, TheOffsetMovesItAndItsExposureIsReportedOnce) {
    offerCampaign(2, /*serve=*/false);  // its pictures never come: it stays hidden
    eng::Node* parent = eng::Node::create();
    td().scene()->addChild(parent);
    client()->createView(parent, {10.0f, -20.0f});
    ASSERT_NE(client()->getView(), nullptr);
    EXPECT_EQ(client()->getView()->getParent(), parent);
    // The offset is added to the centre of the screen: 621 + 10 and 1104 - 20 give (631, 1084).
    EXPECT_EQ(client()->getView()->getPosition(), eng::Vec2(kCentreX + 10.0f, kCentreY - 20.0f));
    ASSERT_TRUE(settle());
    const std::vector<std::string> seen = targets();
    // The list also holds the access and the picture requests, whose order of arrival is not
    // fixed, so the exposure is counted and not looked for at a position.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), userPath() + "e/v/31?rid=77"), 1);

    client()->deleteView();
    // No frame is stepped in between: deleteView() takes the view off its parent at once.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(client()->isViewShown()) << "it never appeared: a later title may show one";
}

// No login has taken place, so the client has neither campaign nor uuid. Settling first makes sure
// that a report sent by mistake would have been counted.
TEST_F(PromotionView, ThereIsNoViewWithoutACampaignOrAUuid) {
    client()->createView(nullptr, {0.0f, 0.0f});
    EXPECT_EQ(client()->getView(), nullptr) << "no campaign yet";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server().requestCount(), 0u);
}

TEST_F(PromotionView, AMissingPictureKeepsItHiddenAndOutOfTheWay) {
    offerCampaign(2, /*serve=*/false);
    // Serving p0 only now is early enough, because pictures are not asked for until the view is
    // created.
    servePicture("/cp/p0.png", kPictureWidth, kPictureHeight);  // p1 is not there
    bool tappedBelow = false;
    auto* below = eng::MenuItem::create([&](eng::Ref*) { tappedBelow = true; });
    // The item covers the whole screen, so the tap at the centre reaches it unless something above
    // takes the touch.
    below->setContentSize({1242.0f, 2208.0f});
    below->setPosition(kCentreX, kCentreY);
    td().scene()->addChild(eng::Menu::create(below));
    client()->createView(nullptr, {0.0f, 0.0f});
    CMView* view = client()->getView();
    ASSERT_NE(view, nullptr);
    // Four requests: the access, the exposure and one for each of the two pictures.
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() >= 4; }));
    ASSERT_TRUE(settle());
    // A second of frames gives the view ample time to appear, should one loaded picture out of two
    // wrongly be enough.
    td().stepSeconds(1.0f);
    EXPECT_EQ(view->getLoadedCount(), 1);
    EXPECT_FALSE(view->isTouchOn());
    EXPECT_FALSE(view->getPictures()[0]->isVisible());
    EXPECT_FALSE(client()->isViewShown());
    td().tap(kCentreX, kCentreY);
    EXPECT_TRUE(tappedBelow) << "a hidden view takes no touches";
}

// A picture that cannot come (no such file, or bytes that are no picture):
// the first title's view stays hidden, and no later title builds one again,
// reports another exposure or asks for the pictures again.
struct UnshowableCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    testsupport::HttpTestResponse answer;
};

// GoogleTest finds this by the argument's type and prints the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const UnshowableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnshowablePicture : public PromotionView,
                          public testing::WithParamInterface<UnshowableCase> {};

TEST_P(UnshowablePicture, ItsViewIsNotBuiltAgainAtTheNextTitle) {
    offerCampaign(2, /*serve=*/false);
    servePicture("/cp/p0.png", kPictureWidth, kPictureHeight);
    server().on("/cp/p1.png", GetParam().answer);
    client()->createView(nullptr, {0.0f, 0.0f});
    ASSERT_NE(client()->getView(), nullptr);
    // Both pictures have been asked for; after settling, the answers are in as well, so the
    // failure is known to the client before the next title.
    ASSERT_TRUE(waitUntil([&] { return sent("/cp/") == 2; }));
    ASSERT_TRUE(settle());
    td().step();
    ASSERT_FALSE(client()->getView()->isTouchOn());
    const size_t before = server().requestCount();

    // Three titles in a row, because a refusal that held for the next title only would let a view
    // through at a later one.
    for (int title = 0; title < 3; ++title) {
        EXPECT_EQ(nextTitle(), nullptr) << "title " << title;
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(server().requestCount(), before) << "no exposure, no picture asked for again";
    // The one exposure is that of the first title's view.
    EXPECT_EQ(sent(userPath() + "e/"), 1u);
}

// The content type claims a PNG, so the download itself succeeds and only the reading of the bytes
// can fail.
testsupport::HttpTestResponse notAPicture() {
    testsupport::HttpTestResponse answer;
    answer.body = "<html>moved</html>";
    answer.contentType = "image/png";
    return answer;
}

testsupport::HttpTestResponse missing() {
    testsupport::HttpTestResponse answer;
    answer.status = 404;
    return answer;
}

INSTANTIATE_TEST_SUITE_P(Answers, UnshowablePicture,
                         testing::Values(UnshowableCase{"Missing", missing()},
                                         UnshowableCase{"NotAPicture", notAPicture()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture still on its way when a run takes the view away is not asked
// for again by the next title's view: that view takes the download over
// and appears when it arrives.
TEST_F(PromotionView, APictureOnItsWayIsNotAskedForAgainByTheNextTitle) {
    offerCampaign(1);
    // Has to come before the view is created; otherwise the picture could arrive before the next
    // title and nothing would be left to hand over.
    server().hold("/cp/p0.png");
    client()->createView(nullptr, {0.0f, 0.0f});
    // The request must have reached the server before the first view goes, so that the view is
    // taken away in the middle of the download.
    ASSERT_TRUE(waitUntil([&] { return sent("/cp/") == 1; }));
    CMView* view = nextTitle();
    ASSERT_NE(view, nullptr);
    server().release("/cp/p0.png");
    // The new view can appear only with the bytes of the download that the old view began, since
    // the count below allows no second request.
    ASSERT_TRUE(waitUntil([&] { return view->isTouchOn(); })) << "the download was handed over";
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("/cp/"), 1u) << "one download for both views";
}

// A campaign of 40 pictures of 2048 x 2048 (16 MB each, decoded): the view
// takes the first 16, decodes pictures up to 64 MB and no more, stays hidden
// without all of them, and gives the memory back when it goes.
TEST_F(PromotionView, ACampaignOfFortyLargePicturesStaysUnderTheCaps) {
    constexpr int kSide = 2048;
    // 2048 * 2048 * 4 bytes are 16,777,216, so four pictures make up the 64 MB cap exactly.
    constexpr size_t kDecoded = size_t(kSide) * kSide * 4;
    const testsupport::TempDir scratch;
    // A picture of one value throughout compresses to a small file, so the downloads stay short
    // while the decoded size is full.
    ASSERT_TRUE(eng::Image(kSide, kSide, std::vector<uint8_t>(kDecoded, 200))
                    .saveToPng(scratch.file("plain.png")));
    testsupport::HttpTestResponse picture;
    picture.body = testsupport::readBytes(scratch.file("plain.png"));
    picture.contentType = "image/png";
    std::string urls;
    // The same bytes are served under 40 different addresses, so that no two pictures can share
    // one download or one decoded image.
    for (int i = 0; i < 40; ++i) {
        const std::string path = "/cp/large" + std::to_string(i) + ".png";
        server().on(path, picture);
        urls += (i > 0 ? "," : "") + ("\"" + server().url(path) + "\"");
    }
    storeUuid(kUuid);
    serveAccess(R"({"badgePool": [], "cp": {"gameId": 31, "type": "video", "storeUrl": "s",)"
                R"( "resourceUrls": [)" +
                urls + "]}}");
    client()->loginCrossmarketing();
    ASSERT_TRUE(waitUntil([&] { return !client()->getViewData().gameId.empty(); }));
    EXPECT_EQ(client()->getViewData().resourceUrls.size(), CrossMarketing::kMaxCampaignPictures);

    auto* sprites = CMWebSpriteManager::getInstance();
    // The manager is shared by the whole process, so its count is compared with what it was before
    // this view.
    const size_t before = sprites->getDecodedBytes();
    client()->createView(nullptr, {0.0f, 0.0f});
    CMView* view = client()->getView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(settle());
    td().stepSeconds(0.5f);
    EXPECT_EQ(view->getPictures().size(), CrossMarketing::kMaxCampaignPictures);
    EXPECT_EQ(sprites->getDecodedBytes() - before, CMWebSpriteManager::kMaxDecodedBytes)
        << "four pictures fill the cap, and no fifth is decoded";
    // 64 MB divided by 16 MB gives 4 loaded pictures out of the 16 in the view.
    EXPECT_EQ(view->getLoadedCount(), int(CMWebSpriteManager::kMaxDecodedBytes / kDecoded));
    EXPECT_FALSE(view->isTouchOn()) << "a view without all its pictures stays hidden";
    // All 16 pictures are downloaded; the cap on memory limits the decoding and not the requests.
    EXPECT_EQ(sent("/cp/"), CrossMarketing::kMaxCampaignPictures);

    client()->deleteView();
    // The pictures are released with the view, and that takes a frame.
    td().step();
    EXPECT_EQ(sprites->getDecodedBytes(), before) << "the pictures' memory was given back";

    client()->createView(nullptr, {0.0f, 0.0f});
    EXPECT_EQ(client()->getView(), nullptr)
        << "the next title builds no view that would pass the cap again";
    ASSERT_TRUE(settle());
    EXPECT_EQ(sprites->getDecodedBytes(), before);
}

TEST_F(PromotionView, ABadgeOpensItsStoreAndReportsTheClick) {
    storeUuid(kUuid);
    servePicture("/badges/b7.png", 48, 32);
    // The answer has no campaign and the badge has no rid, which is why the click further down is
    // reported with rid=0.
    serveAccess(R"({"badgePool": [{"gameId": 7, "iconUrl": ")" + server().url("/badges/b7.png") +
                R"(", "storeUrl": "market://g7"}]})");
    EXPECT_EQ(client()->getRandomBadge(nullptr), nullptr) << "an empty pool gives no badge";
    client()->loginCrossmarketing();
    ASSERT_TRUE(waitUntil([&] { return !client()->getBadgePool().empty(); }));

    int loaded = 0;
    eng::Menu* badge = client()->getRandomBadge([&] { ++loaded; });
    ASSERT_NE(badge, nullptr);
    td().scene()->addChild(badge);
    ASSERT_TRUE(waitUntil([&] { return loaded == 1; }));
    // The badge is a menu whose first child is the item to tap. The item carries what the tap
    // needs: the game id as its tag and the store address as its name.
    eng::MenuItem* item = static_cast<eng::MenuItem*>(badge->getChildren().front());
    EXPECT_EQ(item->getTag(), 7);
    EXPECT_EQ(item->getName(), "market://g7");
    EXPECT_EQ(item->getContentSize(), eng::Size(48.0f, 32.0f)) << "as large as its icon";
    takeJavaCalls();
    const size_t before = server().requestCount();
    // The menu was added without setting a position, and its item is hit at the origin of the
    // scene.
    td().tap(0.0f, 0.0f);
    EXPECT_THAT(takeJavaCalls(), testing::ElementsAre("callUrl(market://g7)"));
    // The report travels over a socket, unlike the Java call above, so it has to be waited for
    // before it can be the last target.
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == before + 1; }));
    EXPECT_EQ(targets().back(), userPath() + "c/b/7?rid=0");
}

}  // namespace

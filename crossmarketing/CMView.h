#pragma once
// CMView: the full-screen promotion of another game that the cross-promotion
// client (CrossMarketing::createView) shows over the title: a dimmed screen
// with the campaign's pictures, paged sideways by swiping, dots that show
// the page, a close button on each picture, and a tap on the centre picture
// that reports the click and opens the game's store address.
//
// It is built invisible and appears (and becomes modal: it claims every
// touch and holds back the keys behind it; the back key closes it, the
// arrows turn its pages) only once all its pictures are ready; a picture that never arrives
// keeps it hidden and out of the way. It then tells the client it has been
// shown, so no second view comes in this process. Owned by its parent; the
// client only remembers it, and is told when it goes.
//
// Layout, in the view's own space (its origin is the centre of the screen):
// picture i of n at ((i - page) x 1306, 0), 1306 = 1242 + 64 (a screen and
// a gap); its select and close buttons 62 points in from its top corners
// and 70 below its top; the dots 84 apart, centred on x = 0, at y = -810.

#include <cstdint>
#include <string>
#include <vector>

#include "crossmarketing/CMViewData.h"
#include "engine/scene/Node.h"

namespace eng {
class Event;
class LayerColor;
class Sprite;
class Touch;
}  // namespace eng
class CMWebSprite;

class CMView : public eng::Node {
public:
    static constexpr float kPageSpacing = 1306.0f;
    static constexpr float kDotY = -810.0f;
    static constexpr float kDotSpacing = 84.0f;
    static constexpr uint8_t kDotOpacity = 89;
    static constexpr uint8_t kBackgroundOpacity = 185;
    static constexpr float kShowSeconds = 0.5f;  // the opening, and the closing
    static constexpr float kPageSeconds = 0.2f;
    static constexpr float kTapDistance = 50.0f;  // a shorter slide is a tap
    static constexpr int kCentreSlack = 9;        // the centre picture is within this of x = 0
    // A picture still downloading is laid out as if it were this large.
    static constexpr float kDefaultPictureWidth = 1000.0f;
    static constexpr float kDefaultPictureHeight = 1500.0f;
    static constexpr float kButtonInset = 62.0f;
    static constexpr float kButtonDrop = 70.0f;

    static CMView* create(const CMViewData& viewData);
    ~CMView() override;
    const char* getTypeName() const override { return "CMView"; }

    // Appears: the pictures grow in, the screen dims, touches are taken.
    void onView();
    // Closes: shrinks away and removes itself after 0.5 s.
    void offView();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    // Also for a cancelled touch.
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    // A tap at a world point: a close button closes; the centre picture
    // reports the click and opens the store address.
    void onTouchCrossMarketing(eng::Vec2 point);
    bool checkTouchCloseButton(eng::Vec2 point) const;
    bool checkTouchCrossImage(eng::Vec2 point) const;
    // One more picture is ready; the last one shows the view.
    void imageLoadCallback();

    // --- state, for tests --------------------------------------------------------------------
    int getPage() const { return page_; }
    int getLoadedCount() const { return loadedCount_; }
    bool isTouchOn() const { return touchOn_; }
    bool areDotsShown() const { return dotsShown_; }
    const std::string& getStoreUrl() const { return storeUrl_; }
    eng::LayerColor* getBackground() const { return background_; }
    eng::Node* getContentNode() const { return content_; }
    const std::vector<CMWebSprite*>& getPictures() const { return pictures_; }
    const std::vector<eng::Sprite*>& getPageDots() const { return pageDots_; }
    const std::vector<eng::Sprite*>& getCloseButtons() const { return closeButtons_; }

protected:
    CMView() = default;
    bool initWithViewData(const CMViewData& viewData);

private:
    void initNodeSetting();
    void initBackground();
    void initImages();
    void initButtons(CMWebSprite* picture);
    // Puts a picture's two buttons at its top corners for its current size.
    void placeButtons(size_t index);
    void settingNavigaters();
    void moveCrossImage(eng::Touch* touch);
    // Settles on a page after a touch and slides the pictures there.
    void moveCrossImagePosition();
    void turnPage(int step);
    void installKeys();

    std::string storeUrl_;
    std::string type_;
    std::string gameId_;
    int rid_ = 0;
    std::vector<std::string> resourceUrls_;

    eng::LayerColor* background_ = nullptr;
    eng::Node* content_ = nullptr;
    std::vector<CMWebSprite*> pictures_;  // children of content_
    std::vector<eng::Sprite*> pageDots_;
    std::vector<eng::Sprite*> selectButtons_;  // children of their pictures
    std::vector<eng::Sprite*> closeButtons_;
    int page_ = 0;
    int loadedCount_ = 0;
    bool dotsShown_ = false;
    bool touchOn_ = false;
    bool dragging_ = false;
    eng::Vec2 touchStart_;
    eng::Vec2 touchEnd_;
};

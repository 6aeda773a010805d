#pragma once
// TitleView: the title screen's decoration and menus, over the title world of
// the backdrop view. It holds a dragon flying across the sky, the logo, a row
// of five buttons (rate, like, share, achievements, ranking), the best score
// and, every fourth title display, a badge reminding the player to rate the
// game (with a one-time native popup the first time).
//
// The backdrop view (GameView) creates one per title display, places it at
// (0, 1246) in its own space and calls endTitle() when the player leaves the
// title for the home screen. Its children belong to it; the pointers below
// only name them.
//
// create() has no room for the store: it asks HudHost for the best distance's.

#include "engine/scene/Node.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class MenuItemImageSound;

class TitleView : public eng::Node {
public:
    static constexpr const char* kRatingKey = "rating";
    static constexpr const char* kRatingPopKey = "rating pop";
    static constexpr int kRatingEvery = 4;  // the badge shows on every fourth display
    static constexpr const char* kStoreLink = "market://details?id=com.brovik.cryptal";
    static constexpr const char* kSocialLink = "https://www.facebook.com/brovikgames";
    static constexpr const char* kRatingPopupText = "I love you. Rating us !!";

    static TitleView* create();
    const char* getTypeName() const override { return "TitleView"; }

    // Removes the view from its parent (the player left the title).
    void endTitle();

    // Entrance animations: drop 200 points into place while fading in after
    // `delay`; or fade in over 0.35 s after `delay`.
    static void menuAction(eng::Node* node, float delay);
    static void fadeAction(eng::Node* node, float delay);

    void initDragon();
    void initMenus();
    void initBestScore();

    // --- button handlers ------------------------------------------------------------
    void onRating();
    void onFacebook();
    void onShare();
    void onAcheve();
    void onRanking();

    // --- state, for tests -------------------------------------------------------------
    eng::Sprite* getDragon() const { return dragon_; }
    eng::Sprite* getLogo() const { return logo_; }
    MenuItemImageSound* getRateItem() const { return rateItem_; }
    MenuItemImageSound* getLikeItem() const { return likeItem_; }
    MenuItemImageSound* getShareItem() const { return shareItem_; }
    MenuItemImageSound* getAchievementItem() const { return achievementItem_; }
    MenuItemImageSound* getRankingItem() const { return rankingItem_; }
    eng::Label* getBestCaption() const { return bestCaption_; }
    eng::Label* getBestValue() const { return bestValue_; }
    // The rating badge, or null when this display shows none.
    eng::Sprite* getRatingBadge() const { return ratingBadge_; }

protected:
    TitleView() = default;
    bool init() override;

private:
    void initLogo();
    void initRatingReminder();
    void addRatingBadge();
    MenuItemImageSound* addTitleItem(const char* name, float x, float delay,
                                     void (TitleView::*handler)());

    eng::Sprite* dragon_ = nullptr;
    eng::Sprite* logo_ = nullptr;
    MenuItemImageSound* rateItem_ = nullptr;
    MenuItemImageSound* likeItem_ = nullptr;
    MenuItemImageSound* shareItem_ = nullptr;
    MenuItemImageSound* achievementItem_ = nullptr;
    MenuItemImageSound* rankingItem_ = nullptr;
    eng::Label* bestCaption_ = nullptr;
    eng::Label* bestValue_ = nullptr;
    eng::Sprite* ratingBadge_ = nullptr;
};

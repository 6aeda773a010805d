#pragma once
// DesktopAdvert: the stand-in for an advertisement on a desktop: a screen
// with a countdown that the player watches to the end or closes. It answers
// exactly once: a video watched to the end is a success and a video closed
// early a failure; an interstitial that was shown is a success however it
// ends. Time comes from the caller's frame ticks, so it also runs while the
// director is paused for an interstitial.

#include <functional>

class DesktopAdvert {
public:
    enum class Kind { Video, Interstitial };
    // Receives the one outcome: true for success.
    using Answer = std::function<void(bool success)>;

    static constexpr float kVideoSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;

    DesktopAdvert(Kind kind, Answer answer);

    Kind kind() const { return kind_; }
    // Whole seconds left, rounded up (for the countdown label).
    int secondsLeft() const;
    bool isAnswered() const { return answered_; }

    void update(float dt);  // answers success when the time is up
    void close();           // the player closed it
    void abandon();         // it could not be shown: failure

private:
    void answer(bool success);

    Kind kind_;
    Answer answer_;
    float remaining_;
    bool answered_ = false;
};

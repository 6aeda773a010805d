/*
 * Places four labels above their final spots and lets them fall in turn, then hands back the two
 * counters. The caller has to start those counters itself once they have landed.
 */
#include "hud/EndingTitles.h"

#include "core/GameNames.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "screens/kit/LabelNumberUpdate.h"

namespace {

constexpr float kCentreX = 621.0f;
constexpr float kDrop = 1000.0f;  // every element falls 1000 points
constexpr float kDropSeconds = 0.3f;

// Adds the element at toY + 1000 and eases it down to toY. "GAME OVER", for one, goes from 2811 to
// 1811.
void dropIn(eng::Node* hud, eng::Node* element, float toY, float delay) {
    element->setPosition(kCentreX, toY + kDrop);
    hud->addChild(element, 0);
    auto* fall =
        eng::EaseExponentialOut::create(eng::MoveTo::create(kDropSeconds, {kCentreX, toY}));
    if (delay <= 0.0f) {
        element->runAction(fall);
    } else {
        element->runAction(eng::Sequence::create({eng::DelayTime::create(delay), fall}));
    }
}

LabelNumberUpdate* counter(int target, int size) {
    LabelNumberUpdate* label = LabelNumberUpdate::create(target, kDisplayFont, size);
    label->suffix.push_back('m');  // push_back: GCC 12 misreads a short literal assignment here
    return label;
}

}  // namespace

// The delays fit the start times in the header: the distance lands at 0.1 + 0.3 = 0.4 s, just as
// its count begins, and the best at 1.1 s, shortly before 1.2 s.
EndingTitles::Counters EndingTitles::addTo(eng::Node* hud, int distance, int best) {
    Counters counters;
    dropIn(hud, eng::Label::createWithTTF("GAME OVER", kDisplayFont, 190), 1811.0f, 0.0f);
    counters.distance = counter(distance, 77);
    dropIn(hud, counters.distance, 1681.0f, 0.1f);
    dropIn(hud, eng::Label::createWithTTF("BEST SCORE", kDisplayFont, 120), 1490.0f, 0.5f);
    counters.best = counter(best, 75);
    dropIn(hud, counters.best, 1394.0f, 0.8f);
    return counters;
}

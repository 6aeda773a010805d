#pragma once
// EndingTitles: the titles that close a run. "GAME OVER", the distance
// counter, "BEST SCORE" and the best counter start above the screen and drop
// to their places one after another; the counters then count up. The HUD
// owns the nodes (they are its children at z-order 0); this class only lays
// them out and starts them.

class LabelNumberUpdate;
namespace eng {
class Node;
}

class EndingTitles {
public:
    static constexpr float kDistanceStart = 0.4f;  // seconds after the titles
    static constexpr float kBestStart = 1.2f;

    EndingTitles() = delete;

    struct Counters {
        LabelNumberUpdate* distance = nullptr;
        LabelNumberUpdate* best = nullptr;
    };

    // Adds the four elements to hud and starts their drops.
    static Counters addTo(eng::Node* hud, int distance, int best);
};

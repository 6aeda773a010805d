#pragma once
// EndingBackdrop: what the backdrop view lays over the top of the field at
// the end of a run. A run deeper than row 10 turns the tree into the ending
// background and adds twelve twinkling stars; every run adds the band that
// lists the seven jewel kinds collected ("X count", dimmed when none). The
// view owns the nodes; this class only builds them.

#include <vector>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class EndingBackdrop {
public:
    static constexpr int kStarsFromRow = 11;
    static constexpr int kStarCount = 12;
    static constexpr const char* kBandName = "jewel band";

    EndingBackdrop() = delete;

    // jewels: the run's count of each kind 1 to 7, in order.
    static void addTo(eng::Node* view, eng::Sprite* tree, int playerRow,
                      const std::vector<int>& jewels);

private:
    static void addStars(eng::Node* view);
    static void addJewelBand(eng::Node* view, const std::vector<int>& jewels);
};

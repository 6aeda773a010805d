#pragma once
// CoverageGrid: which parts of the drawing area are already hidden behind
// opaque pictures, in cells of a few points, so a renderer walking a frame's
// drawing back to front can leave out whatever would be painted over
// anyway. It errs one way only: a cell counts as covered only when an added
// rectangle holds all of it, and a rectangle counts as hidden only when
// every cell it touches is covered.
//
//   grid.reset(areaWidth, areaHeight);
//   if (!grid.hides(bounds)) draw(...);
//   if (opaque) grid.cover(bounds);

#include <cstdint>
#include <vector>

namespace eng {

class CoverageGrid {
public:
    // A rectangle in the area's points (x right, y down).
    struct Area {
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    };

    static constexpr float kCellPoints = 16.0f;

    // Nothing covered, over an area of width x height points.
    void reset(float width, float height);
    // Everything wholly inside `area` is covered from now on.
    void cover(const Area& area);
    // True when nothing of `area` inside the drawing area is left uncovered
    // (also when it lies wholly outside the drawing area).
    bool hides(const Area& area) const;

private:
    int columns_ = 0;
    int rows_ = 0;
    float width_ = 0.0f;
    float height_ = 0.0f;
    std::vector<uint8_t> covered_;  // row by row
};

}  // namespace eng

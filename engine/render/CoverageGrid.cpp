#include "engine/render/CoverageGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CoverageGrid::reset(float width, float height) {
    width_ = width;
    height_ = height;
    columns_ = std::max(1, int(std::ceil(width / kCellPoints)));
    rows_ = std::max(1, int(std::ceil(height / kCellPoints)));
    covered_.assign(size_t(columns_) * size_t(rows_), 0);
}

// Only the cells wholly inside the area: its edges rounded inwards. A last
// column or row cut short by the area's own edge counts as whole when the
// rectangle reaches that edge.
void CoverageGrid::cover(const Area& area) {
    const float right = area.x + area.w >= width_ ? float(columns_) * kCellPoints : area.x + area.w;
    const float bottom = area.y + area.h >= height_ ? float(rows_) * kCellPoints : area.y + area.h;
    const int c0 = std::max(0, int(std::ceil(area.x / kCellPoints)));
    const int r0 = std::max(0, int(std::ceil(area.y / kCellPoints)));
    const int c1 = std::min(columns_, int(std::floor(right / kCellPoints)));
    const int r1 = std::min(rows_, int(std::floor(bottom / kCellPoints)));
    for (int r = r0; r < r1; ++r) {
        uint8_t* row = &covered_[size_t(r) * size_t(columns_)];
        std::fill(row + c0, row + std::max(c0, c1), uint8_t(1));
    }
}

// Every cell the area touches, its edges rounded outwards and cut to the
// drawing area.
bool CoverageGrid::hides(const Area& area) const {
    const float left = std::max(0.0f, area.x);
    const float top = std::max(0.0f, area.y);
    const float right = std::min(width_, area.x + area.w);
    const float bottom = std::min(height_, area.y + area.h);
    if (right <= left || bottom <= top) return true;  // nothing of it shows
    const int c0 = int(std::floor(left / kCellPoints));
    const int r0 = int(std::floor(top / kCellPoints));
    const int c1 = std::min(columns_, int(std::ceil(right / kCellPoints)));
    const int r1 = std::min(rows_, int(std::ceil(bottom / kCellPoints)));
    for (int r = r0; r < r1; ++r) {
        const uint8_t* row = &covered_[size_t(r) * size_t(columns_)];
        for (int c = c0; c < c1; ++c) {
            if (row[c] == 0) return false;
        }
    }
    return true;
}

}  // namespace eng

#include "simulator/SimulationChart.h"

#include <algorithm>
#include <memory>

#include "core/GameNames.h"
#include "engine/base/Ref.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "simulator/RowStatistics.h"

namespace {

constexpr float kLeft = 150.0f;  // the plot area's margins, in pixels
constexpr float kRight = 60.0f;
constexpr float kTop = 120.0f;
constexpr float kBottom = 140.0f;
constexpr int kMaxTicks = 10;
constexpr int kMaxBins = 40;

const eng::Color4B kPaper{250, 250, 247, 255};
const eng::Color4F kInk{0.15f, 0.17f, 0.18f, 1.0f};
const eng::Color4F kGrid{0.85f, 0.86f, 0.86f, 1.0f};
const eng::Color4F kBar{0.18f, 0.50f, 0.55f, 1.0f};
const eng::Color4F kBarBeyond{0.80f, 0.45f, 0.15f, 1.0f};
const eng::Color4F kMedian{0.80f, 0.20f, 0.20f, 1.0f};
const eng::Color4F kPercentile{0.45f, 0.25f, 0.65f, 1.0f};
const eng::Color4B kText{38, 43, 46, 255};

// One picture: the paper, the plot area with its value axes, and labels.
class Chart {
public:
    // The plot shows xMin to xMax across and 0 to yMax up.
    Chart(double xMin, double xMax, double yMax)
        : xMin_(xMin), xMax_(std::max(xMin + 1.0, xMax)), yMax_(std::max(1.0, yMax)) {
        root_ = eng::LayerColor::create(kPaper, float(SimulationChart::kWidth),
                                        float(SimulationChart::kHeight));
        shapes_ = eng::DrawNode::create();
        root_->addChild(shapes_.get());
    }

    float plotWidth() const { return float(SimulationChart::kWidth) - kLeft - kRight; }
    float plotHeight() const { return float(SimulationChart::kHeight) - kTop - kBottom; }
    float x(double value) const {
        return kLeft + float((value - xMin_) / (xMax_ - xMin_)) * plotWidth();
    }
    float y(double value) const { return kBottom + float(value / yMax_) * plotHeight(); }

    void box(double x0, double y0, double x1, double y1, eng::Color4F colour) {
        shapes_->drawSolidRect({x(x0), y(y0)}, {x(x1), y(y1)}, colour);
    }
    void verticalLine(double value, eng::Color4F colour, float thickness) {
        shapes_->drawSolidRect({x(value) - thickness / 2, y(0)},
                               {x(value) + thickness / 2, y(yMax_)}, colour);
    }
    void horizontalLine(double value, eng::Color4F colour, float thickness) {
        shapes_->drawSolidRect({x(xMin_), y(value) - thickness / 2},
                               {x(xMax_), y(value) + thickness / 2}, colour);
    }

    eng::Label* text(const std::string& words, float size, eng::Vec2 at, eng::Vec2 anchor,
                     eng::Color4B colour = kText) {
        eng::Label* label = eng::Label::createWithTTF(words, kDisplayFont, size);
        if (label == nullptr) return nullptr;
        label->setTextColor(colour);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        root_->addChild(label, 1);
        return label;
    }

    // A vertical line at value with its name beside it, `line` label
    // heights below the top; the name goes to the left of the line where it
    // would leave the picture on the right.
    void marker(double value, eng::Color4F colour, const std::string& name, int line) {
        verticalLine(value, colour, 3.0f);
        const eng::Color4B textColour{uint8_t(colour.r * 255), uint8_t(colour.g * 255),
                                      uint8_t(colour.b * 255), 255};
        const float top = y(yMax_) - 8.0f - 36.0f * float(line);
        eng::Label* label = text(name, 28, {x(value) + 8, top}, {0.0f, 1.0f}, textColour);
        if (label != nullptr &&
            x(value) + 8 + label->getContentSize().width > float(SimulationChart::kWidth) - 10.0f) {
            label->setAnchorPoint({1.0f, 1.0f});
            label->setPositionX(x(value) - 8);
        }
    }

    // Grid lines and numbers every round step on the value axis, the two
    // axes, and their names.
    void axes(const std::string& xName, const std::string& yName, int xStep) {
        const int yStep = roundStep(int(yMax_), kMaxTicks);
        for (int value = 0; value <= int(yMax_); value += yStep) {
            horizontalLine(value, kGrid, 2.0f);
            text(std::to_string(value), 26, {kLeft - 14, y(value)}, {1.0f, 0.5f});
        }
        for (int value = int(xMin_); value <= int(xMax_); value += xStep) {
            text(std::to_string(value), 26, {x(value), kBottom - 12}, {0.5f, 1.0f});
        }
        shapes_->drawSolidRect({kLeft - 2, kBottom - 2}, {kLeft + plotWidth(), kBottom}, kInk);
        shapes_->drawSolidRect({kLeft - 2, kBottom - 2}, {kLeft, kBottom + plotHeight()}, kInk);
        text(xName, 30, {kLeft + plotWidth() / 2, 40}, {0.5f, 0.0f});
        text(yName, 30, {kLeft, kBottom + plotHeight() + 16}, {0.5f, 0.0f});
    }

    void title(const std::string& words) {
        text(words, 40, {float(SimulationChart::kWidth) / 2, float(SimulationChart::kHeight) - 30},
             {0.5f, 1.0f});
    }

    bool save(const std::string& path) {
        auto renderer = eng::SdlRenderer::createHeadless(
            SimulationChart::kWidth, SimulationChart::kHeight,
            eng::Size(float(SimulationChart::kWidth), float(SimulationChart::kHeight)));
        if (renderer == nullptr) return false;
        renderer->clear(kPaper);
        root_->visit(*renderer, eng::VisitState{});
        renderer->present();
        const bool saved = renderer->savePng(path);
        // The labels and shapes were autoreleased; no frame loop drains them here.
        eng::AutoreleasePool::getInstance().clear();
        return saved;
    }

private:
    double xMin_;
    double xMax_;
    double yMax_;
    eng::RefPtr<eng::LayerColor> root_;
    eng::RefPtr<eng::DrawNode> shapes_;
};

}  // namespace

bool SimulationChart::writeHistogram(const std::string& path, const std::vector<int>& rows,
                                     const std::string& title) {
    const RowHistogram histogram = RowHistogram::of(rows, kMaxBins);
    const RowStatistics stats = RowStatistics::of(rows);
    const int width = histogram.binWidth;
    const int bins = int(histogram.counts.size());
    // The axis starts at the tick below the lowest bin that holds a run.
    int first = 0;
    while (first + 1 < bins && histogram.counts[size_t(first)] == 0) ++first;
    const int shown = bins - first;
    const int tickStep = width * std::max(1, (shown + kMaxTicks - 1) / kMaxTicks);
    const double xMin = first * width / tickStep * tickStep;
    const double xMax = double(bins) * width;
    // Headroom above the highest bar for the markers' names.
    const double yMax = std::max(1, histogram.largestCount()) * 1.25;
    Chart chart(xMin, xMax, yMax);
    chart.axes("rows reached", "runs", tickStep);
    // A one-pixel gap each side keeps neighbouring bars apart.
    const double gap = (xMax - xMin) / double(chart.plotWidth());
    for (int i = first; i < bins; ++i) {
        const int count = histogram.counts[size_t(i)];
        if (count > 0) chart.box(i * width + gap, 0, (i + 1) * width - gap, count, kBar);
    }
    // Row r takes the unit [r, r + 1) of the axis: its marker stands in the middle.
    chart.marker(stats.median + 0.5, kMedian, "median " + stats.medianText(), 0);
    chart.marker(stats.percentile90 + 0.5, kPercentile,
                 "90th percentile " + std::to_string(stats.percentile90), 1);
    chart.title(title);
    return chart.save(path);
}

bool SimulationChart::writeCareer(const std::string& path, const std::vector<int>& rowsByRun,
                                  int dragonRow, const std::string& title) {
    const int runs = int(rowsByRun.size());
    const int highest =
        rowsByRun.empty() ? 0 : *std::max_element(rowsByRun.begin(), rowsByRun.end());
    const double yMax = std::max(highest, dragonRow) * 1.08;
    // Runs are numbered from 1: bar r stands centred over r.
    Chart chart(0, runs + 0.5, yMax);
    chart.axes("run", "rows reached", roundStep(runs, kMaxTicks));
    // The mark of the first run that reached the dragon stands behind the bars.
    const auto dragon = std::find_if(rowsByRun.begin(), rowsByRun.end(),
                                     [dragonRow](int rows) { return rows >= dragonRow; });
    if (dragon != rowsByRun.end()) {
        const int run = int(dragon - rowsByRun.begin()) + 1;
        chart.marker(run, kPercentile, "first dragon in run " + std::to_string(run), 0);
    }
    const double half = runs > 100 ? 0.5 : 0.35;
    for (int run = 1; run <= runs; ++run) {
        const int rows = rowsByRun[size_t(run - 1)];
        chart.box(run - half, 0, run + half, rows, rows >= dragonRow ? kBarBeyond : kBar);
    }
    chart.horizontalLine(dragonRow, kMedian, 3.0f);
    chart.text("first dragon (row " + std::to_string(dragonRow) + ")", 28,
               {chart.x(0) + 10, chart.y(dragonRow) + 8}, {0.0f, 0.0f}, {204, 51, 51, 255});
    chart.title(title);
    return chart.save(path);
}

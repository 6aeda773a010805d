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

const eng::Color4B kPaper{250, 250, 247, 255};
const eng::Color4F kInk{0.15f, 0.17f, 0.18f, 1.0f};
const eng::Color4F kGrid{0.85f, 0.86f, 0.86f, 1.0f};
const eng::Color4F kBar{0.18f, 0.50f, 0.55f, 1.0f};
const eng::Color4F kBarBeyond{0.80f, 0.45f, 0.15f, 1.0f};
const eng::Color4F kMedian{0.80f, 0.20f, 0.20f, 1.0f};
const eng::Color4F kPercentile{0.45f, 0.25f, 0.65f, 1.0f};
const eng::Color4F kBought{0.85f, 0.62f, 0.05f, 1.0f};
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
    // A short stripe just under the horizontal axis, from x0 to x1.
    void mark(double x0, double x1, eng::Color4F colour) {
        shapes_->drawSolidRect({x(x0), kBottom - 12}, {std::max(x(x1), x(x0) + 2), kBottom - 3},
                               colour);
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

    // Grid lines and numbers every round step on the value axis, the
    // labelled ticks across, the two axes, and their names.
    void axes(const std::string& xName, const std::string& yName,
              const std::vector<HistogramLayout::Tick>& ticks) {
        const int yStep = roundStep(int(yMax_), kMaxTicks);
        for (int value = 0; value <= int(yMax_); value += yStep) {
            horizontalLine(value, kGrid, 2.0f);
            text(std::to_string(value), 26, {kLeft - 14, y(value)}, {1.0f, 0.5f});
        }
        for (const HistogramLayout::Tick& tick : ticks) {
            shapes_->drawSolidRect({x(tick.x) - 1, kBottom - 10}, {x(tick.x) + 1, kBottom}, kInk);
            text(tick.label, 26, {x(tick.x), kBottom - 14}, {0.5f, 1.0f});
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

HistogramLayout HistogramLayout::of(const RowHistogram& histogram, int maxTicks) {
    HistogramLayout layout;
    const int width = histogram.binWidth;
    const int bins = int(histogram.counts.size());
    const int first = histogram.firstFilledBin();
    layout.xMin = double(first) * width;
    layout.xMax = double(std::max(bins, first + 1)) * width;
    // Every bin's centre, or every second, fifth ... so that the labels fit.
    const int shown = std::max(1, bins - first);
    const int every = std::max(1, (shown + maxTicks - 1) / maxTicks);
    for (int bin = first; bin < bins; bin += every) {
        layout.ticks.push_back({(double(bin) + 0.5) * width, histogram.binLabel(bin)});
    }
    return layout;
}

bool SimulationChart::writeHistogram(const std::string& path, const RowHistogram& histogram,
                                     const RowStatistics& stats, const std::string& title) {
    const HistogramLayout layout = HistogramLayout::of(histogram, kMaxTicks);
    // Headroom above the highest bar for the markers' names.
    const double yMax = std::max(1, histogram.largestCount()) * 1.25;
    Chart chart(layout.xMin, layout.xMax, yMax);
    chart.axes("rows reached", "runs", layout.ticks);
    // A one-pixel gap each side keeps neighbouring bars apart.
    const double gap = (layout.xMax - layout.xMin) / double(chart.plotWidth());
    const int width = histogram.binWidth;
    for (size_t i = 0; i < histogram.counts.size(); ++i) {
        const int count = histogram.counts[i];
        const double low = double(i) * width;
        if (count > 0) chart.box(low + gap, 0, low + width - gap, count, kBar);
    }
    chart.marker(HistogramLayout::positionOf(stats.median), kMedian, "median " + stats.medianText(),
                 0);
    chart.marker(HistogramLayout::positionOf(stats.percentile90), kPercentile,
                 "90th percentile " + std::to_string(stats.percentile90), 1);
    chart.title(title);
    return chart.save(path);
}

bool SimulationChart::writeCareer(const std::string& path, const std::vector<int>& rowsByRun,
                                  const std::vector<bool>& bought, int dragonRow,
                                  const std::string& title) {
    const int runs = int(rowsByRun.size());
    const int highest =
        rowsByRun.empty() ? 0 : *std::max_element(rowsByRun.begin(), rowsByRun.end());
    const double yMax = std::max(highest, dragonRow) * 1.08;
    // Runs are numbered from 1: bar r stands centred over r.
    Chart chart(0, runs + 0.5, yMax);
    // Bar r stands centred over its tick r.
    std::vector<HistogramLayout::Tick> ticks;
    const int step = roundStep(runs, kMaxTicks);
    for (int run = 0; run <= runs; run += step) ticks.push_back({double(run), std::to_string(run)});
    chart.axes("run", "rows reached", ticks);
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
        // Runs played with upgrades bought just before them: a mark under the axis.
        if (size_t(run - 1) < bought.size() && bought[size_t(run - 1)]) {
            chart.mark(run - half, run + half, kBought);
        }
    }
    chart.text("marks under the axis: upgrades bought before the run", 24,
               {chart.x(runs + 0.5), 40}, {1.0f, 0.0f},
               {uint8_t(kBought.r * 255), uint8_t(kBought.g * 255), uint8_t(kBought.b * 255), 255});
    chart.horizontalLine(dragonRow, kMedian, 3.0f);
    chart.text("first dragon (row " + std::to_string(dragonRow) + ")", 28,
               {chart.x(0) + 10, chart.y(dragonRow) + 8}, {0.0f, 0.0f}, {204, 51, 51, 255});
    chart.title(title);
    return chart.save(path);
}

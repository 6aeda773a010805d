/*
 * Implements the drawing toolkit on a borrowed cairo context. The shape methods only append to the
 * current path; a fill or stroke then paints it and consumes it unless keep is true, which is how
 * one outline gets both a fill and an edge. Text goes through a process-wide cache of two font
 * faces. Buttons and panels are layered from these parts, shadow first, so the order of their
 * calls decides what covers what.
 */
#include "tools/assetgen/Painter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// The two faces the art writes with, loaded once from the Debian font packages so
// that every machine draws the same glyphs; when a file is missing cairo's own
// toy face stands in.
class FaceCache {
public:
    // Built on the first request for a face and kept until the program ends, because cairo's faces
    // go on using the FreeType faces behind them.
    static FaceCache& get() {
        static FaceCache cache;
        return cache;
    }
    cairo_font_face_t* face(Face f) { return f == Face::Serif ? serif_ : display_; }

private:
    FaceCache() {
        // The result is not examined: lib_ starts null, so if FreeType fails to start, load takes
        // the fallback for both faces.
        FT_Init_FreeType(&lib_);
        display_ = load(CRYPTAL_FONT_DEJAVU_SANS_BOLD, "sans-serif");
        serif_ = load(CRYPTAL_FONT_DEJAVU_SERIF_BOLD, "serif");
    }
    cairo_font_face_t* load(const char* file, const char* fallback) {
        FT_Face ft = nullptr;
        if (lib_ && FT_New_Face(lib_, file, 0, &ft) == 0) {
            return cairo_ft_font_face_create_for_ft_face(ft, 0);
        }
        return cairo_toy_font_face_create(fallback, CAIRO_FONT_SLANT_NORMAL,
                                          CAIRO_FONT_WEIGHT_BOLD);
    }
    FT_Library lib_ = nullptr;
    cairo_font_face_t* display_ = nullptr;
    cairo_font_face_t* serif_ = nullptr;
};

void addStops(cairo_pattern_t* p, Painter::Stops stops) {
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

}  // namespace

// Linear in every component, alpha included, and t is not clamped. A channel at 0.4 made lighter
// by 0.35 becomes 0.4 + 0.6 * 0.35 = 0.61. lighter and darker pass this colour's own alpha, so
// they leave it unchanged.
Rgba Rgba::mix(const Rgba& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// For example 0xc8a85a gives 200, 168 and 90 over 255, about 0.78, 0.66 and 0.35. Bits above the
// lowest 24 are ignored.
Rgba hex(unsigned rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

void Painter::set(const Rgba& c) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void Painter::roundRect(double x, double y, double w, double h, double r) const {
    // Keeps the corners from overlapping; a radius of half the height or more gives a wide box
    // fully round ends.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the current point to the first arc.
    // Earlier shapes stay in the path.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr_, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr_);
}

void Painter::ellipse(double cx, double cy, double rx, double ry) const {
    // A zero scale would put the cairo context into an error state, after which it draws nothing
    // more. A tiny button's inner ring can reach this.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    // Restoring brings back the old scale but keeps the path, so a later stroke has even width all
    // round.
    cairo_restore(cr_);
}

void Painter::star(double cx, double cy, double outer, double inner, int points,
                   double turn) const {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and steps by half a point: 8 points give 16 corners 22.5 degrees
        // apart, alternating outer and inner radius.
        const double a = turn - std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr_);
}

void Painter::polygon(std::initializer_list<std::pair<double, double>> pts) const {
    cairo_new_sub_path(cr_);
    for (const auto& [x, y] : pts) cairo_line_to(cr_, x, y);
    cairo_close_path(cr_);
}

void Painter::fillLinear(double x0, double y0, double x1, double y1, Stops stops, bool keep) const {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    // The context holds its own reference to the source, so the pattern can be released here.
    cairo_pattern_destroy(p);
}

void Painter::fillRadial(double cx, double cy, double r0, double r1, Stops stops, bool keep) const {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    addStops(p, stops);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Painter::fill(const Rgba& c, bool keep) const {
    set(c);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void Painter::stroke(const Rgba& c, double width, bool keep) const {
    set(c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void Painter::glow(double cx, double cy, double r, const Rgba& c) const {
    glowEllipse(cx, cy, r, r, c);
}

void Painter::glowEllipse(double cx, double cy, double rx, double ry, const Rgba& c) const {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    // Has no new sub-path, so call it with no path pending or the arc will join on to it. The unit
    // circle and unit gradient are stretched together by the scale, and the fill must happen
    // before the restore.
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    fillRadial(0, 0, 0, 1, {{0, c}, {0.45, c.withAlpha(c.a * 0.45)}, {1, c.withAlpha(0)}});
    cairo_restore(cr_);
}

void Painter::useFace(Face face, double size) const {
    cairo_set_font_face(cr_, FaceCache::get().face(face));
    cairo_set_font_size(cr_, size);
}

double Painter::textWidth(const std::string& s, double size, Face face) const {
    useFace(face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    return e.x_advance;
}

// Width is taken as proportional to size: text 200 wide at size 50 with room for 100 comes out at
// 25. The outline is not counted, so callers leave a margin. An empty string keeps the given size.
double Painter::fitSize(const std::string& s, double size, double maxWidth, Face face) const {
    const double w = textWidth(s, size, face);
    return w > maxWidth ? size * maxWidth / w : size;
}

void Painter::text(const std::string& s, double cx, double cy, double size, const Rgba& fill,
                   const Rgba& outline, double outlineWidth, Face face) const {
    useFace(face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    const double x = cx - e.x_advance / 2;
    // Centres the ink, not the baseline. With y_bearing -30, height 30 and cy 100 the baseline is
    // at 115, so the glyphs cover 85 to 115.
    const double y = cy - (e.y_bearing + e.height / 2);
    // Shadow, outline, then the fill with a light top.
    cairo_move_to(cr_, x + size * 0.04, y + size * 0.06);
    cairo_text_path(cr_, s.c_str());
    set({0, 0, 0, 0.45 * fill.a});
    cairo_set_line_width(cr_, outlineWidth * 2);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr_);
    cairo_fill(cr_);
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, s.c_str());
    // Half of a stroke falls inside the glyph and the fill covers it, so twice the width leaves
    // outlineWidth visible outside.
    if (outlineWidth > 0) stroke(outline, outlineWidth * 2, true);
    fillLinear(0, cy - size / 2, 0, cy + size / 2,
               {{0, fill.lighter(0.35)}, {1, fill.darker(0.1)}});
}

void Painter::buttonFace(const Rgba& base, const std::string& label, bool pressed,
                         double radius) const {
    const double inset = 6, drop = pressed ? 0 : 8;
    const double shift = pressed ? 6 : 0;
    const double r = radius < 0 ? (h_ - 2 * inset) * 0.3 : radius;
    // The face is 20 shorter than the picture: 6 above, 6 below and 8 for the shadow. Pressed, it
    // moves down 6 and its shadow lies hidden right behind it. Icon code elsewhere depends on this
    // centre.
    const double x = inset, y = inset + shift, w = w_ - 2 * inset, h = h_ - 2 * inset - 8;
    // Drop shadow and the darker side edge below the face.
    roundRect(x, y + drop, w, h, r);
    fill({0, 0, 0, 0.35});
    // Pressed, the face is sunk: darker, its gloss gone dull, a shadow along
    // its upper edge and its word dimmed. The game also shows this picture on
    // a disabled button, so it must read as not the button at rest.
    const Rgba face = pressed ? base.darker(0.5) : base;
    roundRect(x, y, w, h, r);
    fillLinear(0, y, 0, y + h, {{0, face.lighter(0.35)}, {0.5, face}, {1, face.darker(0.35)}},
               true);
    stroke(face.darker(0.65), 4);
    roundRect(x + 10, y + 6, w - 20, h * 0.42, r * 0.7);
    if (pressed) {
        fillLinear(0, y + 6, 0, y + 6 + h * 0.42, {{0, {0, 0, 0, 0.45}}, {1, {0, 0, 0, 0}}});
    } else {
        // A glossy band on the upper half.
        fillLinear(0, y + 6, 0, y + 6 + h * 0.42, {{0, {1, 1, 1, 0.45}}, {1, {1, 1, 1, 0.05}}});
    }
    if (!label.empty()) {
        // The word takes at most 48 percent of the face's height and keeps 20 free at each side.
        const double size = fitSize(label, h * 0.48, w - 40);
        const Rgba ink = pressed ? Rgba{0.72, 0.72, 0.72, 1} : Rgba{1, 1, 1, 1};
        text(label, w_ / 2.0, y + h / 2.0, size, ink, face.darker(0.7), size * 0.08);
    }
}

void Painter::roundButtonFace(const Rgba& base, bool pressed) const {
    // The margin of 8 leaves room for the shadow, which ends 5 above the bottom in a square
    // picture, and for the face's move of 4 when pressed.
    const double cx = w_ / 2.0, r = std::min(w_, h_) / 2.0 - 8;
    const double cy = h_ / 2.0 - 3 + (pressed ? 4 : 0);
    if (!pressed) {
        ellipse(cx, cy + 6, r, r);
        fill({0, 0, 0, 0.35});
    }
    const Rgba face = pressed ? base.darker(0.5) : base;  // sunk, as buttonFace
    ellipse(cx, cy, r, r);
    // The gradient's centre sits up and left of the face's, so the light seems to fall from there.
    fillRadial(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.3,
               {{0, face.lighter(0.45)}, {0.6, face}, {1, face.darker(0.45)}}, true);
    stroke(face.darker(0.7), 4);
    ellipse(cx, cy, r - 9, r - 9);
    if (pressed) {
        fillLinear(0, cy - r, 0, cy, {{0, {0, 0, 0, 0.5}}, {1, {0, 0, 0, 0}}});
    } else {
        stroke(face.lighter(0.3).withAlpha(0.6), 3);
    }
}

void Painter::stonePanel(double x, double y, double w, double h, double r, const Rgba& base) const {
    // The shadow reaches y + h while the face stops 8 higher, so callers should count the lowest 8
    // pixels as shadow. The two carved lines lie 14 and 22 inside the face on all sides.
    roundRect(x + 4, y + 10, w - 8, h - 10, r);
    fill({0, 0, 0, 0.4});
    roundRect(x, y, w, h - 8, r);
    fillLinear(0, y, 0, y + h, {{0, base.lighter(0.15)}, {1, base.darker(0.3)}}, true);
    stroke(hex(0x0b0a09), 6);
    roundRect(x + 14, y + 14, w - 28, h - 36, std::max(2.0, r - 8));
    stroke(hex(0xc8a85a, 0.8), 4);
    roundRect(x + 22, y + 22, w - 44, h - 52, std::max(2.0, r - 12));
    stroke(hex(0x000000, 0.35), 3);
}

}  // namespace assetgen

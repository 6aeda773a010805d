#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace assetgen {

// An RGBA colour with components in [0, 1].
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mixes toward another colour: t = 0 keeps this one, t = 1 gives the other.
    Rgba mix(const Rgba& o, double t) const;
    Rgba lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
};

// 0xRRGGBB to a colour.
Rgba hex(unsigned rgb, double alpha = 1.0);

enum class Face { Display, Serif };

// Drawing helpers over one cairo context: the shapes, gradients, glows and outlined
// words the art of every family is made of. Coordinates are cairo's (y down, pixels).
// The painter borrows the context; the picture's owner creates and destroys it.
class Painter {
public:
    using Stops = std::initializer_list<std::pair<double, Rgba>>;

    Painter(cairo_t* cr, int width, int height) : cr_(cr), w_(width), h_(height) {}

    cairo_t* cr() const { return cr_; }
    int width() const { return w_; }
    int height() const { return h_; }

    void set(const Rgba& c) const;
    void roundRect(double x, double y, double w, double h, double r) const;
    void ellipse(double cx, double cy, double rx, double ry) const;
    void star(double cx, double cy, double outer, double inner, int points, double turn = 0) const;
    void polygon(std::initializer_list<std::pair<double, double>> pts) const;

    // Fills the current path with a linear or radial gradient (the path is consumed).
    void fillLinear(double x0, double y0, double x1, double y1, Stops stops,
                    bool keep = false) const;
    void fillRadial(double cx, double cy, double r0, double r1, Stops stops,
                    bool keep = false) const;
    void fill(const Rgba& c, bool keep = false) const;
    void stroke(const Rgba& c, double width, bool keep = false) const;

    // A soft round light: colour at the centre fading to nothing at radius r.
    void glow(double cx, double cy, double r, const Rgba& c) const;
    void glowEllipse(double cx, double cy, double rx, double ry, const Rgba& c) const;

    // Words centred on (cx, cy) with an outline and a drop shadow.
    void text(const std::string& s, double cx, double cy, double size, const Rgba& fill,
              const Rgba& outline, double outlineWidth, Face face = Face::Display) const;
    // The text's width at that size.
    double textWidth(const std::string& s, double size, Face face = Face::Display) const;
    // Largest size not above `size` at which the text fits in maxWidth.
    double fitSize(const std::string& s, double size, double maxWidth,
                   Face face = Face::Display) const;

    // A raised, rounded button face filling the picture, with a word or none.
    void buttonFace(const Rgba& base, const std::string& label, bool pressed,
                    double radius = -1) const;
    // A round button face with room for an icon; returns nothing, the icon is drawn after.
    void roundButtonFace(const Rgba& base, bool pressed) const;
    // A stone panel with a carved border filling (x, y, w, h).
    void stonePanel(double x, double y, double w, double h, double r, const Rgba& base) const;

private:
    void useFace(Face face, double size) const;

    cairo_t* cr_;
    int w_;
    int h_;
};

}  // namespace assetgen

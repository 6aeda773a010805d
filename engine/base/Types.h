#pragma once
// Small value types shared by the whole engine: points, sizes, rectangles,
// colours and the 2D affine transform. Design coordinates have their origin
// at the bottom left with y pointing up.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    Vec2 normalized() const {
        float len = length();
        return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
    }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// 1242 x 2208 points: the portrait design area the game is laid out in, and
// the engine's default until the program sets another.
inline constexpr Size kDesignSize{1242.0f, 2208.0f};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4F&) const = default;
};

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Transform identity() { return {}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (*this) * other: apply other first, then this.
    Transform operator*(const Transform& o) const {
        Transform r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }

    Transform inverse() const {
        float det = a * d - b * c;
        if (det == 0.0f) return identity();
        float inv = 1.0f / det;
        Transform r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }

    // True when the transform only scales and translates (no rotation or skew).
    bool isAxisAligned() const { return b == 0.0f && c == 0.0f; }

    // The smallest axis-aligned rectangle holding the four transformed corners of r.
    Rect applyToRect(const Rect& r) const {
        const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                                 apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
        float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (const Vec2& p : corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
};

}  // namespace eng

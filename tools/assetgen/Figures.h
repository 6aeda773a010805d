#pragma once

#include "tools/assetgen/Painter.h"

namespace assetgen {

// The figures that appear in more than one picture: the knight in his seven
// looks, the 33 monsters, jewels, swords, hearts, chests, keys, flames and the
// horse. Each draws into a box given in the picture's pixels (x, y top left).
class Figures {
public:
    // Armour colour of a knight look 1..7.
    static Rgba armour(int look);
    // Jewel colour of kind 1..7 (the sparkle colours of the pickups).
    static Rgba jewelColour(int kind);

    static void knight(const Painter& p, double x, double y, double w, double h, int look);
    static void monster(const Painter& p, double x, double y, double size, int n);
    static void jewel(const Painter& p, double cx, double cy, double r, int kind);
    // A sword pointing up, its look from its number (rank and colour).
    static void sword(const Painter& p, double x, double y, double w, double h, int number);
    static void heart(const Painter& p, double cx, double cy, double r, const Rgba& c);
    static void chest(const Painter& p, double x, double y, double w, double h, double open);
    static void key(const Painter& p, double cx, double cy, double size, double angle);
    static void flame(const Painter& p, double cx, double baseY, double w, double h, int frame,
                      const Rgba& outer, const Rgba& inner);
    static void horse(const Painter& p, double x, double y, double w, double h, int frame);
    static void shieldIcon(const Painter& p, double cx, double cy, double r, const Rgba& c);
    static void wing(const Painter& p, double rootX, double rootY, double span, double lift,
                     bool left, const Rgba& c);
};

}  // namespace assetgen

// The desktop's options panel: its stone panel, the small gear button that
// opens it from the title and the pause screen, the volume steps, the
// value buttons its words are written on, and its back button.
#include <cmath>
#include <string>

#include "tools/assetgen/PictureArt.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A gear of eight teeth round a hole, centred in the picture.
void gear(const Painter& p, const Rgba& c) {
    const double cx = p.width() / 2.0, cy = p.height() / 2.0, r = p.width() * 0.26;
    cairo_t* cr = p.cr();
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 2; ++i) {
        const double a0 = i * kPi / kTeeth, a1 = (i + 1) * kPi / kTeeth;
        const double radius = i % 2 == 0 ? r * 1.32 : r;
        cairo_arc(cr, cx, cy, radius, a0, a1);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.42, 2 * kPi, 0);
    p.fill(c, true);
    p.stroke(c.darker(0.5), 3);
}

void panel(const Painter& p) {
    p.stonePanel(0, 0, p.width(), p.height(), 40, hex(0x3a3644));
    p.text("OPTIONS", p.width() / 2.0, 96, 84, hex(0xf4d27a), hex(0x2a1408), 5, Face::Serif);
}

}  // namespace

bool OptionsArt::draw(Painter& p, const std::string& path) {
    if (path.rfind("options/", 0) != 0) return false;
    const bool pressed = endsWith(path, "_prs.png");
    if (path == "options/img_panel.png") {
        panel(p);
    } else if (path.rfind("options/btn_options", 0) == 0) {
        p.roundButtonFace(hex(0x2a9a9a), pressed);
        gear(p, pressed ? hex(0xa8a8a8) : hex(0xf2f2f2));  // dimmed with the sunk face
    } else if (path.rfind("options/btn_minus", 0) == 0) {
        p.buttonFace(hex(0x3a72c8), "-", pressed);
    } else if (path.rfind("options/btn_plus", 0) == 0) {
        p.buttonFace(hex(0x3a72c8), "+", pressed);
    } else if (path.rfind("options/btn_back", 0) == 0) {
        p.buttonFace(hex(0x3aa845), "BACK", pressed);
    } else {
        p.buttonFace(hex(0x5a5a66), "", pressed);  // btn_value: the panel writes on it
    }
    return true;
}

}  // namespace assetgen

/*
 * Draws a grid with one cell per manifest picture and saves it as a single PNG. The cells follow
 * manifest order, left to right and then down, and each is drawn from the file on disk over a
 * checkerboard, with two label lines beneath. A picture that fails to load only changes its own
 * cell; the call fails only when the sheet itself cannot be written.
 */
#include "tools/assetgen/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/Painter.h"

namespace assetgen {
namespace {

// With the padding, a column takes 208 pixels and a row 242, so the sheet is always 20 * 208 + 8 =
// 4168 wide.
constexpr int kColumns = 20;
constexpr int kCell = 200;  // thumbnail box
constexpr int kLabel = 34;  // two label lines under it
constexpr int kPad = 8;

// Two greys alternate in squares of 16, so transparent areas show. A 200 box needs 13 squares a
// side and the last one sticks out; the clip cuts it off, and restoring removes the clip again.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 16 < h; ++j) {
        for (int i = 0; i * 16 < w; ++i) {
            const double v = ((i + j) % 2) ? 0.36 : 0.30;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 16, y + j * 16, 16, 16);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& s, double x, double y, double maxWidth) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double size = 12;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Long text shrinks in proportion to fit: 300 wide at size 12 in a box of 200 is set at size
    // 8. Shorter text keeps size 12.
    if (e.x_advance > maxWidth) cairo_set_font_size(cr, size * maxWidth / e.x_advance);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.86);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

void drawCell(cairo_t* cr, const AssetEntry& e, const std::string& file, double x, double y) {
    checker(cr, x, y, kCell, kCell);
    cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
    // Cairo returns a surface even when loading fails, so the status has to be asked; the surface
    // is destroyed below in both cases.
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // The inner minimum keeps the proportions and the 1.0 stops small pictures from being
        // enlarged. 1242 x 2208 gets about 0.09 and ends near 112 x 200.
        const double s = std::min(1.0, std::min(double(kCell) / w, double(kCell) / h));
        cairo_save(cr);
        // The offset centres the scaled picture and comes before the scale, so it is measured in
        // sheet pixels.
        cairo_translate(cr, x + (kCell - w * s) / 2, y + (kCell - h * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        cairo_set_source_rgb(cr, 0.7, 0.1, 0.1);
        cairo_rectangle(cr, x, y, kCell, kCell);
        cairo_fill(cr);
    }
    cairo_surface_destroy(img);
    // Only the first directory is split off: effect/sword_effect/img_1.png shows
    // "sword_effect/img_1.png" above "effect  200x120". The size is the manifest's, not that of
    // the loaded file.
    const std::string name = e.path.substr(e.path.find('/') + 1);
    label(cr, name, x, y + kCell + 14, kCell);
    label(cr,
          e.path.substr(0, e.path.find('/')) + "  " + std::to_string(e.width) + "x" +
              std::to_string(e.height),
          x, y + kCell + 29, kCell);
}

}  // namespace

bool ContactSheet::render(const std::string& assetDir, const std::string& outPng,
                          std::string& error) {
    std::vector<const AssetEntry*> pictures;
    for (const AssetEntry& e : AssetManifest::entries()) {
        if (e.kind == AssetKind::Picture) pictures.push_back(&e);
    }
    // Rounds up, so a partly filled row still counts: 41 pictures need 3 rows.
    const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    const int cw = kCell + kPad, ch = kCell + kLabel + kPad;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * cw + kPad, rows * ch + kPad);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Picture 41, counted from 0, falls in column 1 of row 2, at x 216 and y 492.
        const double x = kPad + (i % kColumns) * cw, y = kPad + (i / kColumns) * ch;
        drawCell(cr, *pictures[i], (std::filesystem::path(assetDir) / pictures[i]->path).string(),
                 x, y);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, outPng.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!ok) error = "cannot write " + outPng;
    return ok;
}

}  // namespace assetgen

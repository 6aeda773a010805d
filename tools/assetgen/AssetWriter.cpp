/*
 * Makes the files of the manifest on disk. The full run hands each entry to the single-file step,
 * which creates the parent directory and then chooses a helper by kind: draw and save a picture,
 * synthesise and encode a sound, copy a font or write the text. The helpers share one contract,
 * returning false with a message in the error string. The first failure ends the run, and files
 * written before it stay in place.
 */
#include "tools/assetgen/AssetWriter.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tools/assetgen/AudioWriter.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/PictureArt.h"
#include "tools/assetgen/PrivacyText.h"
#include "tools/assetgen/SoundSynth.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Font files of the asset tree and the Debian files they are copied from
// (found by the build).
const char* fontSource(const std::string& path) {
    // The whole path is compared, not just the file name. A path without a match gives nullptr,
    // which copyFont reports as an error.
    if (path == "UserPrivacy/NotoSans-Bold.ttf") return CRYPTAL_FONT_NOTO_SANS_BOLD;
    if (path == "UserPrivacy/NotoSans-Regular.ttf") return CRYPTAL_FONT_NOTO_SANS_REGULAR;
    // The display font is a condensed bold face: "GAME OVER" at 190 and the
    // jewel counts of the ending band ("X 99" every 162 points) fit its widths.
    if (path == "fonts/SadanaSquare.ttf") return CRYPTAL_FONT_ROBOTO_CONDENSED_BOLD;
    return nullptr;
}

// Deleters for unique_ptr, so that the early return on a failed write also releases the cairo
// objects.
struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

bool writePicture(const std::string& file, const AssetEntry& e, std::string& error) {
    // A new ARGB32 surface starts fully transparent, so whatever the art leaves unpainted stays
    // clear in the PNG. If creation fails, cairo returns a surface in an error state, and the PNG
    // write below reports it.
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height));
    std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
    Painter painter(cr.get(), e.width, e.height);
    PictureArt::draw(painter, e);
    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// "sound/skill_guard_end.wav" becomes "skill_guard_end", the name under which the synthesiser is
// asked for it.
std::string stem(const std::string& path) {
    const fs::path p(path);
    return p.stem().string();
}

bool writeSound(const std::string& file, const AssetEntry& e, std::string& error) {
    const std::vector<float> samples = SoundSynth::render(stem(e.path));
    // No samples means the name has no sound; returning here avoids leaving an empty file.
    if (samples.empty()) {
        error = "no synthesis for " + e.path;
        return false;
    }
    const bool ok = e.kind == AssetKind::Wav
                        ? AudioWriter::writeWav(file, samples, SoundSynth::kRate)
                        : AudioWriter::writeMp3(file, samples, SoundSynth::kRate);
    if (!ok) error = "cannot encode " + file;
    return ok;
}

bool copyFont(const std::string& file, const AssetEntry& e, std::string& error) {
    const char* source = fontSource(e.path);
    std::error_code ec;
    // The source is tested first, so the copy never sees a null path. The error_code form returns
    // false instead of throwing, and overwriting lets a repeated run replace its own output.
    if (!source || !fs::copy_file(source, file, fs::copy_options::overwrite_existing, ec)) {
        error =
            "cannot copy the font for " + e.path + (source ? std::string(" from ") + source : "");
        return false;
    }
    return true;
}

bool writeText(const std::string& file, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    // If the file could not be opened, this output does nothing and the stream stays failed, so
    // the one test below covers opening too.
    out << PrivacyText::text();
    if (!out) error = "cannot write " + file;
    return static_cast<bool>(out);
}

}  // namespace

bool AssetWriter::writeOne(const std::string& outDir, const AssetEntry& e, std::string& error) {
    const fs::path file = fs::path(outDir) / e.path;
    std::error_code ec;
    // The result is not tested, as an existing directory is normal; one that cannot be made shows
    // up when the helper fails to create its file.
    fs::create_directories(file.parent_path(), ec);
    switch (e.kind) {
        case AssetKind::Picture:
            return writePicture(file.string(), e, error);
        case AssetKind::Wav:
        case AssetKind::Mp3:
            return writeSound(file.string(), e, error);
        case AssetKind::Font:
            return copyFont(file.string(), e, error);
        case AssetKind::Text:
            return writeText(file.string(), error);
    }
    // Every kind returns above, so only a value outside the enum gets here.
    return false;
}

bool AssetWriter::writeAll(const std::string& outDir, std::string& error) {
    for (const AssetEntry& e : AssetManifest::entries()) {
        if (!writeOne(outDir, e, error)) return false;
    }
    return true;
}

}  // namespace assetgen

// The desktop window's size on a real X server without a window manager (a
// private Xvfb): SDL records the screen's size for a fullscreen nobody
// carries out, while the window keeps its own; WindowGeometry puts SDL's
// record right, so the renderer letterboxes for the window there really is.
// The renderer's pixel readers read the letterboxed area, not the window's
// corner.
// The program there tells a fullscreen nobody carries out in its window.
// Skipped where Xvfb is not installed.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/app/WindowGeometry.h"
#include "engine/render/SdlRenderer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramPath.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenSide = 1280;
const eng::Size kWindowSize(300, 500);

std::string programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// What a window of kWindowSize shows when a fullscreen is asked for in it,
// before and after WindowGeometry puts SDL's record right.
struct Observed {
    bool windowOpened = false;
    bool windowManager = true;
    eng::Size recordAsked;  // SDL's record once the fullscreen is asked for
    eng::Size serverAsked;  // the server's size then
    eng::Size agreed;       // what agreeWithServer answers
    eng::Size recordAgreed;
    eng::Size rendererAgreed;  // the renderer's output, which it letterboxes
    bool fullscreenAgreed = true;
    eng::Size agreedAgain;  // a second time, when the record agrees already
};

eng::Size sdlRecord(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return eng::Size(float(width), float(height));
}

eng::Size rendererOutput(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return eng::Size(float(width), float(height));
}

// In a window letterboxing the design area as the game's does, opened with
// `openFlags`, fullscreen toggled on when `toggle`.
Observed observe(Uint32 openFlags, bool toggle) {
    Observed seen;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return seen;
    SDL_Window* window =
        SDL_CreateWindow("geometry", 0, 0, int(kWindowSize.width), int(kWindowSize.height),
                         SDL_WINDOW_RESIZABLE | openFlags);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) return seen;
    seen.windowOpened = true;
    SDL_RenderSetLogicalSize(renderer, 1242, 2208);
    if (toggle) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    seen.windowManager = eng::WindowGeometry::hasWindowManager(window);
    seen.recordAsked = sdlRecord(window);
    seen.serverAsked = eng::WindowGeometry::serverSize(window);
    seen.agreed = eng::WindowGeometry::agreeWithServer(window);
    seen.recordAgreed = sdlRecord(window);
    seen.rendererAgreed = rendererOutput(renderer);
    seen.fullscreenAgreed = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    seen.agreedAgain = eng::WindowGeometry::agreeWithServer(window);
    return seen;
}

// An X server of its own (Xvfb names its display on the descriptor given).
// The window is opened in a child process that leaves without cleaning up,
// so SDL's X11 driver (and the D-Bus connection it opens) never settle into
// the test's own process.
class BareXServer : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = programOnPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        const std::string screen = std::to_string(kScreenSide) + "x" + std::to_string(kScreenSide);
        server_.emplace(std::vector<std::string>{xvfb, "-displayfd", "2", "-nolisten", "tcp",
                                                 "-screen", "0", screen + "x24"},
                        dir_.file("xvfb.log"));
        display_ = waitForDisplay();
        ASSERT_TRUE(display_) << "Xvfb named no display: "
                              << testsupport::readBytes(dir_.file("xvfb.log"));
    }

    void TearDown() override {
        if (!server_) return;
        server_->signal(SIGTERM);
        server_->wait(10s);
    }

    std::optional<Observed> observeOnTheServer(Uint32 openFlags, bool toggle) {
        return onTheServer<Observed>([&] { return observe(openFlags, toggle); });
    }

    // What `look` sees, run in a child process with a window on this server;
    // nothing when the child fails. T travels back through a pipe as bytes.
    template <typename T, typename Look>
    std::optional<T> onTheServer(const Look& look) {
        static_assert(std::is_trivially_copyable_v<T>);
        int fds[2];
        if (pipe(fds) != 0) return std::nullopt;
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            setenv("DISPLAY", (":" + std::to_string(*display_)).c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            const T seen = look();
            const bool written = write(fds[1], &seen, sizeof seen) == ssize_t(sizeof seen);
            _exit(written ? 0 : 1);
        }
        close(fds[1]);
        T seen{};
        const bool read = child > 0 && ::read(fds[0], &seen, sizeof seen) == ssize_t(sizeof seen);
        close(fds[0]);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return seen;
    }

    int display() const { return *display_; }
    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    // The display number Xvfb writes once it listens (none after 10 s).
    std::optional<int> waitForDisplay() {
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < limit) {
            std::istringstream lines(testsupport::readBytes(dir_.file("xvfb.log")));
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
                    return std::stoi(line);
                }
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    testsupport::TempDir dir_;
    std::optional<testsupport::ChildProcess> server_;
    std::optional<int> display_;
};

// How the fullscreen came to be asked for: a toggle, or a window opened in
// the fullscreen the settings kept.
struct FullscreenCase {
    const char* name;
    Uint32 openFlags;
    bool toggle;
};

void PrintTo(const FullscreenCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowGeometryWithoutWindowManager : public BareXServer,
                                           public ::testing::WithParamInterface<FullscreenCase> {};

TEST_P(WindowGeometryWithoutWindowManager, AFullscreenNobodyCarriesOutIsLeft) {
    const std::optional<Observed> seen =
        observeOnTheServer(GetParam().openFlags, GetParam().toggle);
    ASSERT_TRUE(seen) << "the window's process failed";
    ASSERT_TRUE(seen->windowOpened);
    EXPECT_FALSE(seen->windowManager);
    ASSERT_EQ(seen->recordAsked, eng::Size(kScreenSide, kScreenSide))
        << "SDL records the screen's size for the fullscreen";
    EXPECT_EQ(seen->serverAsked, kWindowSize) << "the window kept its own";

    EXPECT_EQ(seen->agreed, kWindowSize);
    EXPECT_EQ(seen->recordAgreed, kWindowSize);
    EXPECT_EQ(seen->rendererAgreed, kWindowSize) << "the renderer letterboxes for the window";
    EXPECT_FALSE(seen->fullscreenAgreed) << "the fullscreen did not happen";
    EXPECT_EQ(seen->agreedAgain, kWindowSize);
}

INSTANTIATE_TEST_SUITE_P(Asked, WindowGeometryWithoutWindowManager,
                         ::testing::Values(FullscreenCase{"ByAToggle", 0, true},
                                           FullscreenCase{"ByTheSettingsAtOpening",
                                                          SDL_WINDOW_FULLSCREEN_DESKTOP, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window whose letterboxed area SDL reports a pixel short once scaled
// back (623 x 1106 shows 622 x 1106 of the game): the screenshot at exit,
// after the home screen has been opened, reads that area whole into a
// buffer that holds it (one a row short was written past, and the program
// aborted in free() at exit).
TEST_F(BareXServer, AScreenshotInAWindowReadsTheWholeLetterboxedArea) {
    const std::string data = file("data");
    std::filesystem::create_directories(data);
    std::ofstream(data + "/settings.txt")
        << "# eng settings 1\ndesktop_fullscreen\tfalse\ndesktop_window_height\t1106\n"
           "desktop_window_width\t623\nupdate count\t1\n# end 4\n";
    std::ofstream(file("input.txt")) << "7.5 key enter\n";  // the title's TAP: the home screen
    std::string err;
    const int status = testsupport::ChildProcess::runToEnd(
        // The X11 and D-Bus libraries keep what they allocate to the end (the
        // soak checks the game's own leaks headless).
        {"/usr/bin/env", "DISPLAY=:" + std::to_string(display()), "SDL_VIDEODRIVER=x11",
         "ASAN_OPTIONS=detect_leaks=0", testsupport::programPath(), "--data-dir", data, "--country",
         "US", "--services", "http://127.0.0.1:9", "--seed", "3", "--input", file("input.txt"),
         "--frames", "720", "--screenshot", file("shot.png")},
        file("stderr.txt"), err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(testsupport::pngSize(file("shot.png")), std::make_pair(622, 1106));
}

// The design area's four quarters filled in four colours in a window of
// width x height, letterboxed as the game's; what readPixel finds at each
// quarter's centre, top left first.
struct QuarterPixels {
    bool drawn = false;
    eng::Color4B seen[4];
    char sdlError[160] = {};  // why nothing was drawn, as SDL tells it
};

constexpr eng::Color4B kQuarterColours[4] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};

QuarterPixels notDrawn() {
    QuarterPixels pixels;
    std::snprintf(pixels.sdlError, sizeof pixels.sdlError, "%s", SDL_GetError());
    return pixels;
}

QuarterPixels readQuarters(int width, int height) {
    QuarterPixels pixels;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return notDrawn();
    SDL_Window* window = SDL_CreateWindow("pixels", 0, 0, width, height, 0);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) return notDrawn();
    eng::SdlRenderer drawing(renderer);
    drawing.clear(eng::Color4B(0, 0, 0, 255));
    const eng::Size quarter(eng::kDesignSize.width / 2, eng::kDesignSize.height / 2);
    for (int i = 0; i < 4; ++i) {
        // Top left, top right, bottom left, bottom right (y is up).
        const eng::Vec2 corner((i % 2) * quarter.width, (1 - i / 2) * quarter.height);
        drawing.fillRect(eng::Rect(corner, quarter), eng::Transform::identity(),
                         kQuarterColours[i]);
    }
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 centre(((i % 2) + 0.5f) * quarter.width,
                               (1.5f - float(i / 2)) * quarter.height);
        pixels.seen[i] = drawing.readPixel(centre);
    }
    pixels.drawn = true;
    return pixels;
}

// Bars beside the design area (a wide window) and above and below it (a
// tall one): a design point reads the pixel it is drawn at, not the one at
// its coordinates counted from the window's corner.
TEST_F(BareXServer, ReadPixelFindsTheDesignPointInALetterboxedWindow) {
    for (const auto& [width, height] : {std::pair{600, 900}, std::pair{600, 1200}}) {
        const std::optional<QuarterPixels> pixels =
            onTheServer<QuarterPixels>([&, w = width, h = height] { return readQuarters(w, h); });
        ASSERT_TRUE(pixels) << "the window's process failed";
        ASSERT_TRUE(pixels->drawn) << "SDL: " << pixels->sdlError;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pixels->seen[i], kQuarterColours[i])
                << width << " x " << height << ", quarter " << i;
        }
    }
}

// The pure black and the near-white pixels of row `y` of a PNG.
struct RowCounts {
    int black = 0;
    int white = 0;
};

RowCounts countRow(const std::string& path, int y) {
    RowCounts counts;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return counts;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return counts;
    if (y >= 0 && y < rgba->h) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            counts.black += p[0] == 0 && p[1] == 0 && p[2] == 0;
            counts.white += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    }
    SDL_FreeSurface(rgba);
    return counts;
}

// A fullscreen kept from last time that no window manager carries out is
// told in the window, as the game's toast, and not only on standard error.
// Five frames are at most half a second of game time (a frame's step is
// capped), well inside the toast's 2.5 s, however slow the machine.
TEST_F(BareXServer, AFullscreenNobodyCarriesOutIsToldInTheWindow) {
    const std::string data = file("data");
    std::filesystem::create_directories(data);
    std::ofstream(data + "/settings.txt")
        << "# eng settings 1\ndesktop_fullscreen\ttrue\ndesktop_window_height\t1106\n"
           "desktop_window_width\t623\nupdate count\t1\n# end 4\n";
    std::string err;
    const int status = testsupport::ChildProcess::runToEnd(
        {"/usr/bin/env", "DISPLAY=:" + std::to_string(display()), "SDL_VIDEODRIVER=x11",
         "ASAN_OPTIONS=detect_leaks=0", testsupport::programPath(), "--data-dir", data, "--country",
         "US", "--services", "http://127.0.0.1:9", "--seed", "3", "--frames", "5", "--screenshot",
         file("shot.png")},
        file("stderr.txt"), err);
    ASSERT_EQ(status, 0) << err;
    EXPECT_NE(err.find("Fullscreen needs a window manager"), std::string::npos) << err;
    // The toast's middle, 400 of the design's 2208 points up: row 906 of the
    // 1106 shown. Its black box spans most of the row, its words are white.
    const RowCounts middle = countRow(file("shot.png"), 906);
    EXPECT_GT(middle.black, 200) << "no toast's box across the window";
    EXPECT_GT(middle.white, 20) << "no words on the toast";
}

}  // namespace

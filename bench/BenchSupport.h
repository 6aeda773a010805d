#pragma once
// What the benchmark programs share: where the built asset tree is, a way to keep the figures
// readable while the game's data store prints its line per open and per write, and the reading
// of a program's own count options.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace benchsupport {

// $CRYPTAL_ASSET_DIR, else the build's asset tree beside bench/.
inline std::string assetDirectory() {
    if (const char* env = std::getenv("CRYPTAL_ASSET_DIR"); env && *env) return env;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets")
        .string();
}

// Sends what the program prints on standard output to /dev/null from here
// on, and gives the real standard output as `figures` for the results.
// The figures stream shares the original descriptor (a dup of it), so it
// writes where standard output went, appending to a redirected file.
class QuietStdout {
public:
    QuietStdout()
        : buffer_((std::fflush(stdout), dup(STDOUT_FILENO)), std::ios::out), figures(&buffer_) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) figures.setstate(std::ios::badbit);
    }
    ~QuietStdout() {
        figures.flush();
        if (savedCout_ != nullptr) std::cout.rdbuf(savedCout_);
    }

    // std::cout (and so Google Benchmark's console) writes the figures too,
    // until this object goes.
    void sendCoutToFigures() { savedCout_ = std::cout.rdbuf(&buffer_); }

private:
    __gnu_cxx::stdio_filebuf<char> buffer_;
    std::streambuf* savedCout_ = nullptr;

public:
    std::ostream figures;
};

// Takes each "NAME N" of `options` out of the arguments (N at least 1), so
// that Google Benchmark sees only its own; a name without a value stays.
inline void takeCountOptions(int& argc, char** argv,
                             std::initializer_list<std::pair<const char*, int*>> options) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        int* count = nullptr;
        for (const auto& [name, target] : options) {
            if (std::strcmp(argv[i], name) == 0) count = target;
        }
        if (count != nullptr && i + 1 < argc) {
            *count = std::max(1, std::atoi(argv[++i]));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
}

}  // namespace benchsupport

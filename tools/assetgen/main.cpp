// assetgen: makes the game's whole asset tree.
//   assetgen OUT_DIR                              write every file of the manifest
//   assetgen --contact-sheet OUT.png ASSET_DIR    one labelled overview of all pictures
//   assetgen --only PATH OUT_DIR                  write one file (for reviewing art)
#include <cstdio>
#include <string>

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ContactSheet.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: assetgen OUT_DIR\n"
                 "       assetgen --contact-sheet OUT.png ASSET_DIR\n"
                 "       assetgen --only PATH OUT_DIR\n");
    return 2;
}

int fail(const std::string& error) {
    std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace assetgen;
    std::string error;
    if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
        return ContactSheet::render(argv[3], argv[2], error) ? 0 : fail(error);
    }
    if (argc == 4 && std::string(argv[1]) == "--only") {
        const AssetEntry* e = AssetManifest::find(argv[2]);
        if (!e) return fail(std::string("not in the manifest: ") + argv[2]);
        return AssetWriter::writeOne(argv[3], *e, error) ? 0 : fail(error);
    }
    if (argc != 2 || argv[1][0] == '-') return usage();
    if (!AssetWriter::writeAll(argv[1], error)) return fail(error);
    std::printf("assetgen: wrote %zu files to %s\n", AssetManifest::entries().size(), argv[1]);
    return 0;
}

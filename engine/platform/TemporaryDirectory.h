#pragma once
// TemporaryDirectory: a fresh, private directory under the system's
// temporary directory ($TMPDIR, else the platform's default), removed with
// everything in it when the object goes. Tests, benchmarks and tools make
// their scratch files here, so nothing names a folder of one machine.
//
//   eng::TemporaryDirectory scratch("render-test-");
//   image.saveToPng(scratch.file("shot.png"));

#include <string>

namespace eng {

class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& prefix = "cryptal-");
    // Under `parent` instead (a folder ending in '/' or not).
    TemporaryDirectory(const std::string& prefix, const std::string& parent);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // The directory, ending in '/' like the writable path; empty when it
    // could not be made.
    const std::string& path() const { return path_; }
    // path() + name.
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

}  // namespace eng

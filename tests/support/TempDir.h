#pragma once
// TempDir: a fresh writable directory for one test, removed with everything
// in it when the object goes. path() ends in '/' like the writable path.

#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + name.
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

}  // namespace testsupport

#pragma once
// A test of the built program: it must be there, and each test gets a scratch
// folder with a place for the program's data folder and its standard error.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProgramPath.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class ProgramFixture : public ::testing::Test {
public:
    std::string data() const { return dir_.file("data"); }
    std::string errors() const { return dir_.file("stderr.txt"); }

protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(programPath())) << "no program at " << programPath();
    }

    TempDir dir_;
};

}  // namespace testsupport

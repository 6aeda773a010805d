#pragma once
// The built program as the simulator's tests run it: a command line through
// the shell, its standard output collected, its standard error in a file of
// the test's scratch folder, and its exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramPath.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace testsupport {

inline std::string shellQuoted(const std::string& s) {
    std::string quoted = "'";
    for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct ProgramOutcome {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

class SimulationProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::ifstream(programPath()).good()) << "no program at " << programPath();
    }

    // The program with `arguments` (shell words, already quoted).
    ProgramOutcome run(const std::string& arguments) {
        return shell(shellQuoted(programPath()) + " " + arguments);
    }

    // Any shell command line; its standard error goes to a file.
    ProgramOutcome shell(const std::string& command) {
        const std::string errPath = dir_.file("stderr-" + std::to_string(runs_++));
        ProgramOutcome outcome;
        FILE* pipe = popen(("{ " + command + "; } 2>" + shellQuoted(errPath)).c_str(), "r");
        if (pipe == nullptr) return outcome;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
        const int status = pclose(pipe);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.err = readBytes(errPath);
        return outcome;
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

    TempDir dir_;
    int runs_ = 0;
};

}  // namespace testsupport

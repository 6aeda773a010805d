#pragma once
// ParametersFile: what a simulation's output folder says about how it was
// made, so two folders from two builds or two command lines can be told
// apart: "parameters.txt" beside runs.csv, one "name=value" a line:
//
//     program=cryptal
//     version=1.2.0
//     commit=54a5303 (with changes)
//     build=RelWithDebInfo, GNU 12.2.0
//     arguments=--simulate 1000 --seed 1 --out results
//     runs=1000
//     shard=1/1
//     seeds=1-1000
//     frame_budget=108000
//     ...
//
// The build's identity is stamped at every build (BuildStamp.cmake).

#include <cstdint>
#include <string>
#include <vector>

struct SimulationParameters {
    std::vector<std::string> arguments;  // the command line after the program's name
    int runs = 0;                        // of the whole simulation, every shard together
    int shardIndex = 1;
    int shardCount = 1;
    int runsInShard = 0;
    uint32_t firstSeed = 0;  // of this shard's runs
    int frameBudget = 0;
    int workers = 0;
    bool career = false;
    std::string fromProgress;          // empty: a fresh start
    std::vector<std::string> changes;  // --set, as given

    std::string toText() const;
};

// The build's identity: "version=", "commit=" and "build=" lines' values.
struct BuildIdentity {
    static std::string version();
    static std::string commit();
    static std::string build();
};

#pragma once
// StartingProgress: the progress every run of a simulation starts from. By
// default a fresh one (a first start); with --from-progress an exported
// progress, taken in as --import-progress takes it (the same checks), and
// with --set single values changed on top (ProgressChanges).
//
// The coordinator checks the file before any worker starts (check()); one
// worker then prepares the progress once in a folder of its own (prepare(),
// which opens the game's store), and every run copies that folder's files
// into its own before it plays (copyInto()), so a run never writes where
// another reads.

#include <string>

#include "simulator/ProgressChanges.h"

class StartingProgress {
public:
    StartingProgress() = default;
    StartingProgress(std::string archivePath, ProgressChanges changes);

    // A fresh start: nothing to prepare, nothing to copy.
    bool isFresh() const { return archivePath_.empty() && changes_.empty(); }
    const std::string& archivePath() const { return archivePath_; }

    // Empty when the archive (if any) would be imported; otherwise why not.
    std::string check() const;
    // Makes the starting progress in `folder` (ending in '/'): the archive
    // imported, then the changes. Runs in a worker; false with a message on
    // standard error when it could not be made.
    bool prepare(const std::string& folder) const;
    // Copies the prepared progress of `from` into `to` (both ending in '/'),
    // making `to`; false when a file could not be copied.
    static bool copyInto(const std::string& from, const std::string& to);

private:
    std::string archivePath_;
    ProgressChanges changes_;
};

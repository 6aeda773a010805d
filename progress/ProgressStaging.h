#pragma once
// ProgressStaging: how an import replaces the progress all or nothing, and
// how a start finishes or undoes an import or export a kill interrupted.
//
// An import stages the new store and the new settings beside the current
// ones ("GameData.sqlite.import", "settings.txt.import"), complete and on
// disk, keeps the current ones as backups, and then writes a commit mark
// ("GameData.sqlite.import-commit"). Only then does it switch: the store
// through SQLite's backup API (one transaction), the settings by a rename,
// and the staged files and the mark go. A start (recover) that finds the
// mark finishes the switch; one that finds staged files without it removes
// them, so the progress is the old one or the new one, store and settings
// alike, and nothing staged stays behind.
//
// An export names its partial file (beside its target) in an export mark
// ("GameData.sqlite.export") while it writes it, so a start removes what a
// killed export left.

#include <string>

namespace ProgressStaging {

// `dataDir` ends in '/'.
std::string stagedStore(const std::string& dataDir);
std::string stagedSettings(const std::string& dataDir);
std::string commitMark(const std::string& dataDir);
std::string exportMark(const std::string& dataDir);

// After the commit mark: the staged store and settings in their places, the
// staged files and the mark removed. False, with why in `error`, when the
// store could not be written (the mark stays, so a start tries again).
bool switchIn(const std::string& dataDir, std::string* error);

// Removes the staged files and their temporaries, and the mark.
void discard(const std::string& dataDir);

// At a start, before the store opens: finishes an import that reached its
// commit mark, undoes one that did not, and removes what a killed export
// left. A line for the player when an import was finished, else "".
std::string recover(const std::string& dataDir);

}  // namespace ProgressStaging

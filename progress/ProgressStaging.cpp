/*
 * Carries an import's switch from old progress to new across an interruption, using only files
 * beside the store as its state. ProgressArchive::importFrom writes the staged store and settings,
 * then the commit mark, then calls switchIn. recover reads the same files: with the mark present
 * it runs switchIn again, without it the staged files are dropped and the old progress stays. It
 * also clears what an unfinished export left.
 */
#include "progress/ProgressStaging.h"

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "progress/DataManager.h"
#include "progress/ProgressBackup.h"
#include "progress/StoreJournal.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPartialSuffix = ".partial";

std::string database(const std::string& dataDir) {
    return dataDir + DataManager::kFileName;
}

std::string settings(const std::string& dataDir) {
    return dataDir + eng::Settings::kFileName;
}

void removeWithJournal(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    StoreJournal::removeSideFiles(path);
}

// Looks at the entry itself, so a link whose target is gone still counts as present.
bool exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// A killed export's partial file, named in its mark.
void removeExportLeftovers(const std::string& dataDir) {
    const std::string mark = ProgressStaging::exportMark(dataDir);
    auto* files = eng::FileUtils::getInstance();
    files->removeStaleTemporaries(mark);
    if (!exists(mark)) return;
    const std::string partial = files->getStringFromFile(mark);
    // Only a path longer than the suffix and ending in it is deleted, so an empty or cut-off mark
    // removes nothing but itself. The length test comes first because the unsigned subtraction
    // would wrap on a shorter text.
    const std::string suffix = kPartialSuffix;
    if (partial.size() > suffix.size() &&
        partial.compare(partial.size() - suffix.size(), suffix.size(), suffix) == 0) {
        removeWithJournal(partial);
    }
    // Last, so that an interruption before this still leaves the partial file's name for the next
    // run.
    files->removeFile(mark);
}

}  // namespace

namespace ProgressStaging {

std::string stagedStore(const std::string& dataDir) {
    return database(dataDir) + ".import";
}

// In the same folder as the settings, so switchIn can put it in place with a single rename.
std::string stagedSettings(const std::string& dataDir) {
    return settings(dataDir) + ".import";
}

std::string commitMark(const std::string& dataDir) {
    return database(dataDir) + ".import-commit";
}

std::string exportMark(const std::string& dataDir) {
    return database(dataDir) + ".export";
}

bool switchIn(const std::string& dataDir, std::string* error) {
    const std::string store = stagedStore(dataDir);
    // A kill after the store's copy and before the staged copy is gone copies it again.
    if (exists(store) && !ProgressBackup::replaceStore(store, database(dataDir), error)) {
        return false;
    }
    std::error_code failed;
    // Absent when an earlier run already renamed it: that half of the switch is then done.
    if (exists(stagedSettings(dataDir))) {
        fs::rename(stagedSettings(dataDir), settings(dataDir), failed);
        if (failed) {
            if (error) *error = settings(dataDir) + ": " + failed.message();
            return false;
        }
    }
    // Reached only with both halves in place; the earlier returns keep the mark, so recover can
    // repeat the switch.
    removeWithJournal(store);
    eng::FileUtils::getInstance()->removeFile(commitMark(dataDir));
    return true;
}

void discard(const std::string& dataDir) {
    auto* files = eng::FileUtils::getInstance();
    removeWithJournal(stagedStore(dataDir));
    files->removeFile(stagedSettings(dataDir));
    files->removeFile(commitMark(dataDir));
    for (const std::string& path :
         {stagedSettings(dataDir), commitMark(dataDir), settings(dataDir) + ".bak"}) {
        files->removeStaleTemporaries(path);
    }
}

std::string recover(const std::string& dataDir) {
    removeExportLeftovers(dataDir);
    if (!exists(commitMark(dataDir))) {
        // Without the mark the staged files may be incomplete, and switchIn has not begun on them.
        discard(dataDir);
        return {};
    }
    std::string error;
    if (!switchIn(dataDir, &error)) {
        // No discard here: the retry needs the mark and the staged files.
        return "An interrupted import of the progress could not be finished (" + error +
               "): it is tried again at the next start.";
    }
    discard(dataDir);
    return "An import of the progress that was interrupted has been finished.";
}

}  // namespace ProgressStaging

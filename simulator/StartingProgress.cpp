/*
 * Builds a progress in layers: an archive is imported into the folder, the game's store is opened
 * on the result, the single changes go through that store, and the journal is folded last. After
 * that the folder can be passed on by plain file copies, so copyInto() opens no store and must run
 * only once prepare() has succeeded.
 */
#include "simulator/StartingProgress.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "progress/DataManager.h"
#include "progress/ProgressArchive.h"
#include "progress/StoreJournal.h"

namespace fs = std::filesystem;

StartingProgress::StartingProgress(std::string archivePath, ProgressChanges changes)
    : archivePath_(std::move(archivePath)), changes_(std::move(changes)) {}

std::string StartingProgress::check() const {
    return archivePath_.empty() ? std::string() : ProgressArchive::check(archivePath_);
}

bool StartingProgress::prepare(const std::string& folder) const {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!eng::FileUtils::getInstance()->setWritablePath(folder)) {
        std::cerr << "cannot use \"" << folder << "\" for the starting progress\n";
        return false;
    }
    if (!archivePath_.empty()) {
        const ProgressArchive::Result imported = ProgressArchive::importFrom(archivePath_, folder);
        if (!imported.ok) {
            std::cerr << imported.message << '\n';
            return false;
        }
    }
    // Opened after the import, so that the changes land on top of the imported values.
    DataManager store(folder);
    if (!store.initManager()) return false;
    changes_.applyTo(store);
    // Copied as a file into each run's folder: the file must hold it all.
    return StoreJournal::foldLogIntoFile(folder + DataManager::kFileName);
}

bool StartingProgress::copyInto(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::create_directories(to, error);
    if (error) return false;
    for (const char* name : {DataManager::kFileName, eng::Settings::kFileName}) {
        // A file the prepared folder does not hold is skipped without failing the copy; only the
        // two named files are ever taken over.
        if (!fs::exists(from + name, error)) continue;
        fs::copy_file(from + name, to + name, fs::copy_options::overwrite_existing, error);
        if (error) return false;
    }
    return true;
}

#pragma once
// StoreJournal: how the progress file keeps a commit safe, and the files
// that this puts beside it.
//
// The store's connections use a write-ahead log, "GameData.sqlite-wal",
// with its index "GameData.sqlite-shm". A commit appends its pages to the
// log and syncs it once (synchronous FULL: on disk when the commit returns,
// as with the rollback journal, which made, synced and deleted a journal at
// every commit: four syncs). A closing connection leaves the log as it is,
// so each operation can still open and close the file; the log is copied
// into the file every kCheckpointPages pages (which also bounds what each
// opening reads to rebuild the index), and at a clean exit, after which the
// file alone holds the whole progress.
//
// A log holds pages of the file it was written for and nothing says which
// file that is: SQLite applies any log it finds beside a file. So whoever
// replaces, removes or sets aside a progress file, or writes a copy, takes
// its side files with it (kSideSuffixes); and copies, exports and backups are
// single files in the rollback journal's mode (useRollbackJournal).

#include <sqlite3.h>

#include <array>
#include <string>

namespace StoreJournal {

// Pages in the log that start a checkpoint: about 128 kB of log, a few
// dozen commits, read again by every opening.
constexpr int kCheckpointPages = 32;

// The files SQLite keeps beside a database, named by the database's path and
// these endings: a rollback journal, a log and the log's index.
inline constexpr const char* kRollbackJournalSuffix = "-journal";
inline constexpr const char* kLogSuffix = "-wal";
inline constexpr const char* kLogIndexSuffix = "-shm";
inline constexpr std::array<const char*, 3> kSideSuffixes{kRollbackJournalSuffix, kLogSuffix,
                                                          kLogIndexSuffix};

// The name of the file system the store's connections open the file with
// (sqlite3_open_v2's last argument): the system's own, less a sync of the
// log's folder at every commit.
const char* fileSystemName();

// Sets a connection of the store, opened a moment ago, to the log. A file that cannot take the
// change (read-only, a full disk) stays in its mode, which is as safe.
void useLog(sqlite3* db);

// True when the connection's file is in the log's mode.
bool usesLog(sqlite3* db);

// For a connection about to read the file for the first time: takes it for
// this connection alone while no other connection holds it (the log's index
// then lives in memory: no index file to make and map at each opening), or
// shares it through the index file as usual when another one does. True
// when alone.
bool takeFileAlone(sqlite3* db);

// Sets a connection to leave the log alone when it closes (no checkpoint,
// nothing removed): for the store's own connections and for a check that
// must not write into a file it has not judged yet.
void keepLogOnClose(sqlite3* db);

// Puts a file written as a copy back into the rollback journal's mode, with
// no log beside it: one file that stands alone. False when it cannot.
bool useRollbackJournal(sqlite3* db);

// Copies the log of the store at `path` into the file and removes it, so
// the file alone holds everything. Nothing is done for a file that is not
// there or not in the log's mode. False when SQLite refused.
bool foldLogIntoFile(const std::string& path);

// Removes every side file of `path`: for a file removed, or replaced whole
// by one that owes its old log nothing.
void removeSideFiles(const std::string& path);

// True when a log beside `path` cannot be the file's own: the file says it
// is in the rollback journal's mode, yet a log with pages lies beside it
// (a file copied back by hand over the store, say).
bool hasStrayLog(const std::string& path);

}  // namespace StoreJournal

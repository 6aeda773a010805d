#pragma once
// ProgressBackup: whole copies of a progress database, made with SQLite's
// online backup API: page by page under SQLite's own locking, so the copy
// is consistent even while the file is in use, and written into the
// destination as one transaction, so the destination holds either its old
// content or the whole copy. The game copies before it changes anything a
// player would miss: an import keeps the progress it replaces, and a future
// change of the file layout keeps the old file first (progress/README.md).

#include <string>

class ProgressBackup {
public:
    // Copies the database at `from` (opened read-only) over the one at `to`
    // (made when missing): a file that stands alone, in the rollback
    // journal's mode, with no log beside it. False, with the reason in
    // `error`, when it fails.
    static bool copyDatabase(const std::string& from, const std::string& to, std::string* error);

    // Copies the database at `from` over the store at `store`, through the
    // store's own journal or log (a kill leaves the old store or the copy,
    // never a mix). The store is in the rollback journal's mode afterwards.
    static bool replaceStore(const std::string& from, const std::string& store, std::string* error);

    // Before the file layout changes from `oldLayout` (today's is layout 1):
    // keeps "<database>.layout<N>.bak" beside the database, unless a copy of
    // that layout is kept already (the first copy is the one worth keeping).
    // True when the copy exists afterwards.
    static bool keepBeforeLayoutChange(const std::string& databasePath, int oldLayout,
                                       std::string* error);
    static std::string layoutCopyPath(const std::string& databasePath, int oldLayout);
};

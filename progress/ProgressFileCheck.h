#pragma once
// ProgressFileCheck: decides at start-up whether the progress file can be
// used as it is. The data store runs it before it creates its tables: a file
// that is not a database, fails SQLite's quick check, or holds anything but
// the store's own tables as it makes them (another table, a trigger, a view,
// an index: StoreSchema) is unusable, and the store sets it aside instead of
// writing into it. A sound file the store
// cannot write (read-only, or a folder or device in the file's place) is
// unwritable: the store stops rather than play on without saving. Only a
// definite answer counts: a file that is merely busy is not judged.

#include <string>

struct ProgressFileVerdict {
    enum class Kind {
        Usable,      // absent, empty, or a sound database the store can use
        Unusable,    // damaged or foreign: never written, set aside
        Unwritable,  // read-only, or not a file: the game cannot keep its progress
        Undecided,   // could not be looked at (busy, no access): left alone
    };
    Kind kind = Kind::Usable;
    std::string reason;  // why, when not Usable (SQLite's words where it gave them)
};

namespace ProgressFileCheck {

ProgressFileVerdict check(const std::string& path);

}  // namespace ProgressFileCheck

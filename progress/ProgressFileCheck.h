#pragma once
// ProgressFileCheck: decides at start-up whether the progress file can be
// used as it is. The data store runs it before it creates its tables: a file
// that is not a database, fails SQLite's quick check, or holds one of the
// store's tables without the columns the store reads is unusable, and the
// store sets it aside instead of writing into it. Only a definite answer
// counts: a file that is merely busy or cannot be opened now is not judged.

#include <string>

struct ProgressFileVerdict {
    enum class Kind {
        Usable,     // absent, empty, or a sound database the store can use
        Unusable,   // damaged or foreign: never written, set aside
        Undecided,  // could not be looked at (busy, no access): left alone
    };
    Kind kind = Kind::Usable;
    std::string reason;  // for Unusable and Undecided, SQLite's words
};

namespace ProgressFileCheck {

ProgressFileVerdict check(const std::string& path);

}  // namespace ProgressFileCheck

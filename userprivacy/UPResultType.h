#pragma once
// UPResultType: the one result the consent flow reports to its caller.

enum UPResultType {
    UP_RESULT_UNCHANGED = 0,     // answered at an earlier start, no newer policy; nothing shown
    UP_RESULT_NOT_REQUIRED = 1,  // consent not required for this player; nothing shown
    UP_RESULT_AGREED = 2,        // agreed; the device allows interest-based advertising
    UP_RESULT_DISAGREED = 3,     // disagreed; the device opts out of interest-based advertising
};

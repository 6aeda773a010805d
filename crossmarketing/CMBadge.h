#pragma once
// CMBadge: one entry of the cross-promotion service's badge pool, a small
// icon of another game that opens its store page when tapped.

#include <string>

struct CMBadge {
    std::string gameId;    // decimal text
    std::string iconUrl;   // the icon's picture address
    std::string storeUrl;  // opened when the badge is tapped
};

#pragma once
// CMViewData: the game the cross-promotion service promotes now (its
// campaign, "cp"), from which the promotion view (CMView) is made.

#include <string>
#include <vector>

struct CMViewData {
    std::string gameId;  // decimal text; empty while there is no campaign
    std::string type;    // its first letter goes into the click and exposure logs
    std::vector<std::string> resourceUrls;  // the view's pictures, in page order
    std::string storeUrl;                   // opened by a tap on the centre picture
    int rid = 0;                            // the service's request id, 0 when it sent none
};

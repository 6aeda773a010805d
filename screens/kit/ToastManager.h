#pragma once
// ToastManager: the short message shown low on the screen ("Press again to
// quit"). One process-wide instance; at most one toast at a time, and a newer
// toast replaces the one on screen at once. The toast node belongs to the
// running scene's main layer; the manager keeps its own reference, so a toast
// whose scene was torn down is never touched through a dangling pointer: it
// simply no longer counts as on screen.

#include <string>

#include "engine/base/Ref.h"

namespace eng {
class Node;
}

class ToastManager {
public:
    static ToastManager* getInstance();

    // Shows text (font size 100, on a black box) for `seconds`.
    void onToast(const std::string& text, const std::string& fontFile, float seconds);
    // The toast on screen now, or null.
    eng::Node* getToast() const;

private:
    ToastManager() = default;
    void forget(const eng::Node* toast);

    eng::RefPtr<eng::Node> toast_;
};

#pragma once
// UrlOpener: opens a web or store address with the desktop's opener
// ("xdg-open"), started directly with an argument vector, never through a
// shell. Only http, https and store (market) addresses are opened, and only
// without blanks or control characters, so no address can become an option
// or a command. The launcher is replaceable for tests.

#include <functional>
#include <string>
#include <vector>

class UrlOpener {
public:
    // Starts a program given as an argument vector; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static bool isAllowed(const std::string& url);
    // True when the address was allowed and the opener started.
    static bool open(const std::string& url);

    static void setLauncher(Launcher launcher);  // empty: the real one
    static bool spawnDetached(const std::vector<std::string>& argv);
};

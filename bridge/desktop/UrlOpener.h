#pragma once
// UrlOpener: opens a web or store address with the desktop's opener
// ("xdg-open"), started directly with an argument vector, never through a
// shell. Only http, https and store (market) addresses are opened, and only
// without blanks or control characters, so no address can become an option
// or a command. When an address cannot be opened (not allowed, no opener
// installed, or the opener gave up), the caller hears of it on the main
// thread, so it can show the address instead. The launcher is replaceable
// for tests.

#include <functional>
#include <string>
#include <vector>

class UrlOpener {
public:
    // Starts a program given as an argument vector; true when it started.
    // `failed` is called, from any thread, when it then ends unsuccessfully.
    using Launcher =
        std::function<bool(const std::vector<std::string>& argv, std::function<void()> failed)>;

    static bool isAllowed(const std::string& url);
    // True when the address was allowed and the opener started. notOpened
    // runs on the main thread (at the start of a later frame) when the
    // address was refused, the opener could not start, or it failed.
    static bool open(const std::string& url, std::function<void()> notOpened = nullptr);

    static void setLauncher(Launcher launcher);  // empty: the real one
    static bool spawnDetached(const std::vector<std::string>& argv, std::function<void()> failed);
};

/*
 * Checks an address, starts xdg-open through a replaceable launcher and waits for its end on a
 * separate thread. A refused address, a failed start and a bad exit status all end in one callback
 * that posts to the main thread. A true result from open() therefore says that the opener started,
 * and a failure can still be reported later.
 */
#include "bridge/desktop/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <thread>

#include "engine/director/Director.h"

extern char** environ;

namespace {

constexpr std::array<const char*, 3> kAllowedSchemes{"http://", "https://", "market://"};

UrlOpener::Launcher& launcher() {
    static UrlOpener::Launcher current = UrlOpener::spawnDetached;
    return current;
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool UrlOpener::isAllowed(const std::string& url) {
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, bytes from 0x80 up would be negative and fall under the 0x20 limit;
        // unsigned, they pass.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (!plain) {
        return false;
    }
    for (const std::string scheme : kAllowedSchemes) {
        if (startsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

bool UrlOpener::open(const std::string& url, std::function<void()> notOpened) {
    // Posted to the main thread: the opener's end is heard on another one.
    auto failed = [notOpened] {
        if (notOpened) {
            eng::Director::getInstance()->runOnMainThread(notOpened);
        }
    };
    if (!isAllowed(url)) {
        failed();
        return false;
    }
    if (!launcher()({"xdg-open", url}, failed)) {
        failed();
        return false;
    }
    return true;
}

void UrlOpener::setLauncher(Launcher replacement) {
    launcher() = replacement ? std::move(replacement) : Launcher(spawnDetached);
}

bool UrlOpener::spawnDetached(const std::vector<std::string>& argv, std::function<void()> failed) {
    if (argv.empty()) {
        return false;
    }
    // The pointers lead into the strings of argv, which live through the spawn call; the null at
    // the end marks the end of the list for posix_spawnp.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    // Reaped in the background so no zombie stays behind; an opener that
    // found nothing to open the address with ends with a failure status.
    std::thread([child, failed = std::move(failed)] {
        int status = 0;
        const bool reaped = waitpid(child, &status, 0) == child;
        // An opener ended by a signal counts as failed too, while a waitpid that fails reports
        // nothing.
        if (reaped && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && failed) {
            failed();
        }
    }).detach();
    return true;
}

/*
 * Takes a URL apart with libcurl's URL parser and returns its normalised origin, or nothing when
 * parsing fails or the host is missing.
 */
#include "engine/platform/UrlOrigin.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace eng {

namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::optional<std::string> part(CURLU* handle, CURLUPart which, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(handle, which, &text, flags) != CURLUE_OK || text == nullptr) {
        return std::nullopt;
    }
    // libcurl allocated the text: it is copied first, then released with curl_free().
    std::string value = text;
    curl_free(text);
    return value;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<UrlOrigin> UrlOrigin::of(const std::string& url) {
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    // With no flags set libcurl does not guess a scheme, so "example.org/a" gives nothing.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = part(handle.get(), CURLUPART_SCHEME);
    auto host = part(handle.get(), CURLUPART_HOST);
    auto port = part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty()) return std::nullopt;
    return UrlOrigin{lowerCase(*scheme), lowerCase(*host), port.value_or("")};
}

}  // namespace eng

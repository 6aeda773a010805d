#pragma once
// UrlOrigin: the scheme, host and port of an absolute URL, the part a
// redirect must keep for HttpClient to follow it. The scheme and host are
// lower-cased and the port is filled in from the scheme when the URL names
// none, so "HTTP://Example.org/a" and "http://example.org:80/b" are one
// origin; "https://h/" and "http://h/" are two.
//
//   if (UrlOrigin::of(from) == UrlOrigin::of(to) && UrlOrigin::of(to)) follow(to);

#include <optional>
#include <string>

namespace eng {

struct UrlOrigin {
    std::string scheme;
    std::string host;
    std::string port;

    // Nothing when the text is not an absolute URL with a host.
    static std::optional<UrlOrigin> of(const std::string& url);
    bool operator==(const UrlOrigin& other) const = default;
};

}  // namespace eng

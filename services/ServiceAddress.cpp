/*
 * Chooses the base address for a request and escapes text for its query. One process-wide string
 * holds the override, and empty means none; it is read on every getBase call, so a change affects
 * the next request but not addresses already handed out.
 */
#include "services/ServiceAddress.h"

#include "services/ServiceAddresses.h"

namespace {

std::string& override() {
    static std::string base;
    return base;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::string ServiceAddress::getBase(WebService service, bool development) {
    return override().empty() ? getBuiltInBase(service, development) : override();
}

std::string ServiceAddress::getBuiltInBase(WebService service, bool development) {
    if (service == WebService::Privacy) {
        return development ? serviceaddresses::kPrivacyDevelopment : serviceaddresses::kPrivacyLive;
    }
    return development ? serviceaddresses::kCrossMarketingDevelopment
                       : serviceaddresses::kCrossMarketingLive;
}

bool ServiceAddress::setOverride(const std::string& base) {
    if (base.empty()) {
        override().clear();
        return true;
    }
    if (!isUsableBase(base)) return false;
    std::string trimmed = base;
    while (trimmed.back() == '/') trimmed.pop_back();
    override() = trimmed;
    return true;
}

const std::string& ServiceAddress::getOverride() {
    return override();
}

bool ServiceAddress::isUsableBase(const std::string& base) {
    const char* scheme = startsWith(base, "https://")  ? "https://"
                         : startsWith(base, "http://") ? "http://"
                                                       : nullptr;
    if (scheme == nullptr) return false;
    const std::string rest = base.substr(std::string(scheme).size());
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (const char c : base) {
        // Bytes above 127 fail whether char is signed or not: they are negative and so below the
        // space, or greater than '~'.
        if (c <= ' ' || c > '~' || c == '?' || c == '#') return false;
    }
    return true;
}

std::string ServiceAddress::queryValue(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The unsigned copy keeps the shift below within 0 to 15 for bytes above 127. A space,
        // 0x20, becomes "%20", and the two UTF-8 bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

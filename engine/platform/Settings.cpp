#include "engine/platform/Settings.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// File layout: a header line, one "key<TAB>value" line per entry (tab,
// newline, carriage return and backslash escaped), and a trailer line with
// the entry count. A file without its trailer, or whose count disagrees, is
// not complete.
constexpr const char* kFileName = "settings.txt";
constexpr const char* kHeader = "# eng settings 1";
constexpr const char* kTrailer = "# end ";

std::string escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

template <typename T>
std::optional<T> parseNumber(const std::string& s) {
    T value{};
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

template <typename T>
std::string formatNumber(T value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

}  // namespace

Settings* Settings::getInstance() {
    static Settings instance;
    return &instance;
}

std::optional<std::map<std::string, std::string>> Settings::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    std::map<std::string, std::string> values;
    size_t entries = 0;
    while (std::getline(in, line)) {
        if (line.rfind(kTrailer, 0) == 0) {
            auto count = parseNumber<size_t>(line.substr(std::string(kTrailer).size()));
            bool atEnd = in.peek() == std::char_traits<char>::eof();
            if (!count || *count != entries || !atEnd) return std::nullopt;
            return values;
        }
        size_t tab = line.find('\t');
        if (tab == std::string::npos) return std::nullopt;
        auto key = unescape(line.substr(0, tab));
        auto value = unescape(line.substr(tab + 1));
        if (!key || !value) return std::nullopt;
        values[*key] = *value;
        ++entries;
    }
    return std::nullopt;  // no trailer: cut short
}

std::string Settings::serialize(const std::map<std::string, std::string>& values) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) out += escape(key) + "\t" + escape(value) + "\n";
    out += kTrailer + std::to_string(values.size()) + "\n";
    return out;
}

void Settings::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + kFileName;
    values_.clear();
    auto* fu = FileUtils::getInstance();
    if (!fu->isFileExist(path_)) return;
    if (auto parsed = parse(fu->getStringFromFile(path_))) {
        values_ = std::move(*parsed);
    } else {
        std::fprintf(stderr, "Settings: %s is damaged; using defaults\n", path_.c_str());
    }
}

const std::string* Settings::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void Settings::store(const std::string& key, std::string value) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    save();
}

void Settings::save() {
    if (FileUtils::getInstance()->writeStringToFile(serialize(values_), path_)) return;
    if (!warnedAboutWrite_) {
        std::fprintf(stderr, "Settings: cannot write %s; changes are kept in memory\n",
                     path_.c_str());
        warnedAboutWrite_ = true;
    }
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
    const std::string* v = find(key);
    if (!v) return defaultValue;
    if (*v == "true") return true;
    if (*v == "false") return false;
    return defaultValue;
}

int Settings::getInt(const std::string& key, int defaultValue) {
    const std::string* v = find(key);
    return v ? parseNumber<int>(*v).value_or(defaultValue) : defaultValue;
}

float Settings::getFloat(const std::string& key, float defaultValue) {
    const std::string* v = find(key);
    return v ? parseNumber<float>(*v).value_or(defaultValue) : defaultValue;
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = find(key);
    return v ? *v : defaultValue;
}

void Settings::setBool(const std::string& key, bool value) {
    store(key, value ? "true" : "false");
}

void Settings::setInt(const std::string& key, int value) {
    store(key, formatNumber(value));
}

void Settings::setFloat(const std::string& key, float value) {
    store(key, formatNumber(value));
}

void Settings::setString(const std::string& key, const std::string& value) {
    store(key, value);
}

bool Settings::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

void Settings::removeKey(const std::string& key) {
    ensureLoaded();
    if (values_.erase(key) > 0) save();
}

void Settings::setPath(const std::string& file) {
    path_ = file;
    loaded_ = false;
    ensureLoaded();
}

void Settings::reset() {
    values_.clear();
    path_.clear();
    loaded_ = false;
}

std::string Settings::getPath() {
    ensureLoaded();
    return path_;
}

}  // namespace eng

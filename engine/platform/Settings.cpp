#include "engine/platform/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// File layout: a header line, one "key<TAB>value" line per entry (tab,
// newline, carriage return and backslash escaped), and a trailer line with
// the entry count. A file without its trailer, or whose count disagrees, is
// not complete.
constexpr const char* kHeader = "# eng settings 1";
constexpr const char* kTrailer = "# end ";
// A settings file is a few hundred bytes; past this it is not one of ours,
// and only this much of it is read.
constexpr size_t kMaxFileSize = 1 << 20;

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

// One "key<TAB>value" line; nullopt when it is not one.
std::optional<std::pair<std::string, std::string>> parseEntry(const std::string& line) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) return std::nullopt;
    auto key = unescape(line.substr(0, tab));
    auto value = unescape(line.substr(tab + 1));
    if (!key || !value) return std::nullopt;
    return std::make_pair(std::move(*key), std::move(*value));
}

// A key a program could have stored: not empty, no control bytes.
bool isPlausibleKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// At most kMaxFileSize bytes of the file; tooLong tells whether there was more.
std::string readCapped(const std::string& path, bool& tooLong) {
    std::ifstream in(path, std::ios::binary);
    std::string text(kMaxFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    tooLong = text.size() > kMaxFileSize;
    if (tooLong) text.resize(kMaxFileSize);
    return text;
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

// Why the file in the settings' place is to be kept as it is: a symbolic
// link (a write would replace the link, not what it points to) or a file
// made read-only (by its owner, who means it); nullptr otherwise.
const char* keptAsItIs(const std::filesystem::file_status& status) {
    namespace fs = std::filesystem;
    if (fs::is_symlink(status)) return "a symbolic link";
    if (fs::is_regular_file(status) &&
        (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        return "read-only";
    }
    return nullptr;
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
        auto entry = parseEntry(line);
        if (!entry) return std::nullopt;
        values[entry->first] = std::move(entry->second);
        ++entries;
    }
    return std::nullopt;  // no trailer: cut short
}

std::map<std::string, std::string> Settings::salvage(const std::string& text) {
    std::map<std::string, std::string> values;
    size_t pos = 0;
    // Only whole lines: the last one, without its newline, may be cut short.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', pos)) {
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == '#') continue;
        auto entry = parseEntry(line);
        if (entry && isPlausibleKey(entry->first)) values[entry->first] = std::move(entry->second);
    }
    return values;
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
    if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + Settings::kFileName;
    values_.clear();
    auto* fu = FileUtils::getInstance();
    // What a write killed half-way left beside the file; the file itself is whole.
    fu->removeStaleTemporaries(path_);
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path_, ec);
    if (const char* why = keptAsItIs(status)) {
        std::fprintf(stderr,
                     "Settings: %s is %s; it is read but not changed, and changes are "
                     "kept in memory\n",
                     path_.c_str(), why);
        warnedAboutWrite_ = true;
        memoryOnly_ = true;
    }
    if (!fu->isFileExist(path_)) {
        if (!memoryOnly_ && std::filesystem::exists(status)) {
            // Said once: every later write would fail the same way.
            std::fprintf(stderr,
                         "Settings: %s is not a file; using defaults, and changes are kept in "
                         "memory\n",
                         path_.c_str());
            warnedAboutWrite_ = true;
        }
        return;
    }
    bool tooLong = false;
    const std::string text = readCapped(path_, tooLong);
    if (auto parsed = tooLong ? std::nullopt : parse(text)) {
        values_ = std::move(*parsed);
        return;
    }
    recoverDamaged(text);
}

// A damaged file keeps what can still be read of it: every whole line that
// parses. The file as it was is kept beside under a dated name, and the
// values read are written back at once as a good file.
void Settings::recoverDamaged(const std::string& text) {
    values_ = salvage(text);
    if (memoryOnly_) return;
    const std::string kept = FileUtils::getInstance()->setAside(path_);
    std::fprintf(stderr, "Settings: %s is damaged; kept %zu readable values%s%s\n", path_.c_str(),
                 values_.size(), kept.empty() ? "" : ", the damaged file is kept as ",
                 kept.c_str());
    if (!kept.empty()) save();
}

const std::string* Settings::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void Settings::store(const std::string& key, std::string value, Sync sync) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    save(sync);
}

void Settings::save(Sync sync) {
    if (memoryOnly_) return;
    const auto folder =
        sync == Sync::Now ? FileUtils::FolderSync::Now : FileUtils::FolderSync::Later;
    if (FileUtils::getInstance()->writeStringToFile(serialize(values_), path_, folder)) {
        folderSyncDue_ = sync == Sync::Later;
        return;
    }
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

void Settings::setInt(const std::string& key, int value, Sync sync) {
    store(key, formatNumber(value), sync);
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

void Settings::flush() {
    if (!folderSyncDue_) return;
    FileUtils::getInstance()->syncFolderOf(path_);
    folderSyncDue_ = false;
}

void Settings::setPath(const std::string& file) {
    flush();
    path_ = file;
    loaded_ = false;
    warnedAboutWrite_ = false;
    memoryOnly_ = false;
    ensureLoaded();
}

void Settings::reset() {
    flush();
    values_.clear();
    path_.clear();
    loaded_ = false;
    warnedAboutWrite_ = false;
    memoryOnly_ = false;
}

std::string Settings::getPath() {
    ensureLoaded();
    return path_;
}

}  // namespace eng

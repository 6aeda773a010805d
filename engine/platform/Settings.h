#pragma once
// Settings: the key-value store for player settings and small flags.
//
// One process-wide instance. Values (bool, int, float, string) live in one
// text file in the writable directory, "settings.txt", read once on first
// use and written whole after every change that alters a value: temporary
// file, fsync, rename over the old file, fsync of the folder. A crash or a
// power loss therefore leaves either the previous or the new file, and the
// temporary files of a killed write are removed at the next load. A file
// that is damaged anyway (truncated, edited, foreign) keeps every whole line
// that still parses, is kept beside under a dated name for whoever wants to
// look at it, and is replaced at once by a good file of the values read.
//
//   auto* s = eng::Settings::getInstance();
//   if (!s->getBool("effect_sound", false)) { ... }
//   s->setInt("first start", 1);
//
// A value the program keeps for its own bookkeeping (a count of title
// displays, a hint's flag), which nobody chose, may be set with Sync::Later:
// the file is replaced whole all the same, but the folder is not synced for
// it, so a power loss in the next seconds may take the file back to the one
// before (whole). The folder's next sync (a change with Sync::Now, or
// flush() at exit) makes it sure.
//
// Main thread only.

#include <map>
#include <optional>
#include <string>

namespace eng {

class Settings {
public:
    static Settings* getInstance();
    // The file's name in the writable directory.
    static constexpr const char* kFileName = "settings.txt";

    bool getBool(const std::string& key, bool defaultValue = false);
    int getInt(const std::string& key, int defaultValue = 0);
    float getFloat(const std::string& key, float defaultValue = 0.0f);
    std::string getString(const std::string& key, const std::string& defaultValue = "");

    enum class Sync { Now, Later };

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value, Sync sync = Sync::Now);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);
    // Puts changes made with Sync::Later on disk (a clean exit).
    void flush();

    // Uses the given file from now on and loads it (tests; tools).
    void setPath(const std::string& file);
    // Forgets the loaded values and any path set: the next access loads
    // "settings.txt" from the writable directory as it is then.
    void reset();
    std::string getPath();

    // Parses a file's text; nullopt when it is not a complete settings file.
    static std::optional<std::map<std::string, std::string>> parse(const std::string& text);
    // Every whole "key<TAB>value" line of a damaged text that still parses.
    static std::map<std::string, std::string> salvage(const std::string& text);
    static std::string serialize(const std::map<std::string, std::string>& values);

private:
    Settings() = default;
    void ensureLoaded();
    void recoverDamaged(const std::string& text);
    const std::string* find(const std::string& key);
    void store(const std::string& key, std::string value, Sync sync = Sync::Now);
    void save(Sync sync = Sync::Now);

    std::map<std::string, std::string> values_;
    std::string path_;
    bool loaded_ = false;
    bool warnedAboutWrite_ = false;
    // A link or a read-only file in the file's place is read, never replaced.
    bool memoryOnly_ = false;
    // A change written with Sync::Later whose folder has not been synced since.
    bool folderSyncDue_ = false;
};

}  // namespace eng

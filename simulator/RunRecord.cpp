/*
 * Turns a run's figures into one comma-separated line and reads such a line back, so that a record
 * can pass between processes as text. Header, writer and reader each spell out the column order on
 * their own, so a new or moved column has to change in all three together. Reading is strict: a
 * line that is cut short, too long or has a malformed number gives no record. Nothing is quoted or
 * escaped, so text fields must hold no comma.
 */
#include "simulator/RunRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numeric>
#include <vector>

namespace {

// Indexed like UpgradeLevels, and shared by the header, boughtText and parseBought; a name must
// contain no comma, colon or semicolon, which separate the parts of the line.
constexpr const char* kUpgradeColumns[kUpgradeCount] = {
    "armor", "damage", "straight", "shield", "smash", "gain_hp", "horse_carriage", "wind"};

// fromCsv recognises an end by trying each entry here, so an end left out could be written but not
// read back.
constexpr RunEnd kEnds[] = {RunEnd::Died, RunEnd::FrameLimit, RunEnd::Quit, RunEnd::Crashed};
constexpr const char* kSkillColumns[] = {"straight_uses", "shield_uses", "smash_uses"};

// "armor:2;wind:1", "none" when nothing was bought.
std::string boughtText(const UpgradeLevels& bought) {
    std::string text;
    for (int i = 0; i < kUpgradeCount; ++i) {
        const int count = bought[static_cast<size_t>(i)];
        if (count == 0) continue;
        text += (text.empty() ? "" : ";") + std::string(kUpgradeColumns[i]) + ":" +
                std::to_string(count);
    }
    return text.empty() ? "none" : text;
}

std::vector<std::string> splitFields(const std::string& line) {
    // Starting with one field makes the count one more than the commas: "a,,b" gives three fields,
    // the middle one empty, and an empty line gives one empty field.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

template <typename T>
bool parseField(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character that does not fit, so "12x" is caught by ptr == end;
    // a number too large for T is caught by ec.
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads the fields in order; a crashed run leaves its counts empty.
class FieldReader {
public:
    // Keeps a reference, so the fields must outlive the reader.
    FieldReader(const std::vector<std::string>& fields, bool allowEmpty)
        : fields_(fields), allowEmpty_(allowEmpty) {}

    template <typename T>
    bool read(T& out) {
        if (index_ >= fields_.size()) return false;
        const std::string& field = fields_[index_++];
        // The target keeps the value it had, which is zero in a new record.
        if (field.empty() && allowEmpty_) return true;
        return parseField(field, out);
    }
    // The index moves on even past the last field, and atEnd then stays false.
    bool skip() { return index_++ < fields_.size(); }
    bool readText(std::string& out) {
        if (index_ >= fields_.size()) return false;
        out = fields_[index_++];
        return true;
    }
    bool atEnd() const { return index_ == fields_.size(); }

private:
    const std::vector<std::string>& fields_;
    bool allowEmpty_;
    size_t index_ = 0;
};

// Walks the items between semicolons: in "armor:2;wind:1" the first item ends at 7, the next
// starts at 8, and from then becomes 15, past the length of 14, which ends the loop. Empty text or
// a trailing semicolon leaves an item without a colon and fails. Upgrades not listed stay at zero.
bool parseBought(const std::string& text, UpgradeLevels& bought) {
    bought = {};
    if (text == "none") return true;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find(';', from), text.size());
        const std::string item = text.substr(from, end - from);
        const size_t colon = item.find(':');
        if (colon == std::string::npos) return false;
        const auto column = std::find_if(
            std::begin(kUpgradeColumns), std::end(kUpgradeColumns), [&](const char* name) {
                return item.compare(0, colon, name) == 0 && colon == std::strlen(name);
            });
        if (column == std::end(kUpgradeColumns) ||
            !parseField(item.substr(colon + 1),
                        bought[size_t(column - std::begin(kUpgradeColumns))])) {
            return false;
        }
        from = end + 1;
    }
    return true;
}

}  // namespace

std::string RunRecord::secondsText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(frames) / kFramesPerSecond);
    return text;
}

int RunRecord::totalJewels() const {
    return std::accumulate(jewels.begin(), jewels.end(), 0);
}

const char* RunRecord::endName(RunEnd end) {
    switch (end) {
        case RunEnd::Died:
            return "died";
        case RunEnd::FrameLimit:
            return "frame_limit";
        case RunEnd::Quit:
            return "quit";
        case RunEnd::Crashed:
            return "crashed";
    }
    return "crashed";
}

std::string RunRecord::csvHeader(bool career) {
    std::string header = "seed,rows";
    for (int kind = 1; kind <= kJewelKinds; ++kind) header += ",jewel" + std::to_string(kind);
    header += ",boxes,hearts,end,frames,cause,hits_taken,damage_taken,damage_dealt";
    for (const char* column : kSkillColumns) header += std::string(",") + column;
    header += ",seconds";
    if (career) {
        header += ",run";
        for (const char* column : kUpgradeColumns) header += std::string(",") + column;
        header += ",levels_bought,jewels_held,jewels_spent,bought";
    }
    return header;
}

std::string RunRecord::toCsv(bool career) const {
    const bool crashed = end == RunEnd::Crashed;
    // A crashed run has nothing to count: its count columns stay empty.
    auto count = [crashed](int value) { return crashed ? std::string() : std::to_string(value); };
    // The seed does not go through count(): it still tells which run a crashed line belongs to.
    std::string line = std::to_string(seed) + "," + count(rows);
    for (int value : jewels) line += "," + count(value);
    line += "," + count(boxes) + "," + count(hearts) + "," + endName(end) + "," + count(frames);
    line +=
        "," + cause + "," + count(hitsTaken) + "," + count(damageTaken) + "," + count(damageDealt);
    for (int uses : skillUses) line += "," + count(uses);
    line += "," + (crashed ? std::string() : secondsText());
    if (career) {
        line += "," + std::to_string(run);
        for (int level : levels) line += "," + std::to_string(level);
        line += "," + std::to_string(levelsBought) + "," + std::to_string(jewelsHeld) + "," +
                std::to_string(jewelsSpent) + "," + boughtText(bought);
    }
    return line;
}

std::optional<RunRecord> RunRecord::fromCsv(const std::string& line, bool career) {
    const std::vector<std::string> fields = splitFields(line);
    // The end column decides whether the counts may be empty.
    constexpr size_t kEndColumn = 2 + kJewelKinds + 2;
    // With seven jewel kinds the end is field 11: seed, rows, seven jewels, boxes and hearts come
    // before it. The size check makes that index valid.
    if (fields.size() <= kEndColumn) return std::nullopt;
    RunRecord record;
    bool known = false;
    for (RunEnd end : kEnds) {
        if (fields[kEndColumn] == endName(end)) {
            record.end = end;
            known = true;
        }
    }
    if (!known) return std::nullopt;
    // Parsed apart from the reader, which would let a crashed line have an empty seed.
    if (!parseField(fields[0], record.seed)) return std::nullopt;
    FieldReader reader(fields, record.end == RunEnd::Crashed);
    // Each step runs only while ok holds, so the first bad field stops the reading.
    bool ok = reader.skip() && reader.read(record.rows);
    for (int& value : record.jewels) ok = ok && reader.read(value);
    ok = ok && reader.read(record.boxes) && reader.read(record.hearts) && reader.skip() &&
         reader.read(record.frames) && reader.readText(record.cause) &&
         reader.read(record.hitsTaken) && reader.read(record.damageTaken) &&
         reader.read(record.damageDealt);
    for (int& uses : record.skillUses) ok = ok && reader.read(uses);
    std::string seconds;
    ok = ok && reader.readText(seconds);
    // The seconds follow from the frames; a line whose two disagree was not ours.
    if (ok && record.end != RunEnd::Crashed && seconds != record.secondsText()) return std::nullopt;
    if (career) {
        std::string bought;
        ok = ok && reader.read(record.run);
        for (int& level : record.levels) ok = ok && reader.read(level);
        ok = ok && reader.read(record.levelsBought) && reader.read(record.jewelsHeld) &&
             reader.read(record.jewelsSpent) && reader.readText(bought) &&
             parseBought(bought, record.bought);
    }
    // Fields left over are refused as well, so a career line read as a plain one fails.
    if (!ok || !reader.atEnd()) return std::nullopt;
    return record;
}

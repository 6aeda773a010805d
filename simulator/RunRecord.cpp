/*
 * Writes a run's record as one line of CSV and reads such a line back. csvHeader, toCsv and
 * fromCsv each spell out the column order, so a column added or moved in one must change in the
 * others as well. fromCsv looks at the end column first, since only a crashed run may have empty
 * counts, then walks the fields with a FieldReader and refuses a line with too few or too many.
 */
#include "simulator/RunRecord.h"

#include <charconv>
#include <numeric>
#include <vector>

namespace {

// In the order of UpgradeLevels: the header takes its names from here while toCsv writes the
// levels by position.
constexpr const char* kUpgradeColumns[kUpgradeCount] = {
    "armor", "damage", "straight", "shield", "smash", "gain_hp", "horse_carriage", "wind"};

constexpr RunEnd kEnds[] = {RunEnd::Died, RunEnd::FrameLimit, RunEnd::Quit, RunEnd::Crashed};

std::vector<std::string> splitFields(const std::string& line) {
    // Starts with one empty field, so an empty line gives one field and "a," gives two.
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
    // The whole text must be used up: "12x" stops before the end and is refused, as are a leading
    // space and a number too large for T.
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads the fields in order; a crashed run leaves its counts empty.
class FieldReader {
public:
    // Keeps a reference to the fields, so the vector must outlive the reader.
    FieldReader(const std::vector<std::string>& fields, bool allowEmpty)
        : fields_(fields), allowEmpty_(allowEmpty) {}

    template <typename T>
    bool read(T& out) {
        if (index_ >= fields_.size()) return false;
        const std::string& field = fields_[index_++];
        // An empty field counts as read and leaves out at the value it had, which for a new record
        // is 0.
        if (field.empty() && allowEmpty_) return true;
        return parseField(field, out);
    }
    // Passes over a field that fromCsv has checked by itself: the seed and the end.
    bool skip() { return index_++ < fields_.size(); }
    bool atEnd() const { return index_ == fields_.size(); }

private:
    const std::vector<std::string>& fields_;
    bool allowEmpty_;
    size_t index_ = 0;
};

}  // namespace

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
    // Reached only by a value outside the enumerators; the switch covers all four.
    return "crashed";
}

std::string RunRecord::csvHeader(bool career) {
    std::string header = "seed,rows";
    for (int kind = 1; kind <= kJewelKinds; ++kind) header += ",jewel" + std::to_string(kind);
    header += ",boxes,hearts,end,frames";
    if (career) {
        header += ",run";
        for (const char* column : kUpgradeColumns) header += std::string(",") + column;
        header += ",levels_bought";
    }
    return header;
}

std::string RunRecord::toCsv(bool career) const {
    const bool crashed = end == RunEnd::Crashed;
    // A crashed run has nothing to count: its count columns stay empty.
    auto count = [crashed](int value) { return crashed ? std::string() : std::to_string(value); };
    std::string line = std::to_string(seed) + "," + count(rows);
    for (int value : jewels) line += "," + count(value);
    line += "," + count(boxes) + "," + count(hearts) + "," + endName(end) + "," + count(frames);
    if (career) {
        // Run and levels are written for a crashed run too; only its counts are left empty.
        line += "," + std::to_string(run);
        for (int level : levels) line += "," + std::to_string(level);
        line += "," + std::to_string(levelsBought);
    }
    return line;
}

std::optional<RunRecord> RunRecord::fromCsv(const std::string& line, bool career) {
    const std::vector<std::string> fields = splitFields(line);
    // The end column decides whether the counts may be empty.
    constexpr size_t kEndColumn = 2 + kJewelKinds + 2;
    // The end is column 11: seed 0, rows 1, jewels 2 to 8, boxes 9, hearts 10. A shorter line must
    // be refused before that field is read.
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
    // Parsed apart from the reader, because the seed must be present even when the run crashed and
    // the reader accepts empty fields.
    if (!parseField(fields[0], record.seed)) return std::nullopt;
    FieldReader reader(fields, record.end == RunEnd::Crashed);
    bool ok = reader.skip() && reader.read(record.rows);
    // Once ok is false the && stops further reading, so a failure can't be covered by a later
    // success.
    for (int& value : record.jewels) ok = ok && reader.read(value);
    ok = ok && reader.read(record.boxes) && reader.read(record.hearts) && reader.skip() &&
         reader.read(record.frames);
    if (career) {
        ok = ok && reader.read(record.run);
        for (int& level : record.levels) ok = ok && reader.read(level);
        ok = ok && reader.read(record.levelsBought);
    }
    // The check for leftover fields also refuses a career line read with career false.
    if (!ok || !reader.atEnd()) return std::nullopt;
    return record;
}

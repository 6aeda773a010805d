/*
 * Turns KEY=VALUE texts into checked changes and later writes them to a store. Parsing touches no
 * store: parseOne resolves the key to a store key or a jewel kind, works out the range allowed for
 * it and checks the number. applyTo then writes the changes in the order given and checks nothing
 * again, so it relies on parse having done so.
 */
#include "simulator/ProgressChanges.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/base/Printable.h"
#include "progress/DataManager.h"
#include "progress/UpgradeRules.h"

namespace {

constexpr int kMostCount = std::numeric_limits<int>::max();
constexpr int kMostSword = 28;
// Stats have no maximum of their own; past this a level is a slip of the keyboard.
constexpr int kMostStatLevel = 9999;

// A value of the data table: its store key, its readable name and the range it may take.
struct NamedValue {
    const char* storeKey;
    const char* name;
    int least;
    int most;  // 0: the upgrade's own maximum (or kMostStatLevel for a stat)
};

// A new data-table value needs only a row here: parsing, the range check and knownNames all read
// this table. A most of 0 is a marker that sends mostOf to the upgrade rules, so it cannot be used
// for a real limit of 0.
constexpr NamedValue kNamedValues[] = {
    {DataManager::kArmorLevelKey, "armor", 1, 0},
    {DataManager::kDamageLevelKey, "damage", 1, 0},
    {DataManager::kStraightLevelKey, "straight", 0, 0},
    {DataManager::kShieldLevelKey, "shield", 0, 0},
    {DataManager::kSmashLevelKey, "smash", 0, 0},
    {DataManager::kGainHpLevelKey, "gain_hp", 1, 0},
    {DataManager::kCarriageLevelKey, "horse_carriage", 0, 0},
    {DataManager::kWindLevelKey, "wind", 0, 0},
    {DataManager::kBoxesKey, "boxes", 0, kMostCount},
    {DataManager::kKeysKey, "keys", 0, kMostCount},
    {DataManager::kBestDistanceKey, "best_distance", 0, kMostCount},
    {DataManager::kSelectedSwordKey, "sword", 0, kMostSword},
};

constexpr Upgrade kUpgrades[] = {Upgrade::Armor,         Upgrade::Damage, Upgrade::Straight,
                                 Upgrade::Shield,        Upgrade::Smash,  Upgrade::GainHp,
                                 Upgrade::HorseCarriage, Upgrade::Wind};

int mostOf(const NamedValue& named) {
    // A limit in the table wins; otherwise the upgrade is found by its store key. The std::string
    // makes the comparison one of characters, not of pointers.
    if (named.most != 0) return named.most;
    for (Upgrade upgrade : kUpgrades) {
        if (UpgradeRules::levelKey(upgrade) == std::string(named.storeKey)) {
            const int maximum = UpgradeRules::maximumLevel(upgrade);
            // Here a maximum of 0 means that the upgrade has no limit, so the keyboard limit
            // stands in for it. Returning the 0 would refuse every level above 0.
            return maximum == 0 ? kMostStatLevel : maximum;
        }
    }
    return kMostCount;
}

const NamedValue* findNamed(const std::string& key) {
    for (const NamedValue& named : kNamedValues) {
        if (key == named.name || key == named.storeKey) return &named;
    }
    return nullptr;
}

// "jewel3" -> 3; 0 for any other text.
int jewelKindOf(const std::string& key) {
    const std::string prefix = "jewel";
    // Exactly one character may follow the prefix, so "jewel" and "jewel10" are refused by their
    // length before the last character is read as a digit.
    if (key.size() != prefix.size() + 1 || key.compare(0, prefix.size(), prefix) != 0) return 0;
    const int kind = key.back() - '0';
    // A character that is no digit also falls outside the range: "jewelx" gives 'x' - '0' = 72, so
    // no separate digit test is needed.
    return kind >= 1 && kind <= DataManager::kJewelKinds ? kind : 0;
}

std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12a" is caught by ptr != end.
    // A number too large for int sets ec, and so does a leading space or '+'. A minus sign is
    // read, which leaves "-5" to the caller's range check.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// One KEY=VALUE; an error message or "".
std::string parseOne(const std::string& text, ProgressChanges::Change& change) {
    const size_t equals = text.find('=');
    // Without a '=', equals is npos and the whole text becomes the key; the value is then empty
    // and fails as a number. Only the first '=' splits, so "armor=2=3" has the value "2=3", which
    // fails too.
    const std::string key = text.substr(0, equals);
    const std::string valueText = equals == std::string::npos ? "" : text.substr(equals + 1);
    // These defaults are the range of a jewel count; a named value replaces both.
    int least = 0;
    int most = kMostCount;
    if (const NamedValue* named = findNamed(key)) {
        change.storeKey = named->storeKey;
        least = named->least;
        most = mostOf(*named);
    } else if (const int kind = jewelKindOf(key); kind != 0) {
        change.jewelKind = kind;
    } else {
        return "--set: unknown key \"" + eng::printable(key) +
               "\" (known: " + ProgressChanges::knownNames() + ", or their store keys)";
    }
    const std::optional<int> value = wholeNumber(valueText);
    // 15 lies inside the sword range but is not accepted, so the range check alone would let it
    // through. A missing value compares unequal to 15 and is left to the next test.
    const bool swordExists = change.storeKey != DataManager::kSelectedSwordKey || value != 15;
    // The test for a missing value must come first, since the others read *value.
    if (!value || *value < least || *value > most || !swordExists) {
        return "--set " + eng::printable(key) + " needs a whole number from " +
               std::to_string(least) + " to " + std::to_string(most) +
               (change.storeKey == DataManager::kSelectedSwordKey ? std::string(" but 15")
                                                                  : std::string()) +
               ", got \"" + eng::printable(valueText) + "\"";
    }
    change.value = *value;
    return {};
}

}  // namespace

ProgressChanges::ParseResult ProgressChanges::parse(const std::vector<std::string>& texts) {
    ParseResult result;
    for (const std::string& text : texts) {
        Change change;
        result.error = parseOne(text, change);
        // The first bad text ends the parsing. The changes read before it stay in the result, so a
        // caller must check ok() before using them.
        if (!result.ok()) return result;
        result.changes.changes_.push_back(change);
    }
    return result;
}

void ProgressChanges::applyTo(const DataManager& store) const {
    // Applying in order is what makes the last change win: armor=5 followed by armor=20 leaves 20.
    // A readable name and its store key count as the same key, since both were resolved to the
    // store key. With several sword changes each sword is inserted, but only the last stays
    // selected.
    for (const Change& change : changes_) {
        if (change.jewelKind != 0) {
            store.updateJewelTable(change.jewelKind, change.value);
            continue;
        }
        // An equipped sword is an owned one.
        if (change.storeKey == DataManager::kSelectedSwordKey) store.insertSwordTable(change.value);
        store.updateDataTable(change.storeKey, change.value);
    }
}

std::string ProgressChanges::knownNames() {
    std::string names;
    for (const NamedValue& named : kNamedValues) names += std::string(named.name) + ", ";
    return names + "jewel1 to jewel" + std::to_string(DataManager::kJewelKinds);
}

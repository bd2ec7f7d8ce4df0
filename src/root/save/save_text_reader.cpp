/*
 * Turns the JSON text of a save into a player's record. Parse builds the whole tree under fixed
 * limits; SavedValue then walks it, offering each value of an object to that object's Fields, and
 * the overload of Read for the member's C++ type checks and converts it. Each value points to its
 * parent, so a refusal can name the way to the fault. ReadSaveText finally readies the stat sheet
 * and settles whether the player is new.
 */
#include <fmt/core.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/strings.h"
#include "root/save/player_data.h"
#include "root/save/save_errors.h"
#include "root/save/save_text.h"
#include "root/save/type_tags.h"

namespace {

using SaveJson = nlohmann::ordered_json;

// The parser recurses on nesting and is quadratic in an object's members. A real save is 5 deep and has about 9,000.
constexpr int kMostDepth = 64;
constexpr int kMostMembers = 50'000;

SaveJson Parse(std::string_view text) {
    // Counts across the whole text, not per object: the 50,000th member passes and the next one is
    // refused while parsing is still under way.
    int members = 0;
    const auto withinBounds = [&members](int depth, SaveJson::parse_event_t event, SaveJson&) {
        if (depth > kMostDepth) throw DamagedSave("its text is nested too deeply");
        if (event == SaveJson::parse_event_t::key && ++members > kMostMembers)
            throw DamagedSave("its text has too many members");
        // False would make the parser drop the element.
        return true;
    };
    try {
        return SaveJson::parse(text, withinBounds);
    } catch (const SaveJson::exception&) {
        throw DamagedSave("its text is not JSON");
    }
}

// The members of an item or a gem are known in any letter case.
template <class T>
bool IsSameMember(std::string_view saved, std::string_view declared) {
    if constexpr (std::is_same_v<T, SavedItemData> || std::is_same_v<T, GemSavedData>) {
        // Taking the character as unsigned keeps bytes above 127 from reaching tolower as negative
        // numbers, for which it is undefined.
        const auto lowerCase = [](unsigned char c) { return std::tolower(c); };
        return std::ranges::equal(saved, declared, {}, lowerCase, lowerCase);
    }
    return saved == declared;
}

// One value of the text and the way to it, which a refusal names. Reading fills a member in place.
class SavedValue {
public:
    SavedValue(const SaveJson& json, std::string_view name, const SavedValue* parent = nullptr)
        : json_(json), name_(name), parent_(parent) {}

    template <TypeTags::SavedObject T>
    void Read(T& object) const {
        ExpectObject(TypeTags::Of<T>());
        // The text sets the pace, not the declaration: each saved member is compared with all
        // declared ones, and a name that matches none, like the tag's, is passed over.
        for (const auto& [name, value] : Members()) SavedValue(value, name, this).ReadAsMemberOf(object);
    }

private:
    template <class T>
    void ReadAsMemberOf(T& object) const {
        auto readIfNamed = [this](std::string_view name, auto& member) {
            if (IsSameMember<T>(name_, name)) Read(member);
        };
        object.Fields(readIfNamed);
        // The hook, where the type has one, runs after each saved member, known or not. It can
        // rely on members that stand earlier in the text, but not on later ones.
        if constexpr (requires { object.AfterReading(name_); }) object.AfterReading(name_);
    }

    void Read(bool& flag) const {
        Expect(json_.is_boolean(), "true or false");
        flag = json_.get<bool>();
    }

    void Read(int& number) const {
        Expect(json_.is_number(), "a number");
        // Reading through double lets 5.0 pass as 5, while 5.5 and 2147483648 are refused. A
        // double holds each 32-bit number exactly, and the range must be checked before the cast,
        // which is undefined outside it.
        const double value = json_.get<double>();
        Expect(value == std::trunc(value) && value >= INT_MIN && value <= INT_MAX, "a whole number of 32 bits");
        number = static_cast<int>(value);
    }

    template <std::floating_point T>
    void Read(T& number) const {
        if (json_.is_number()) {
            number = json_.get<T>();
        } else if (json_ == "NaN") {
            number = std::numeric_limits<T>::quiet_NaN();
        } else {
            Expect(json_ == "Infinity" || json_ == "-Infinity", "a number");
            number = (json_ == "Infinity" ? 1 : -1) * std::numeric_limits<T>::infinity();
        }
    }

    void Read(std::string& text) const {
        // Null leaves the member at what it held before.
        if (json_.is_null()) return;
        Expect(json_.is_string(), "a text");
        text = json_.get<std::string>();
    }

    template <class Enum>
    requires std::is_enum_v<Enum>
    void Read(Enum& member) const { member = static_cast<Enum>(As<int>()); }

    template <class T, int kCap>
    void Read(ClampedBalance<T, kCap>& balance) const {
        balance = As<T>();
    }

    template <class T>
    void Read(std::optional<T>& object) const {
        // A fresh object is made first and then filled, so members that the text lacks get their
        // defaults, not the values of an object that was there before.
        if (!json_.is_null()) Read(object.emplace());
    }

    template <class T>
    void Read(std::unique_ptr<T>& object) const {
        if (!json_.is_null()) Read(*(object = std::make_unique<T>()));
    }

    template <class Key, class Value>
    void Read(SerializableDictionary<Key, Value>& map) const {
        if (json_.is_null()) return;
        ExpectObject(TypeTags::Of<SerializableDictionary<Key, Value>>());
        for (const auto& [name, value] : Members()) {
            const SavedValue entry(value, name, this);
            // Entries that the map already holds stay unless the text names them. If two spellings
            // lead to the same key, the later value wins and the key keeps its place.
            if (name != TypeTags::kTagMember) map.Set(entry.NameAs<Key>(), entry.As<Value>());
        }
    }

    template <class T>
    void Read(std::vector<T>& list) const {
        if (json_.is_null()) return;
        ExpectObject(TypeTags::OfList<T>());
        const auto values = json_.find(TypeTags::kValuesMember);
        Expect(values != json_.end() && values->is_array(), "a list");
        for (const SaveJson& element : *values) {
            // The element's position stands in for a name in refusals.
            const std::string index = std::to_string(list.size());
            list.push_back(SavedValue(element, index, this).As<T>());
        }
    }

    template <class T>
    T As() const {
        // Starts from the type's empty value, so a null text in a list or a map comes out as an
        // empty string.
        T value{};
        Read(value);
        return value;
    }

    template <class Key>
    Key NameAs() const {
        if constexpr (std::is_same_v<Key, std::string>) {
            return Key(name_);
        } else if constexpr (std::is_enum_v<Key>) {
            // The name is tried first. Failing that, the key must be a number that belongs to one
            // of the known choices.
            const auto named = ParseEnum<Key>(name_);
            return named ? *named : MemberNumbered<Key>(NameAs<int>());
        } else {
            const auto number = ParseNumber<int>(name_);
            Expect(number.has_value(), "a key of this map");
            return *number;
        }
    }

    template <class Enum>
    Enum MemberNumbered(int number) const {
        const auto member = static_cast<Enum>(number);
        Expect(std::ranges::count(EnumValues<Enum>(), member) > 0, "one of the known choices");
        return member;
    }

    // In the file's order.
    const SaveJson::object_t& Members() const { return json_.get_ref<const SaveJson::object_t&>(); }

    void ExpectObject(const std::string& tag) const {
        Expect(json_.is_object(), "an object");
        const auto written = json_.find(TypeTags::kTagMember);
        // A missing tag is accepted; only a tag that differs is refused.
        if (written != json_.end() && *written != tag) Refuse("of the type \"" + tag + "\"");
    }

    void Expect(bool isSo, std::string_view wanted) const {
        if (!isSo) Refuse(wanted);
    }

    [[noreturn]] void Refuse(std::string_view wanted) const {
        throw DamagedSave(fmt::format("{} is not {}", Path(), wanted));
    }

    // Built from the root down: a root R with a list m whose element 2 is wrong gives "R.m.2". The
    // inner member that holds the list's values does not appear.
    std::string Path() const { return parent_ ? fmt::format("{}.{}", parent_->Path(), name_) : std::string(name_); }

    // All three members are borrowed: the tree, the name and the parent must outlive this object,
    // which is why it is only used within the parent's read.
    const SaveJson& json_;
    std::string_view name_;
    const SavedValue* parent_;
};

}  // namespace

std::unique_ptr<playerData> ReadSaveText(std::string_view text) {
    // `contains` is false for anything but an object, so a bare list or number is turned away by
    // the next check as well.
    const SaveJson json = Parse(text);
    // Any other object would pass for a new player's record, and be written over at the next save.
    if (!json.contains(TypeTags::kTagMember) && !json.contains("IsNewPlayer"))
        throw DamagedSave("its text is not a save record");
    auto record = std::make_unique<playerData>();
    SavedValue(json, playerData::kTypeName).Read(*record);
    // Without a stat sheet the new-player flag stays as read or at its default, and the caller
    // decides whether the lack matters.
    if (!record->stats) return record;
    record->stats->Init();
    // A record with a stat sheet has been played on: losing this one flag must not start it over.
    if (!json.contains("IsNewPlayer")) record->IsNewPlayer = false;
    return record;
}

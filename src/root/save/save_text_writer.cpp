/*
 * Builds the JSON text of a record by appending to a single string. The writer passes itself to an
 * object's Fields, which calls it back with each member; the overload of Write for the member's
 * type appends the value and goes down into nested ones. The depth and the empty flag are shared
 * by all levels and place the commas, line breaks and indents. What is written here must stay
 * readable by ReadSaveText, so the two change together.
 */
#include <fmt/core.h>

#include <cmath>
#include <concepts>

#include "root/helpers/decimal_digits.h"
#include "root/save/player_data.h"
#include "root/save/save_text.h"
#include "root/save/type_tags.h"

namespace {

constexpr std::size_t kUsualSize = 256 * 1024;
constexpr std::size_t kIndent = 2;

// Our own, because a JSON library does not spell numbers as the file does.
class SaveTextWriter {
public:
    SaveTextWriter() { text_.reserve(kUsualSize); }

    // Moves the text out, so it is the last call on a writer.
    std::string TakeText() { return std::move(text_); }

    // One member of the open object; this is what Fields calls.
    void operator()(std::string_view name, const auto& value) {
        BeginMember(name);
        Write(value);
    }

    template <TypeTags::SavedObject T>
    void Write(const T& object) {
        BeginObject(TypeTags::Of<T>());
        const_cast<T&>(object).Fields(*this);  // One list serves reading too, so it is not const.
        Close('}');
    }

private:
    void Write(bool flag) { text_ += flag ? "true" : "false"; }
    void Write(int number) { text_ += std::to_string(number); }
    void Write(const std::string& text) { Quote(text); }

    void Write(std::floating_point auto number) {
        // Quote is called directly because Write would take a bare literal for a bool and append
        // true.
        if (std::isnan(number)) return Quote("NaN");
        if (std::isinf(number)) return Quote(number > 0 ? "Infinity" : "-Infinity");
        const std::string digits = DecimalDigits::Shortest(number).General();
        text_ += digits;
        // Keeps a whole value recognisable as a fraction type: digits of "3" become "3.0", while
        // those with a point or an E stay as they are.
        if (digits.find_first_of(".E") == std::string::npos) text_ += ".0";
    }

    template <class Enum>
    requires std::is_enum_v<Enum>
    void Write(Enum member) { Write(static_cast<int>(member)); }

    template <class T, int kCap>
    void Write(const ClampedBalance<T, kCap>& balance) {
        Write(static_cast<T>(balance));
    }

    template <class T>
    void Write(const std::optional<T>& object) {
        WriteOrNull(object);
    }

    template <class T>
    void Write(const std::unique_ptr<T>& object) {
        WriteOrNull(object);
    }

    template <class Key, class Value>
    void Write(const SerializableDictionary<Key, Value>& map) {
        BeginObject(TypeTags::Of<SerializableDictionary<Key, Value>>());
        for (const auto& [key, value] : map) (*this)(KeyText(key), value);
        Close('}');
    }

    template <class T>
    void Write(const std::vector<T>& list) {
        // A list is wrapped in an object, since a JSON array has no place for the tag.
        BeginObject(TypeTags::OfList<T>());
        BeginMember(TypeTags::kValuesMember);
        Open('[');
        for (const T& element : list) {
            BeginEntry();
            Write(element);
        }
        Close(']');
        Close('}');
    }

    void WriteOrNull(const auto& object) {
        if (object) return Write(*object);
        text_ += "null";
    }

    // The tag is written as an ordinary first member, so even an empty map has one entry and the
    // next member gets its comma.
    void BeginObject(const std::string& tag) {
        Open('{');
        (*this)(TypeTags::kTagMember, tag);
    }

    void BeginMember(std::string_view name) {
        BeginEntry();
        Quote(name);
        text_ += ": ";
    }

    void BeginEntry() {
        // The first entry finds the flag set, writes no comma and clears it for those that follow.
        if (!std::exchange(isEmpty_, false)) text_ += ',';
        NewLine();
    }

    void Open(char bracket) {
        text_ += bracket;
        ++depth_;
        isEmpty_ = true;
    }

    void Close(char bracket) {
        // Stepping out first puts the bracket level with the line that opened it.
        --depth_;
        // An empty list closes at once as "[]". The flag ends up false either way, which is right
        // for the enclosing level: what was just closed is an entry of it. One flag therefore
        // serves all depths.
        if (!std::exchange(isEmpty_, false)) NewLine();
        text_ += bracket;
    }

    void NewLine() { text_.append(1, '\n').append(depth_ * kIndent, ' '); }

    void Quote(std::string_view text) {
        text_ += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') text_ += '\\';
            if (static_cast<unsigned char>(c) < ' ') {
                text_ += fmt::format("\\u{:04x}", static_cast<int>(c));
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }

    std::string text_;
    std::size_t depth_ = 0;
    bool isEmpty_ = true;  // The innermost open object or array has no entry yet.
};

}  // namespace

std::string WriteSaveText(const playerData& record) {
    SaveTextWriter writer;
    writer.Write(record);
    return writer.TakeText();
}

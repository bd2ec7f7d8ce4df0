/*
 * Checks the game's own translation table against what the game asks for. The AddKeys functions
 * gather keys from source, templates, scene, records and enumerations into one set, which the
 * first test compares with the table in both directions. The other two tests go through the texts
 * in every language: MarkupOf cuts out placeholders and tags for comparison, and two further
 * helpers look for bad places to break a line. A failure can thus come from a data file as well as
 * from code.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/core/data_node.h"
#include "rules/database_manager.h"
#include "rules/localized_text_object.h"
#include "rules/localizer_manager.h"
#include "support/game_test.h"

namespace {

using TranslationsTest = GameTest;
using Keys = std::set<std::string>;

// The placeholders and tags of a text, in order.
std::vector<std::string> MarkupOf(const std::string& text) {
    std::vector<std::string> markup;
    for (std::size_t start = text.find_first_of("<#"); start != std::string::npos;) {
        // A placeholder ends at the next #, a tag at its closing bracket, so the # inside a color
        // tag opens nothing of its own. Markup that is not closed runs to the end of the text, and
        // the search then stops.
        const std::size_t last = std::min(text.find(text[start] == '<' ? '>' : '#', start + 1), text.size());
        markup.push_back(text.substr(start, last + 1 - start));
        start = text.find_first_of("<#", last + 1);
    }
    return markup;
}

bool AreTagsBalanced(const std::string& text) {
    // The closing tags still awaited, the innermost last; a closing tag in the text must match
    // that one.
    std::vector<std::string> closers;
    for (const std::string& tag : MarkupOf(text)) {
        if (tag.starts_with("</")) {
            if (closers.empty() || closers.back() != tag) return false;
            closers.pop_back();
        } else if (tag.starts_with('<') && !tag.starts_with("<sprite")) {
            // The name ends at the equals sign or the bracket, so a color tag with a value awaits
            // the plain closing color tag. Sprites have no closing tag, and placeholders are not
            // tags.
            closers.push_back("</" + tag.substr(1, tag.find_first_of("=>") - 1) + ">");
        }
    }
    return closers.empty();
}

bool IsCount(std::string_view text) {
    // A count may end in a digit, in the # of a placeholder or in the color put around it. The
    // cast is needed because isdigit must not get a negative char, which a byte of UTF-8 text can
    // be.
    return !text.empty() &&
           (std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '#' || text.ends_with("</color>"));
}

bool StartsWithCount(std::string_view text) {
    return !text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '#' ||
                             text.starts_with("<color"));
}

// A plain space where a line may break between a count and the sprite of what it counts, on either side.
bool PartsACountFromItsSprite(std::string_view text) {
    for (std::size_t sprite = text.find("<sprite"); sprite != std::string_view::npos;
         sprite = text.find("<sprite", sprite + 1)) {
        const std::string_view before = text.substr(0, sprite);
        // Matches the plain space alone; a no-break space consists of other bytes and passes. A
        // placeholder, a plain space and a sprite in a row are thus reported.
        if (before.ends_with(' ') && IsCount(before.substr(0, before.size() - 1))) return true;
        const std::string_view after = text.substr(std::min(text.find('>', sprite) + 1, text.size()));
        if (after.starts_with(' ') && StartsWithCount(after.substr(1))) return true;
    }
    return false;
}

// A word of one letter, followed by a plain space, at which a line may break and leave it hanging.
bool LeavesAWordOfOneLetter(std::string_view text, const std::set<std::string_view>& words) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Has to come before start moves on, while start still marks the word that this space
        // ends. The whole word is compared, as a Cyrillic letter takes two bytes.
        if (c == ' ' && words.contains(text.substr(start, i - start))) return true;
        if (c == ' ' || c == '\n' || c == '>' || c == '(') start = i + 1;
        // These quotation marks take more than one byte, so start skips the whole mark.
        for (const std::string_view opening : {"„", "«"}) {
            if (text.substr(i).starts_with(opening)) start = i + opening.size();
        }
    }
    return false;
}

bool LooksLikeAKey(std::string_view literal) {
    constexpr std::array kEndings{"_Text",       "_Desc",           "_Name", "_String",  "_Button",
                                  "EffectsText", "ArcherLevelText", "Flat",  "Additive", "_Mobile"};
    const bool isOneName = std::ranges::all_of(literal, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    // A literal that is nothing but an ending, such as Flat, does not count as a key.
    return isOneName && std::ranges::any_of(kEndings, [literal](std::string_view ending) {
               return literal.size() > ending.size() && literal.ends_with(ending);
           });
}

// The folder is relative to the data folder.
void AddKeysInFiles(Keys& keys, std::string_view folder, std::string_view extension) {
    for (const std::string& file : DataFolder::List(folder, extension)) {
        std::istringstream source(DataFolder::ReadText(fmt::format("{}/{}{}", folder, file, extension)));
        // Cutting at the quotes yields the literals and the code between them alike, and
        // LooksLikeAKey sorts them out. Keys put together while the game runs do not appear whole
        // here, so the functions below build them from records and enumerations.
        for (std::string piece; std::getline(source, piece, '"');) {
            if (LooksLikeAKey(piece)) keys.insert(piece);
        }
    }
}

void AddKeysInScene(Keys& keys, Object& root) {
    for (const LocalizedTextObject* text : root.GetAllInChildren<LocalizedTextObject>()) {
        if (!text->TheKey.empty()) keys.insert(text->TheKey);
    }
}

void AddKeysOfRecords(Keys& keys) {
    for (const auto& [key, stat] : DatabaseManager::StatsDict) {
        // The Automator describes its functions, not their stats.
        if (!key.starts_with("Automator_")) keys.insert(key);
    }
    for (const auto& [name, shiny] : DatabaseManager::ShinyDict) keys.insert(name + "_Name");
    for (const auto& [name, skill] : DatabaseManager::SkillDetailDict) keys.insert({name + "_Name", name + "_Desc"});
    for (const auto& [name, power] : DatabaseManager::WellDict) keys.insert("WellName_" + name);
    for (const auto& [name, function] : DatabaseManager::AutomatorDict) keys.insert(name + "_Desc");
    for (const auto& [name, upgrade] : DatabaseManager::AzrarDict) {
        // Adding a key for Damage would make the test demand a row for it.
        if (name != "Damage") keys.insert(name + "_AzrarDesc");
    }
    for (const char* counted : {"AdditionalProjectiles", "Bounce", "Chain", "Pierce"})
        keys.insert(fmt::format("Archer_{}Flat_Chance", counted));
}

void AddKeysOfEnumerations(Keys& keys) {
    for (const Rarity rarity : EnumValues<Rarity>()) keys.insert(fmt::format("{}_Text", EnumName(rarity)));
    for (const ShinyRarity rarity : EnumValues<ShinyRarity>())
        keys.insert(fmt::format("{}_Shiny_Text", EnumName(rarity)));
    std::vector<std::string> topics{"Automator"};
    for (const UnlockableSystems system : EnumValues<UnlockableSystems>()) topics.emplace_back(EnumName(system));
    for (const std::string& topic : topics) keys.insert({topic + "_Title_Tutorial", topic + "_Body_Tutorial"});
}

TEST_F(TranslationsTest, TheTableHoldsExactlyTheKeysThatCodeAndDataAskFor) {
    Keys asked;
    AddKeysInFiles(asked, "../src", ".cpp");
    AddKeysInFiles(asked, "templates", ".json");
    AddKeysInScene(asked, game->GetScene().Root());
    AddKeysOfRecords(asked);
    AddKeysOfEnumerations(asked);

    for (const std::string& key : asked)
        EXPECT_TRUE(LocalizerManager::AllTextData.contains(key)) << key << " has no row";
    // A plural row counts as asked for when its singular is. The suffix is cut off; without one,
    // rfind gives npos and the key stays whole.
    for (const auto& [key, texts] : LocalizerManager::AllTextData)
        EXPECT_TRUE(asked.contains(key.substr(0, key.rfind("_Plural")))) << "Nothing asks for " << key;
}

TEST_F(TranslationsTest, EveryTextIsInEveryLanguageWithTheSamePlaceholdersAndBalancedTags) {
    for (const auto& [key, texts] : LocalizerManager::AllTextData) {
        const std::vector<std::string> english = MarkupOf(texts[static_cast<int>(Languages::English)]);
        for (const Languages language : EnumValues<Languages>()) {
            SCOPED_TRACE(fmt::format("{} in {}", key, EnumName(language)));
            // Read straight from the table, because GetTranslatedValue would cover a gap with the
            // English text.
            const std::string& text = texts[static_cast<int>(language)];
            EXPECT_NE(text, "");
            // Word order differs between languages, so the markup may come in another order, but
            // no piece may be missing, extra or changed.
            EXPECT_THAT(MarkupOf(text), testing::UnorderedElementsAreArray(english));
            EXPECT_TRUE(AreTagsBalanced(text));
        }
    }
}

TEST_F(TranslationsTest, NoLineBreakPartsACountFromItsSpriteOrLeavesAOneLetterWordHanging) {
    const std::map<Languages, std::set<std::string_view>> oneLetterWords{
        {Languages::Czech, {"k", "s", "v", "z", "o", "u", "a", "i", "K", "S", "V", "Z", "O", "U", "A", "I"}},
        {Languages::Polish, {"w", "z", "o", "i", "a", "u", "W", "Z", "O", "I", "A", "U"}},
        {Languages::Russian, {"в", "к", "о", "с", "у", "и", "а", "я", "В", "К", "О", "С", "У", "И", "А", "Я"}},
        {Languages::Ukrainian, {"в", "к", "з", "с", "у", "о", "і", "й", "а", "В", "К", "З", "С", "У", "О", "І", "А"}},
    };
    for (const auto& [key, texts] : LocalizerManager::AllTextData) {
        for (const Languages language : EnumValues<Languages>()) {
            SCOPED_TRACE(fmt::format("{} in {}", key, EnumName(language)));
            const std::string& text = texts[static_cast<int>(language)];
            EXPECT_FALSE(PartsACountFromItsSprite(text)) << text;
            // Languages without an entry are checked for their sprites alone.
            if (const auto words = oneLetterWords.find(language); words != oneLetterWords.end()) {
                EXPECT_FALSE(LeavesAWordOfOneLetter(text, words->second)) << text;
            }
        }
    }
}

}  // namespace

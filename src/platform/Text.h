// A text a player reads, kept in the catalogue's words so it can be written in any language: an entry of the
// catalogue (its English words, "Not enough gems"), with the values put into its places ("{0}"), or a text shown
// as it is. A label keeps the Text it says, so a change of language writes it again (Label::say).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Language.h"

namespace lv {

class Text {
public:
    Text() = default;
    // An entry of the catalogue, by its English words. Words with no letters ("0", "+", "\u266A") are shown as
    // they are in every language, and so is an entry the catalogue lacks (a test finds those).
    Text(const char* entry) : words_(entry ? entry : "") {}
    Text(std::string_view entry) : words_(entry) {}
    Text(std::string entry) : words_(std::move(entry)) {}

    // Shown as it is in every language: a name from outside the game, a message the system gave.
    static Text plain(std::string shown);
    // A number as the language writes it ("12,345", "12.345", "12 345").
    static Text number(long long value);

    // Puts a value into the entry's next place: "{0}" takes the first, "{1}" the second. An entry whose words
    // hold two forms, "{0} gem|{0} gems", takes the singular or the plural by its first number.
    Text& with(Text value) &;
    Text&& with(Text value) &&;
    Text& with(long long value) & { return with(number(value)); }
    Text&& with(long long value) && { return std::move(with(number(value))); }

    // The text in a language.
    std::string in(Language language) const;

    bool empty() const { return kind_ != Kind::Number && words_.empty(); }
    // The catalogue entry's English words (or the plain text); empty for a number.
    const std::string& words() const { return words_; }
    bool isEntry() const { return kind_ == Kind::Entry; }
    // The words of the first entry in it (itself or a value put in) that has letters and that the catalogue
    // lacks; empty when every one is there.
    std::string missingEntry() const;
    bool operator==(const Text&) const = default;

private:
    enum class Kind { Entry, Plain, Number };
    Kind kind_ = Kind::Entry;
    std::string words_;
    long long number_ = 0;
    std::vector<Text> values_;
};

// What the catalogue holds for an entry in a language, forms and places as written ("{0} gem|{0} gems"); null when
// it has no such entry.
const std::string_view* catalogueEntry(Language language, std::string_view english);
// Every entry's English words, in the catalogue's order.
std::vector<std::string_view> catalogueEntries();
// Whether a text needs the catalogue at all: one with no letters reads the same in every language.
bool hasLetters(std::string_view text);

}  // namespace lv

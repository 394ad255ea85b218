// The languages the game speaks: their codes and own names, how a locale name ("de_DE.UTF-8", "pt-BR") picks
// one, and what each writes differently about numbers (digit grouping, which counts take the singular).
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

enum class Language { English, German, Spanish, French, Portuguese };
inline constexpr std::size_t kLanguageCount = 5;

struct LanguageDef {
    Language language;
    std::string_view code;  // as --lang and the flight record name it
    std::string_view name;  // in its own words, as a player looks for it in a list
    int stored;             // its value under the stored choice; 0 there means "follow the system"
    // Between groups of three digits ("12,345"); Spanish groups only from five digits on ("1234", "12.345").
    std::string_view groupSeparator;
    int groupFrom;   // the fewest digits that are grouped
    bool zeroIsOne;  // French and Brazilian Portuguese count 0 with the singular ("0 gemme"), English does not
};

// In the order a list of languages shows them.
inline constexpr std::array<LanguageDef, kLanguageCount> kLanguages{{
    {Language::English, "en", "English", 1, ",", 4, false},
    {Language::German, "de", "Deutsch", 2, ".", 4, false},
    {Language::Spanish, "es", "Español", 3, ".", 5, false},
    // A no-break space (Latin-1, so every font the game packs has it) keeps "12 345" on one line.
    {Language::French, "fr", "Français", 4, "\u00A0", 4, true},
    {Language::Portuguese, "pt-BR", "Português (Brasil)", 5, ".", 4, true},
}};

const LanguageDef& languageDef(Language language);

// The language of a locale or language tag, by its language part and case aside: "de", "de_AT.UTF-8", "pt-BR",
// "pt_PT" and "fr-CA" are German, German, Portuguese (the game speaks Brazilian Portuguese to every Portuguese
// reader), Portuguese and French. "C", "POSIX" and languages the game does not speak have none.
std::optional<Language> languageOfLocale(std::string_view locale);
// The first language of a list of preferred locales the game speaks; English when it speaks none of them.
Language languageOfLocales(const std::vector<std::string>& preferred);
// The language stored under the player's choice; none for 0 ("follow the system") or a value no language has.
std::optional<Language> languageFromStored(int stored);
// The language named by its code, as --lang takes it ("en", "de", "es", "fr", "pt-BR"; "pt" too).
std::optional<Language> languageFromCode(std::string_view code);
// "en, de, es, fr, pt-BR": for messages and --help.
std::string languageCodes();

// The locales the environment prefers, most preferred first, as gettext reads them: the effective messages locale
// is LC_ALL, else LC_MESSAGES, else LANG; before it comes the LANGUAGE list ("de:fr"), unless the effective locale
// is "C" or "POSIX", which mean no language at all.
std::vector<std::string> environmentLocales(const std::function<const char*(const char*)>& getEnv);

// Whether a count takes the singular form of a word in this language.
bool takesSingular(Language language, long long count);
// A number as a label shows it in this language: digit grouping, no decimals.
std::string formatNumber(Language language, long long value);

}  // namespace lv

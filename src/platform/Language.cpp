// Picking a language from locale names, and numbers as each language writes them.
#include "platform/Language.h"

#include <algorithm>
#include <cctype>

namespace lv {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower() is undefined for negative values, which plain chars above 127
    // can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Falls back to the first table entry, so callers get a valid reference even for a language not in
// the table.
const LanguageDef& languageDef(Language language) {
    for (const LanguageDef& d : kLanguages)
        if (d.language == language) return d;
    return kLanguages[0];
}

std::optional<Language> languageOfLocale(std::string_view locale) {
    // "de_AT.UTF-8@euro": the language is what comes before the territory, the code set and the modifier.
    const std::size_t end = locale.find_first_of("_-.@");
    // With no separator, end is npos and the whole name is taken. "DE-at" gives "de"; "deu"
    // matches nothing.
    const std::string part = lowered(locale.substr(0, end));
    if (part == "en") return Language::English;
    if (part == "de") return Language::German;
    if (part == "es") return Language::Spanish;
    if (part == "fr") return Language::French;
    if (part == "pt") return Language::Portuguese;
    return std::nullopt;
}

// The first recognised locale wins and unknown ones are passed over: "it_IT", "fr_CA" gives
// French. An empty list gives English.
Language languageOfLocales(const std::vector<std::string>& preferred) {
    for (const std::string& locale : preferred)
        if (std::optional<Language> l = languageOfLocale(locale)) return *l;
    return Language::English;
}

std::optional<Language> languageFromStored(int stored) {
    for (const LanguageDef& d : kLanguages)
        if (d.stored == stored) return d.language;
    return std::nullopt;
}

// Unlike languageOfLocale(), compares the whole code, ignoring case, without cutting off a
// territory; a bare "pt" is accepted as well.
std::optional<Language> languageFromCode(std::string_view code) {
    const std::string c = lowered(code);
    for (const LanguageDef& d : kLanguages)
        if (c == lowered(d.code)) return d.language;
    if (c == "pt") return Language::Portuguese;
    return std::nullopt;
}

std::string languageCodes() {
    std::string out;
    for (const LanguageDef& d : kLanguages) out += (out.empty() ? "" : ", ") + std::string(d.code);
    return out;
}

std::vector<std::string> environmentLocales(const std::function<const char*(const char*)>& getEnv) {
    auto read = [&](const char* name) {
        const char* value = getEnv(name);
        return std::string(value ? value : "");
    };
    // The first of these that isn't empty decides; an unset variable reads as empty.
    std::string effective = read("LC_ALL");
    if (effective.empty()) effective = read("LC_MESSAGES");
    if (effective.empty()) effective = read("LANG");
    // Returns before LANGUAGE is read, so the plain C locale switches that list off too.
    if (effective == "C" || effective == "POSIX" || effective.starts_with("C.")) return {};
    std::vector<std::string> out;
    const std::string list = read("LANGUAGE");
    // Splits at colons, skipping empty entries. For "de:fr", from goes 0, 3, 6 and the loop ends
    // past size 5.
    for (std::size_t from = 0; from <= list.size();) {
        const std::size_t colon = std::min(list.find(':', from), list.size());
        if (colon > from) out.push_back(list.substr(from, colon - from));
        from = colon + 1;
    }
    // Goes last, as the fallback after the LANGUAGE entries.
    if (!effective.empty()) out.push_back(effective);
    return out;
}

// Zero is singular only where the language's entry says so; -1 takes the plural.
bool takesSingular(Language language, long long count) {
    return count == 1 || (count == 0 && languageDef(language).zeroIsOne);
}

std::string formatNumber(Language language, long long value) {
    const LanguageDef& d = languageDef(language);
    const bool negative = value < 0;
    // Negating as unsigned keeps the smallest long long from overflowing.
    const unsigned long long v =
        negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(v);
    const int n = static_cast<int>(digits.size());
    std::string out;
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[static_cast<std::size_t>(i)]);
        const int left = n - 1 - i;
        // A separator follows a digit when a multiple of three remain: 12345 gets one after the 2,
        // with three left. Numbers with fewer than groupFrom digits get none, so with groupFrom 5,
        // 1234 stays whole.
        if (n >= d.groupFrom && left > 0 && left % 3 == 0) out += d.groupSeparator;
    }
    return negative ? "-" + out : out;
}

}  // namespace lv

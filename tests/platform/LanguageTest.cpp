// The languages: which one a locale name means, what the environment prefers, numbers and plurals in each, and
// the catalogue's entries (complete in every language, their places kept, only letters the packed fonts have).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Language.h"
#include "platform/Text.h"

namespace lv {
namespace {

// A locale name is matched on its whole first part, up to "_", "-", "." or "@", and in either
// case: "EN_us" is English, while "deu" is no match although it starts with "de". A name that
// matches no language gives an empty optional, not English; the fallback belongs to
// languageOfLocales.
TEST(Language, ALocaleNameMeansTheLanguageOfItsFirstPart) {
    struct Case {
        const char* locale;
        std::optional<Language> language;
    };
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", Language::German},
        {"de-AT", Language::German},
        {"es_MX.utf8", Language::Spanish},
        {"fr-CA", Language::French},
        {"pt_BR", Language::Portuguese},
        {"pt-PT", Language::Portuguese},
        {"EN_us", Language::English},
        {"fr@euro", Language::French},
        {"C", std::nullopt},
        {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"ja_JP", std::nullopt},
        {"", std::nullopt},
        {"deu", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;

    // The order of the list is the order of preference: "ja_JP" and "nl" are passed over, and
    // "es-AR" wins because it stands before "de".
    EXPECT_EQ(languageOfLocales({"ja_JP", "nl", "es-AR", "de"}), Language::Spanish) << "the first one the game speaks";
    EXPECT_EQ(languageOfLocales({"ja_JP", "zh"}), Language::English) << "none it speaks: English";
    EXPECT_EQ(languageOfLocales({}), Language::English);
}

TEST(Language, TheEnvironmentIsReadAsGettextReadsIt) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::vector<std::string> locales;
    };
    // LC_ALL, then LC_MESSAGES, then LANG names the one locale; an empty value counts as unset.
    // LANGUAGE is a list split at ":", its empty parts dropped, and it goes in front of that
    // locale: "pt_BR:fr::de" with LANG "en_GB" gives pt_BR, fr, de, en_GB. With the locale "C" the
    // result is empty, whatever LANGUAGE holds.
    const std::vector<Case> cases = {
        {"nothing set", {}, {}},
        {"LANG alone", {{"LANG", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
        {"LC_MESSAGES before LANG", {{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}}, {"de_DE"}},
        {"LC_ALL before both", {{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "es_ES"}}, {"es_ES"}},
        {"LANGUAGE's list first", {{"LANG", "en_GB"}, {"LANGUAGE", "pt_BR:fr::de"}}, {"pt_BR", "fr", "de", "en_GB"}},
        {"the C locale silences LANGUAGE", {{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, {}},
        {"an empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "es_ES"}}, {"es_ES"}},
    };
    for (const Case& c : cases) {
        // Stands in for getenv, so no case depends on the machine's own environment: null for a
        // name that is not set, an empty string for one set to nothing. The pointer leads into the
        // case's own map, which outlives the call.
        const auto env = [&](const char* name) -> const char* {
            const auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(environmentLocales(env), c.locales) << c.what;
    }
}

TEST(Language, NumbersAreGroupedAsEachLanguageWritesThem) {
    struct Case {
        Language language;
        long long value;
        const char* shown;
    };
    // Spanish leaves four digits ungrouped and starts at five: 1234 stays "1234", 12345 becomes
    // "12.345". French groups with a no-break space, so a number cannot be split over two lines. A
    // minus sign stays before the first group.
    const std::vector<Case> cases = {
        {Language::English, 999, "999"},
        {Language::English, 1234, "1,234"},
        {Language::English, -1234567, "-1,234,567"},
        {Language::German, 1234, "1.234"},
        {Language::German, 1234567, "1.234.567"},
        {Language::Spanish, 1234, "1234"},
        {Language::Spanish, 12345, "12.345"},
        {Language::French, 1234, "1\u00A0234"},
        {Language::French, 0, "0"},
        {Language::Portuguese, 12345, "12.345"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.language, c.value), c.shown) << c.value;
}

TEST(Text, AnEntryIsWrittenInTheLanguageWithItsValuesAndTheRightForm) {
    struct Case {
        Text text;
        Language language;
        const char* shown;
    };
    // The value picks the form as well as filling the place, and the rule differs by language: 0
    // takes the plural in English ("+0 GEMS") but the singular in French and Portuguese ("+0
    // GEMME", "+0 GEMA"). Numbers put into a place are grouped in the language's own way.
    const std::vector<Case> cases = {
        {Text("PAUSED"), Language::English, "PAUSED"},
        {Text("PAUSED"), Language::Portuguese, "PAUSADO"},
        {Text("Highscore:     {0}").with(12345), Language::English, "Highscore:     12,345"},
        {Text("Highscore:     {0}").with(12345), Language::German, "Rekord:     12.345"},
        {Text("+{0} GEMS").with(1), Language::English, "+1 GEM"},
        {Text("+{0} GEMS").with(50), Language::English, "+50 GEMS"},
        {Text("+{0} GEMS").with(0), Language::English, "+0 GEMS"},
        {Text("+{0} GEMS").with(0), Language::French, "+0 GEMME"},
        {Text("+{0} GEMS").with(0), Language::Portuguese, "+0 GEMA"},
        {Text("+{0} GEMS").with(1), Language::German, "+1 JUWEL"},
        {Text("+{0} GEMS").with(2), Language::Spanish, "+2 GEMAS"},
        // A value that is itself an entry is written in the same language.
        {Text("{0}  {1}s").with("AIM").with(12), Language::German, "ZIEL  12s"},
        {Text("Progress is not being saved: {0}").with(Text("the disk is full")), Language::Spanish,
         "El progreso no se está guardando: el disco está lleno"},
        // What the catalogue lacks, or what holds no words, reads as given.
        {Text("Progress is not being saved: {0}").with(Text("disk I/O error")), Language::German,
         "Fortschritt wird nicht gespeichert: disk I/O error"},
        {Text("12 + 3"), Language::French, "12 + 3"},
        {Text::plain("PAUSED"), Language::German, "PAUSED"},
        {Text::number(1234), Language::French, "1\u00A0234"},
        {Text(), Language::German, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text.in(c.language), c.shown) << c.text.words();
}

// The code points of a UTF-8 text; an ill-formed byte reads as 0xFFFD.
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four. Anything else, such as a continuation byte where a character should
        // start, gives 0.
        const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end of the text replaces the whole result,
        // not just one character. 0xFFFD lies outside the letters the catalogue test allows, so
        // such an entry fails there.
        if (n == 0 || i + n > s.size()) return {0xFFFD};
        // The mask keeps the payload bits of the lead byte, and each further byte adds six. For C3
        // A9: C3 & 1F is 3, shifted by six is C0, and with the 29 from A9 it is E9, "é".
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The places ("{0}") a text holds, in either of its forms.
std::multiset<std::string> places(std::string_view s) {
    // A multiset, so a place used twice must be used twice in every language, while the order may
    // change with the grammar.
    std::multiset<std::string> out;
    // Reads what follows the first "|", or the whole text when there is none.
    const std::string_view form = s.substr(s.find('|') == std::string_view::npos ? 0 : s.find('|') + 1);
    for (std::size_t at = form.find('{'); at != std::string_view::npos; at = form.find('{', at + 1))
        out.insert(std::string(form.substr(at, 3)));
    return out;
}

TEST(Catalogue, EveryEntryIsWrittenInEveryLanguageWithTheSamePlacesAndLettersTheFontsHave) {
    const std::vector<std::string_view> entries = catalogueEntries();
    // Without a lower bound, an empty catalogue would pass, since the loops below would check
    // nothing.
    ASSERT_GT(entries.size(), 50u);
    EXPECT_EQ(std::set<std::string_view>(entries.begin(), entries.end()).size(), entries.size()) << "no entry twice";
    for (const std::string_view entry : entries) {
        const std::string_view* english = catalogueEntry(Language::English, entry);
        // An assertion, not an expectation, because the pointer is dereferenced next.
        ASSERT_NE(english, nullptr) << entry;
        // The English text sets the pattern for the others: whether there are two forms, and which
        // places they hold.
        const bool forms = english->find('|') != std::string_view::npos;
        for (const LanguageDef& d : kLanguages) {
            const std::string_view* written = catalogueEntry(d.language, entry);
            ASSERT_NE(written, nullptr) << entry << " in " << d.code;
            EXPECT_FALSE(written->empty()) << entry << " in " << d.code;
            EXPECT_EQ(places(*written), places(*english)) << entry << " in " << d.code << ": " << *written;
            // A text counted by a number has its singular and its plural in every language; any other has one form.
            EXPECT_EQ(written->find('|') != std::string_view::npos, forms) << entry << " in " << d.code;
            // Latin-1, which every font the game packs keeps; the star and the note are signs drawn alone.
            for (const char32_t c : codePoints(*written))
                EXPECT_TRUE(c <= 0xFF || c == U'\u2605')
                    << entry << " in " << d.code << " holds U+" << std::hex << static_cast<unsigned>(c);
        }
    }
    EXPECT_EQ(catalogueEntry(Language::German, "no such entry"), nullptr);
}

TEST(Language, EachHasACodeANameAndAStoredValueOfItsOwn) {
    // Sets drop duplicates, so two languages sharing a code or a stored value would leave a set
    // smaller than kLanguageCount.
    std::set<std::string_view> codes;
    std::set<int> stored;
    for (const LanguageDef& d : kLanguages) {
        codes.insert(d.code);
        stored.insert(d.stored);
        // Code and stored value must both lead back to the same language; an empty optional equals
        // no language, so a failed lookup shows here too.
        EXPECT_EQ(languageFromCode(d.code), d.language) << d.code;
        EXPECT_EQ(languageFromStored(d.stored), d.language) << d.stored;
        EXPECT_NE(d.stored, 0) << "0 means: follow the system";
    }
    EXPECT_EQ(codes.size(), kLanguageCount);
    EXPECT_EQ(stored.size(), kLanguageCount);
    // Codes are read in either case, and "pt" alone is accepted although the listed code is
    // "pt-BR".
    EXPECT_EQ(languageFromCode("PT-br"), Language::Portuguese);
    EXPECT_EQ(languageFromCode("pt"), Language::Portuguese);
    EXPECT_EQ(languageFromCode("it"), std::nullopt);
    EXPECT_EQ(languageFromStored(0), std::nullopt);
    // An unknown stored number gives no language, just as 0 does, so the caller must handle the
    // empty result.
    EXPECT_EQ(languageFromStored(99), std::nullopt);
    // Pins the exact text, and with it the order and the spelling of the codes.
    EXPECT_EQ(languageCodes(), "en, de, es, fr, pt-BR");
}

}  // namespace
}  // namespace lv

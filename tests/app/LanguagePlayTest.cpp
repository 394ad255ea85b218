// The language changes what a player reads, never how the game plays: the spending autoplayer, which reads the
// shop's price tags and stocks off the screen, plays the same seeded runs in every language.
#include <gtest/gtest.h>

#include <string>

#include "ProgramRun.h"
#include "TestFiles.h"
#include "platform/Language.h"

namespace lv {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers German, with the longest words, plays beside English; the optimised build plays every one.
constexpr bool kEveryLanguage = false;
#else
constexpr bool kEveryLanguage = true;
#endif

TEST(LanguagePlay, ASeededSpendingAutoplayPlaysTheSameRunsInEveryLanguage) {
    auto play = [](int seed, std::string_view code) {
        test::TempDir dir("lv_lang_play");
        return test::runProgram("--headless --autoplay --autoplay-spend --runs 3 --seed " + std::to_string(seed) + " --lang " +
                                std::string(code) + " --data-dir " + dir.path().string());
    };
    // The first seed whose runs buy something in the shop: its price tags and free units were read off the screen.
    test::ProgramRun english;
    int seed = 1;
    for (; seed <= 40; ++seed) {
        english = play(seed, "en");
        ASSERT_EQ(english.exitCode, 0) << seed;
        if (english.output.find("\"purchase\":") != std::string::npos) break;
    }
    ASSERT_LE(seed, 40) << "no seed of 40 bought anything: the shop's texts went unread";
    for (const LanguageDef& d : kLanguages) {
        if (d.language == Language::English || (!kEveryLanguage && d.language != Language::German)) continue;
        const test::ProgramRun run = play(seed, d.code);
        EXPECT_EQ(run.exitCode, 0) << d.code;
        EXPECT_EQ(run.output, english.output) << d.code << ", seed " << seed;
    }
}

}  // namespace
}  // namespace lv

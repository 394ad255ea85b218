// The language changes what a player reads, never how the game plays: the spending autoplayer, which reads the
// shop's price tags and stocks off the screen, plays the same seeded runs in every language.
#include <gtest/gtest.h>

#include <string>

#include "ProgramRun.h"
#include "TestFiles.h"
#include "platform/Language.h"

namespace lv {
namespace {

TEST(LanguagePlay, ASeededSpendingAutoplayPlaysTheSameRunsInEveryLanguage) {
    auto play = [](std::string_view code) {
        test::TempDir dir("lv_lang_play");
        return test::runProgram("--headless --autoplay --autoplay-spend --runs 3 --seed 9 --lang " + std::string(code) +
                                " --data-dir " + dir.path().string());
    };
    const test::ProgramRun english = play("en");
    ASSERT_EQ(english.exitCode, 0);
    // The shop was visited and a power-up bought in it: its price tags were read.
    ASSERT_NE(english.output.find("\"shop\""), std::string::npos) << english.output;
    ASSERT_NE(english.output.find("\"purchases\":1"), std::string::npos) << english.output;
    for (const LanguageDef& d : kLanguages) {
        const test::ProgramRun run = play(d.code);
        EXPECT_EQ(run.exitCode, 0) << d.code;
        EXPECT_EQ(run.output, english.output) << d.code;
    }
}

}  // namespace
}  // namespace lv

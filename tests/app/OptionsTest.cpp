// The command line: every mistake is refused with a message naming it, and what is accepted means one thing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"

namespace lv {
namespace {

// Feeds lists of words to the command-line parser inside the test process and checks its verdict,
// the options it fills in and its error message. The parser tests go through parse, which puts a
// program name in front as a real start would and returns the three results together in a Parsed.
// One test holds a table of refused lines, one bounds the length of a message, and one checks the
// values that accepted lines give. The last reads the help text as plain characters, so its layout
// is checked as well as its content.
struct Parsed {
    bool ok = false;
    AppOptions options;
    std::string error;
};

// Takes the words by value because it changes them. The program name must go in before the
// pointers are collected: argv points into the strings of args, and a later insertion would move
// them. No null follows the last pointer, so the count passed is the only end the parser is given.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "lumivax");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed p;
    p.ok = parseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

// The quotes make an empty word or a stray blank visible in a failure: "--fps" with " 5" prints as
// '--fps' ' 5'.
std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += "'" + a + "' ";
    return s;
}

TEST(Options, MistakesAreRefusedWithAMessageNamingThem) {
    // The process number in the name keeps test processes running at the same time from sharing,
    // or removing, each other's file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("lv_options_file_" + std::to_string(::getpid()));
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so it
    // is on disk before a case names it as a data directory.
    std::ofstream(file) << "not a directory";
    struct Case {
        std::vector<std::string> args;
        // Any part of the message will do, so several rows give only its beginning.
        const char* expected;  // in the message
    };
    // Many values sit just past a limit. 2147483648 is one more than a 32-bit int holds,
    // 12345678901234567890 is more than a signed 64-bit number holds, and 46341 squared is
    // 2147488281, also past a 32-bit int. Sizes are tried one pixel outside each bound: 89, 159
    // and 8193. A very large negative count must be reported as below the minimum, not as too
    // large. "/tmp/.." is the root only once it is resolved, so comparing the text with "/" would
    // not catch it.
    const std::vector<Case> cases = {
        // One strict number reader for every option: no spaces, no hex, no trailing text, nothing infinite.
        {{"--fps", " 5"}, "--fps takes a number, not \" 5\""},
        {{"--fps", "0x10"}, "--fps takes a number, not \"0x10\""},
        {{"--fps", "5 "}, "--fps takes a number"},
        {{"--fps", "inf"}, "--fps takes a number"},
        {{"--fps", "nan"}, "--fps takes a number"},
        {{"--fps", "0"}, "--fps must lie between 1 and 1000"},
        {{"--frames", " 5"}, "--frames takes a whole number"},
        {{"--frames", "0x10"}, "--frames takes a whole number"},
        {{"--frames", "1.5"}, "--frames takes a whole number"},
        {{"--frames", "-1"}, "--frames must be 0 or more"},
        {{"--frames", "99999999999"}, "--frames \"99999999999\" is too large"},
        {{"--frames", "12345678901234567890"}, "--frames \"12345678901234567890\" is too large"},
        {{"--frames", "-99999999999"}, "--frames must be 0 or more"},
        {{"--headless", "--autoplay", "--runs", "2147483648"}, "--runs \"2147483648\" is too large"},
        {{"--lang", "it"}, "--lang takes one of en, de, es, fr, pt-BR, not \"it\""},
        {{"--lang", ""}, "--lang takes one of en, de, es, fr, pt-BR, not \"\""},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "+5"}, "--seed takes a whole number"},
        {{"--steps", "0"}, "--steps must be 1 or more"},
        {{"--frames"}, "--frames needs a value"},
        // A picture past 8192 a side needs gigabytes, and SDL crashes on some.
        {{"--size", "46341x46341", "--screenshot", "a.png"}, "--size takes WIDTHxHEIGHT in pixels, from 90x160 to 8192x8192"},
        {{"--size", "8193x960"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "540x8193"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "89x960"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "540x159"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "540"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", " 540x960"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "-540x960"}, "--size takes WIDTHxHEIGHT"},
        // A data directory is one the game can create its files in, named, and not the root of everything.
        {{"--data-dir", ""}, "--data-dir needs the name of a directory"},
        {{"--data-dir", "/"}, "is the filesystem root"},
        {{"--data-dir", "/tmp/.."}, "is the filesystem root"},
        {{"--data-dir", file.string()}, "is not a directory"},
        {{"--data-dir", (file / "inside").string()}, "is not a directory"},
        // Combinations with no meaning.
        {{"--frames", "0", "--screenshot", "a.png"}, "--screenshot draws the last frame run: it needs --frames 1 or more"},
        {{"--headless", "--autoplay", "--runs", "0"}, "--runs must be 1 or more"},
        {{"--runs", "3"}, "--runs plays whole runs with --headless --autoplay"},
        {{"--headless", "--runs", "3"}, "--runs plays whole runs with --headless --autoplay"},
        {{"--headless", "--autoplay", "--runs", "3", "--script", "s.txt"}, "--runs and --script do not combine"},
        {{"--headless", "--autoplay", "--runs", "3", "--frames", "100"}, "--runs and --frames do not combine"},
        {{"--headless", "--autoplay", "--runs", "3", "--screenshot", "a.png"}, "--runs and --screenshot do not combine"},
        {{"--autoplay", "--script", "s.txt"}, "--script and --autoplay both move the finger"},
        {{"--headless", "--balance-report", "--start-level", "6"}, "--start-level must lie between 0 and 5"},
        {{"--headless", "--autoplay", "--runs", "3", "--start-level", "2"},
         "--start-level is where the balance report's runs start"},
        {{"--script", ""}, "--script needs a file name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        // Listed in --help for the flight recorder, not parsed yet: said so, not taken for a typo.
        {{"--events", ""}, "--events needs a file name"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        // The GNU forms: a value after "=", and "--" ending the options, after which nothing is taken.
        {{"--bogus=3"}, "unknown option \"--bogus\""},
        {{"--headless=yes"}, "option --headless takes no value, not \"yes\""},
        {{"--frames="}, "--frames takes a whole number, not \"\""},
        {{"--frames=-1"}, "--frames must be 0 or more"},
        {{"--", "--headless"}, "lumivax takes no arguments besides its options, not \"--headless\""},
        {{"--headless", "extra"}, "unknown option \"extra\""},
        {{"-frames=3"}, "unknown option \"-frames=3\""},
    };
    // The checks inside are EXPECTs, so a failing row neither hides the rows after it nor skips
    // the removal of the file below.
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_FALSE(p.ok) << joined(c.args);
        EXPECT_NE(p.error.find(c.expected), std::string::npos) << joined(c.args) << ": " << p.error;
    }
    std::filesystem::remove(file);
}

TEST(Options, AMessageQuotesAtMostAShortPieceOfWhatWasWritten) {
    const std::string huge(100000, '7');
    // Three ways for the long text to reach a message: as a bad number, where the final "x" spoils
    // the digits, as a bad size, and as an unknown option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--fps", huge + "x"},
                                                 std::vector<std::string>{"--size", huge}, std::vector<std::string>{huge}}) {
        const Parsed p = parse(args);
        EXPECT_FALSE(p.ok);
        // The failure output is cut too, or a parser that quoted everything would print 100000
        // digits here.
        EXPECT_LT(p.error.size(), 200u) << p.error.substr(0, 300);
        // Digits directly before the dots show that the text was shortened, not left out.
        EXPECT_NE(p.error.find("7777..."), std::string::npos) << p.error.substr(0, 300);
    }
}

TEST(Options, WhatIsAcceptedMeansOneThing) {
    const Parsed plain = parse({});
    ASSERT_TRUE(plain.ok) << plain.error;
    // Without --frames the count is -1, which stays distinct from 0, a count that can be asked
    // for.
    EXPECT_EQ(plain.options.frames, -1);
    EXPECT_EQ(plain.options.runs, 0);
    EXPECT_EQ(plain.options.width, 540);
    EXPECT_EQ(plain.options.height, 960);

    // Values at the edges of what is allowed: the seed is the largest unsigned 64-bit number, and
    // the size pairs the greatest width with the least height. The frame rate has a fraction,
    // which a frame count may not have.
    const Parsed headless = parse({"--headless", "--frames", "0", "--fps", "30.5", "--seed", "18446744073709551615", "--size",
                                   "8192x160", "--data-dir", "lv_not_there_yet/progress"});
    ASSERT_TRUE(headless.ok) << headless.error;
    EXPECT_EQ(headless.options.frames, 0);  // starts the game and stops
    EXPECT_FLOAT_EQ(headless.options.fps, 30.5f);
    EXPECT_EQ(headless.options.seed, 18446744073709551615ull);
    EXPECT_EQ(headless.options.width, 8192);
    EXPECT_EQ(headless.options.height, 160);
    EXPECT_EQ(headless.options.dataDir, "lv_not_there_yet/progress");  // made when the store opens

    const Parsed screenshot = parse({"--screenshot", "a.png"});
    ASSERT_TRUE(screenshot.ok) << screenshot.error;
    EXPECT_EQ(screenshot.options.frames, 1);  // the picture of the first frame

    const Parsed runs = parse({"--headless", "--autoplay", "--runs", "2", "--seed", "7"});
    ASSERT_TRUE(runs.ok) << runs.error;
    EXPECT_EQ(runs.options.runs, 2);

    const Parsed script = parse({"--headless", "--script", "s.txt", "--frames", "60"});
    ASSERT_TRUE(script.ok) << script.error;
    EXPECT_EQ(script.options.script, "s.txt");

    // The GNU forms mean what the spaced ones do; "--" ends the options.
    const Parsed gnu = parse({"--headless", "--frames=10", "--seed=7", "--size=90x160", "--data-dir=a=b", "--"});
    ASSERT_TRUE(gnu.ok) << gnu.error;
    EXPECT_EQ(gnu.options.frames, 10);
    EXPECT_EQ(gnu.options.seed, 7u);
    EXPECT_EQ(gnu.options.width, 90);
    EXPECT_EQ(gnu.options.dataDir, "a=b");  // only the first "=" splits
    // Here "--fps=30" is taken as the value of --frames and is not a whole number, so the line is
    // refused instead of setting a frame rate.
    const Parsed spaced = parse({"--headless", "--frames", "--fps=30"});
    EXPECT_FALSE(spaced.ok) << "a spaced value is the next word, whatever it looks like";

    // A language by its code, its case aside; Portuguese also as plain "pt".
    for (const auto& [code, language] : {std::pair{"de", Language::German}, std::pair{"PT-br", Language::Portuguese},
                                         std::pair{"pt", Language::Portuguese}, std::pair{"en", Language::English}}) {
        const Parsed lang = parse({"--headless", "--lang", code});
        ASSERT_TRUE(lang.ok) << lang.error;
        EXPECT_EQ(lang.options.language, language) << code;
    }
    EXPECT_EQ(parse({"--headless"}).options.language, std::nullopt) << "no --lang: the player's choice or the system's";

    const Parsed help = parse({"-h"});
    // Asking for help is a successful parse with a flag set, not an error.
    ASSERT_TRUE(help.ok) << help.error;
    EXPECT_TRUE(help.options.help);
}

TEST(Options, HelpListsEveryOptionUnderItsHeadingWithinEightyColumns) {
    const std::string help = helpText();
    // Keeps the place of the heading, so that each option can be shown to come after it.
    const std::size_t options = help.find("\nOptions:\n");
    ASSERT_NE(options, std::string::npos) << "the manual page's OPTIONS section is made from this heading";
    for (const char* option : {"--help", "--headless", "--frames N", "--seed S", "--fps F", "--data-dir DIR",
                               "--screenshot FILE.png", "--fps-overlay", "--fullscreen", "--size WxH", "--autoplay", "--runs N",
                               "--script FILE", "--events FILE", "--course-report", "--steps N", "--verbose"}) {
        // The line break and two blanks in front match only an entry of the list, not a mention
        // within a sentence. The blank behind keeps a longer name from passing for a shorter one.
        const std::size_t at = help.find(std::string("\n  ") + option + " ");
        EXPECT_NE(at, std::string::npos) << option;
        // This check alone would pass for a missing option, because npos is the largest size_t;
        // the check before it catches that case.
        EXPECT_GT(at, options) << option;
    }
    EXPECT_NE(help.find("8192x8192"), std::string::npos);
    EXPECT_NE(help.find("\n  2  a usage error"), std::string::npos);
    for (const char* control : {"\nControls:\n", "\n  arrow keys ", "\n  space ", "\n  Escape ", "\n  gamepad "})
        EXPECT_NE(help.find(control), std::string::npos) << control;
    EXPECT_EQ(help.find("README"), std::string::npos) << "the package installs no README beside the program";
    std::size_t start = 0;
    int lines = 0;
    // Each turn takes the characters from start up to the next line break, without the break
    // itself, so a line of exactly 80 passes and one of 81 fails.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
        // On an empty line end equals start, and the character before end would be the previous
        // line's break or, at the very beginning, outside the text.
        if (end > start) {
            EXPECT_NE(help[end - 1], ' ') << "no trailing blank: " << help.substr(start, end - start);
        }
    }
    // Shows that the loop above really had lines to check.
    EXPECT_GT(lines, 40);
    // A description too long for one line goes on under its column, word by word.
    const std::size_t runs = help.find("\n  --runs N");
    // Must stop the test on failure: npos + 1 wraps to 0, and the search below would then measure
    // the wrong line.
    ASSERT_NE(runs, std::string::npos);
    // The match begins at the line break before the entry, so the search starts one further on to
    // find the break that ends it. The 26 characters after that are the 25 blanks of the indent
    // and the first letter of the continued description.
    const std::string next = help.substr(help.find('\n', runs + 1) + 1, 26);
    EXPECT_EQ(next.substr(0, 25), std::string(25, ' '));
    EXPECT_NE(next[25], ' ');
}

}  // namespace
}  // namespace lv

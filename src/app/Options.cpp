// Parsing the command line: one table of options, which --help is written from.
#include "app/Options.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <type_traits>
#include <vector>

#include "app/QuotedText.h"
#include "shared/DailyCourse.h"

#ifndef LV_VERSION
// Must expand to a quoted string, because versionText appends it to a std::string. With no
// definition from the build, --version prints "lumivax unknown".
#define LV_VERSION "unknown"  // the build sets it from the project's version
#endif

namespace lv {

namespace {

namespace fs = std::filesystem;

// What an option's handler gets: the option as written (for messages) and its value (empty for a switch).
struct Given {
    // The option as typed, so a message about "-h" would say "-h" and not the table's "--help".
    // Both views point into argv and own nothing.
    std::string_view option;
    std::string_view value;
    // Refers to the caller's error string, so a message set here leaves parseOptions without being
    // copied back.
    std::string& error;

    // The result is false in every case, which lets a handler end with `return g.fail(...)`: that
    // false is what stops parseOptions.
    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }
};

// One row drives both the parser and --help. An empty valueName tells parseOptions to leave the
// next argument alone; anything else makes it take that argument as the value. Handlers capture
// nothing, so lambdas and plain functions both fit the function pointer.
struct OptionSpec {
    std::string_view name;
    std::string_view valueName;          // shown in --help; empty for a switch, which takes no value
    std::string_view help;               // lines after the first are indented under it
    bool (*apply)(AppOptions&, Given&);  // null: listed in --help, not yet part of this build
};

// The one number reader for every option: the whole text is the number, written plainly in decimal (no spaces,
// no "0x", no sign before it but a minus), and finite.
template <class T>
std::errc readNumber(std::string_view text, T& out) {
    T v{};
    // from_chars ignores the locale, so a decimal comma is refused whatever the system's language.
    // For an unsigned type it accepts no minus either: "-5" as a seed is not a number at all.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Reading stops at the first character that does not belong, so "12px" ends at the p and is
    // refused; empty text gives invalid_argument by itself. This comes before the range error so
    // that a huge number with letters after it is reported as no number, not as one out of range.
    if (ec == std::errc::invalid_argument || end != text.data() + text.size()) return std::errc::invalid_argument;
    if (ec != std::errc()) return ec;  // a plain number, too large for its type
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as valid floats. A nan would also slip through the
        // limits in number, since both of its comparisons are false for it.
        if (!std::isfinite(v)) return std::errc::invalid_argument;
    }
    // Written only on success, so a refused text leaves the caller's value as it was.
    out = v;
    return std::errc();
}

// Prints a limit for a message. to_chars gives the shortest text that reads back to the same
// value, so 0.01f appears as 0.01 where std::to_string would give 0.010000. That form is at most
// 24 characters for a double, so the buffer is large enough.
template <class T>
std::string numberText(T v) {
    if constexpr (std::is_floating_point_v<T>) {
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        return std::string(buf, end);
    } else {
        return std::to_string(v);
    }
}

template <class T>
bool number(Given& g, T& out, T least = std::numeric_limits<T>::lowest(), T most = std::numeric_limits<T>::max()) {
    const std::string option(g.option);
    const bool onlyLeast = most == std::numeric_limits<T>::max() && least != std::numeric_limits<T>::lowest();
    const std::string range = onlyLeast ? option + " must be " + numberText(least) + " or more"
                                        : option + " must lie between " + numberText(least) + " and " + numberText(most);
    T v{};
    const std::errc ec = readNumber(g.value, v);
    // Beyond what the type holds: a range with no top says the number is too large rather than too small.
    if (ec == std::errc::result_out_of_range)
        return g.fail(onlyLeast && !g.value.starts_with('-') ? option + " " + quotedText(g.value) + " is too large" : range);
    if (ec != std::errc()) {
        const char* kind = std::is_floating_point_v<T> ? "a number" : "a whole number";
        return g.fail("option " + option + " takes " + kind + ", not " + quotedText(g.value));
    }
    if (v < least || v > most) return g.fail(range);
    out = v;
    return true;
}

// Width and height are checked separately, so 160x90 is refused for its height. The help line of
// --size spells these limits out by hand and has to change with them.
constexpr int kMinWidth = 90, kMinHeight = 160;
// Past this a picture needs hundreds of megabytes and SDL's own surfaces stop being safe.
constexpr int kMaxSide = 8192;

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height, which is no whole number. Every failure gets the one message, which states the accepted
// range.
bool size(AppOptions& o, Given& g) {
    const std::string expected = "--size takes WIDTHxHEIGHT in pixels, from " + std::to_string(kMinWidth) + "x" +
                                 std::to_string(kMinHeight) + " to " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide) +
                                 ", not " + quotedText(g.value);
    const auto x = g.value.find('x');
    int w = 0, h = 0;
    // The missing x has to be tested first. npos + 1 wraps to 0, so without that test "600" would
    // be read whole for both sides and pass as 600x600.
    if (x == std::string_view::npos || readNumber(g.value.substr(0, x), w) != std::errc() ||
        readNumber(g.value.substr(x + 1), h) != std::errc() || w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide)
        return g.fail(expected);
    o.width = w;
    o.height = h;
    return true;
}

// A data directory must be one the game can create its files in. The filesystem root is refused even when it is
// writable: the store and its logs would be scattered there.
bool dataDir(AppOptions& o, Given& g) {
    // SessionConfig reads an empty path as a store kept in memory, so an empty name is stopped
    // here instead of quietly taking that meaning.
    if (g.value.empty()) return g.fail("--data-dir needs the name of a directory, not an empty one");
    const fs::path dir(g.value);
    std::error_code ec;
    // Resolves links and ".." even when the end of the path does not exist yet, so "/tmp/.." is
    // recognised as the root. It is made absolute first because a relative path with no existing
    // part would stay relative. If resolving fails, this test is passed over and the ones below
    // decide.
    const fs::path real = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    if (!ec && real == real.root_path())
        return g.fail("--data-dir " + quotedText(g.value) + " is the filesystem root; name a directory of its own");
    // The directory, or the nearest part of its path that exists, since the store creates what is missing.
    fs::path existing = dir;
    // Climbs one name at a time: for "saves/a/b" with only saves present it tries b, then a, and
    // stops at saves. A path with no relative part left, the root or an empty one, ends the climb.
    while (!fs::exists(existing, ec) && existing.has_relative_path() && existing != existing.parent_path())
        existing = existing.parent_path();
    // A relative name such as "new" has an empty parent, which stands for the current directory.
    if (existing.empty()) existing = ".";
    // Catches a file in the middle of the path as well: "notes.txt/save" climbs to notes.txt,
    // where no directory can be made.
    if (fs::exists(existing, ec) && !fs::is_directory(existing, ec))
        return g.fail("--data-dir " + quotedText(g.value) + ": " + quotedText(existing.string()) + " is not a directory");
    // Making an entry in a directory takes both write and search permission on it, hence the two
    // flags.
    if (fs::exists(existing, ec) && ::access(existing.c_str(), W_OK | X_OK) != 0)
        return g.fail("--data-dir " + quotedText(g.value) + ": cannot create files in " + quotedText(existing.string()));
    // Keeps the path as typed, not the resolved one, so a relative path still depends on the
    // working directory when it is used.
    o.dataDir = std::string(g.value);
    return true;
}

// A day of the course of the day, written YYYY-MM-DD.
bool date(Given& g, int& day) {
    const std::optional<int> d = daily::parseDate(g.value);
    if (!d) return g.fail(std::string(g.option) + " takes a date from 2001-01-02 on as YYYY-MM-DD, not " + quotedText(g.value));
    day = *d;
    return true;
}

const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = {
        {"--help", "", "show this text", [](AppOptions& o, Given&) { return o.help = true; }},
        {"--version", "", "print the version", [](AppOptions& o, Given&) { return o.version = true; }},
        {"--headless", "", "run without a window or sound device", [](AppOptions& o, Given&) { return o.headless = true; }},
        {"--frames", "N",
         "run N frames (headless), or quit after N frames (window); 0 only starts the game\n"
         "and stops",
         [](AppOptions& o, Given& g) { return number(g, o.frames, 0); }},
        {"--seed", "S", "seed of the random generator (a seeded headless run replays exactly)",
         [](AppOptions& o, Given& g) {
             std::uint64_t s = 0;
             if (!number(g, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--fps", "F", "headless frame rate, fixed frame time 1/F (1 to 1000, default 60)",
         [](AppOptions& o, Given& g) { return number(g, o.fps, 1.0f, 1000.0f); }},
        {"--data-dir", "DIR",
         "where progress is saved (default $XDG_DATA_HOME/lumivax): a directory you can\n"
         "create files in, made if missing; not the filesystem root",
         dataDir},
        {"--screenshot", "FILE.png",
         "render the last of N frames (--frames N, 1 or more, default 1) to a PNG without\n"
         "a display",
         [](AppOptions& o, Given& g) {
             if (g.value.empty()) return g.fail("--screenshot needs a file name");
             o.screenshot = std::string(g.value);
             return true;
         }},
        {"--fps-overlay", "", "show the frame time (F3 toggles it in the window)",
         [](AppOptions& o, Given&) { return o.fpsOverlay = true; }},
        {"--fullscreen", "", "start in full screen (F11 toggles it)", [](AppOptions& o, Given&) { return o.fullscreen = true; }},
        {"--size", "WxH", "window or screenshot size in pixels, 90x160 to 8192x8192 (default 540x960)", size},
        {"--autoplay", "", "the game plays itself, through touches as a finger would",
         [](AppOptions& o, Given&) { return o.autoplay = true; }},
        {"--runs", "N",
         "with --headless --autoplay: play N (1 or more) whole runs and print one JSON line\n"
         "each, then a summary; each run lasts to its end, so no --frames, --script or\n"
         "--screenshot with it; with --balance-report: the runs at each skill",
         [](AppOptions& o, Given& g) { return number(g, o.runs, 1); }},
        {"--autoplay-skill", "K",
         "how steady the autoplayer's hand is, 0 to 1 (default 0.8): below 1 its pulls miss\n"
         "the planned one by a few percent in length and a few degrees in angle",
         [](AppOptions& o, Given& g) { return number(g, o.autoplaySkill, 0.0f, 1.0f); }},
        {"--autoplay-spend", "",
         "the autoplayer also spends, by touching the buttons on screen: it pays for a\n"
         "continue when it has the gems and now and then uses a stocked power-up from the\n"
         "pause panel; its run lines then also carry continues and gemsSpent",
         [](AppOptions& o, Given&) { return o.autoplaySpend = true; }},
        {"--balance-report", "",
         "with --headless: play N runs (--runs, default 20) at each skill of 0.4, 0.6, 0.8 and\n"
         "1.0 and print, as JSON, the catches, how runs end and the flights lost at each level",
         [](AppOptions& o, Given&) { return o.balanceReport = true; }},
        {"--start-level", "L",
         "with --balance-report: start every run at level index L, 0 to 5 (default 0), so the\n"
         "course ahead is rolled at that level until the climb raises it",
         [](AppOptions& o, Given& g) { return number(g, o.startLevel, 0, 5); }},
        {"--script", "FILE",
         "replay timed touches, keys and pad from FILE (lines: seconds down|move|up x y,\n"
         "as fractions; seconds key down|up KEY; seconds pad down|up BUTTON, pad stick x y,\n"
         "pad add or pad remove; at most 4 KiB a line and 4 MiB in all); not with --autoplay",
         [](AppOptions& o, Given& g) {
             if (g.value.empty()) return g.fail("--script needs a file name");
             o.script = std::string(g.value);
             return true;
         }},
        {"--events", "FILE",
         "record what happens in play to FILE, one JSON object per line: t, frame, event and the event's fields",
         [](AppOptions& o, Given& g) {
             if (g.value.empty()) return g.fail("--events needs a file name");
             o.events = std::string(g.value);
             return true;
         }},
        {"--course-report", "",
         "print, as JSON, how often each outcome of the course tables comes up at each level (N rolls of each "
         "chain: a sample of the tables, not the course a seed plays); with --daily, what that day's course "
         "holds up to --height at each level and where each of its steps stands",
         [](AppOptions& o, Given&) { return o.courseReport = true; }},
        {"--steps", "N", "rolls of each chain per level for --course-report (default 1000)",
         [](AppOptions& o, Given& g) { return number(g, o.steps, 1); }},
        {"--course-dump", "", "generate the course, let it settle and list its objects as JSON",
         [](AppOptions& o, Given&) { return o.courseDump = true; }},
        {"--course-map", "FILE.png", "the same course drawn as one tall picture with a height scale",
         [](AppOptions& o, Given& g) {
             if (g.value.empty()) return g.fail("--course-map needs a file name");
             o.courseMap = std::string(g.value);
             return true;
         }},
        {"--height", "H", "how high --course-dump, --course-map and --course-report --daily go (default 300)",
         [](AppOptions& o, Given& g) {
             // Above 0: a course of no height has nothing in it.
             return number(g, o.courseHeight, 0.01f, 100000.0f);
         }},
        {"--daily", "YYYY-MM-DD",
         "the course of that day (UTC), as the menu's \"Today's course\" plays it on that day:\n"
         "for --course-report, --course-dump and --course-map, or climbed by the first run",
         [](AppOptions& o, Given& g) { return date(g, o.daily); }},
        {"--date", "YYYY-MM-DD",
         "the game's clock reads noon UTC of this date: the day stamp, today's course and the\n"
         "days its panel shows",
         [](AppOptions& o, Given& g) { return date(g, o.date); }},
        {"--dump-sounds", "DIR",
         "write every sound as a 16-bit WAV into DIR (made if missing), with sounds.json\n"
         "listing each one's length, peak, loudness and the steps at its ends",
         [](AppOptions& o, Given& g) {
             if (g.value.empty()) return g.fail("--dump-sounds needs the name of a directory");
             o.dumpSounds = std::string(g.value);
             return true;
         }},
        {"--preview-report", "",
         "print, as JSON, how far the launch arc preview lies from the ball's real flight for pulls\n"
         "of 0.25 to 1 unit, 60 degrees either side of straight down, at 30, 60 and 144 frames/s",
         [](AppOptions& o, Given&) { return o.previewReport = true; }},
        {"--verbose", "", "echo the game's debug log on stderr", [](AppOptions& o, Given&) { return o.verbose = true; }},
        {"--dump-ui", "",
         "after the last of N frames (--frames N), print every shown widget as JSON: name,\n"
         "kind, text, rect (fractions of the screen from its top left), interactive, enabled",
         [](AppOptions& o, Given&) { return o.dumpUi = true; }},
        {"--tour", "DIR",
         "visit every screen by touch at 540x960, 1080x1920, a tall phone and a landscape window;\n"
         "write each one's screenshot and widget map into DIR, with index.html, a gallery of them",
         [](AppOptions& o, Given& g) {
             if (g.value.empty()) return g.fail("--tour needs the name of a directory");
             o.tour = std::string(g.value);
             return true;
         }},
        {"--replay", "FILE",
         "play a recorded run (the data dir's replays/*.lvr) in the window; with --headless\n"
         "check that it still ends with its recorded score (exit 1 if not); with --screenshot\n"
         "draw its frame N (default its last), with --video DIR every frame of it",
         [](AppOptions& o, Given& g) {
             if (g.value.empty()) return g.fail("--replay needs a file name");
             o.replay = std::string(g.value);
             return true;
         }},
        {"--video", "DIR", "with --replay: write the replay's frames into DIR (made if missing) as PNGs, 30 a second",
         [](AppOptions& o, Given& g) {
             if (g.value.empty()) return g.fail("--video needs the name of a directory");
             o.video = std::string(g.value);
             return true;
         }},
        {"--replay-speed", "K", "with --replay in the window: 1, 2 or 4 times as fast (default 1)",
         [](AppOptions& o, Given& g) {
             if (!number(g, o.replaySpeed, 1, 4) || o.replaySpeed == 3) return g.fail("--replay-speed is 1, 2 or 4");
             return true;
         }},
        {"--settings", "FILE",
         "read the settings (store ids, reminder texts and switch, ad ids, simulated ads)\n"
         "from FILE instead of $XDG_CONFIG_HOME/lumivax/settings.json",
         [](AppOptions& o, Given& g) {
             if (g.value.empty()) return g.fail("--settings needs a file name");
             o.settingsFile = std::string(g.value);
             return true;
         }},
        {"--lang", "CODE",
         "speak this language for this start (en, de, es, fr, pt-BR), whatever the player\n"
         "chose in the settings; a window otherwise follows the system's, a headless run English",
         [](AppOptions& o, Given& g) {
             o.language = languageFromCode(g.value);
             if (!o.language) return g.fail("--lang takes one of " + languageCodes() + ", not " + quotedText(g.value));
             return true;
         }},
        {"--ad-network", "MODE",
         "how the simulated ad network behaves for this start: normal, fail (every load\n"
         "fails), never (no answer), slow (answers after 30 s), close_early",
         [](AppOptions& o, Given& g) {
             o.adNetwork = adFaultFromName(g.value);
             if (!o.adNetwork) return g.fail("--ad-network takes one of " + adFaultNames() + ", not " + quotedText(g.value));
             return true;
         }},
    };
    return table;
}

// Names must match in full: "--seed=5" is unknown, since a value is its own argument. "-h" is
// swapped for "--help" before the search and so has no row in the table. Returns null for an
// unknown name.
const OptionSpec* findOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const OptionSpec& spec : optionTable())
        if (spec.name == name) return &spec;
    return nullptr;
}

// Options that each make sense alone but not together.
bool checkCombination(const AppOptions& o, std::string& error) {
    auto fail = [&](std::string message) {
        error = std::move(message);
        return false;
    };
    if (o.balanceReport) {
        if (!o.headless) return fail("--balance-report plays without a window: add --headless");
        if (o.frames >= 0 || !o.script.empty() || !o.screenshot.empty())
            return fail("--balance-report plays whole runs: not with --frames, --script or --screenshot");
    } else if (o.startLevel > 0) {
        return fail("--start-level is where the balance report's runs start: add --balance-report");
    } else if (o.runs > 0) {
        if (!o.headless || !o.autoplay) return fail("--runs plays whole runs with --headless --autoplay: add both");
        if (o.frames >= 0) return fail("--runs and --frames do not combine: each run lasts until it ends");
        if (!o.script.empty()) return fail("--runs and --script do not combine: in --runs the autoplayer plays");
        if (!o.screenshot.empty()) return fail("--runs and --screenshot do not combine");
    }
    if (!o.tour.empty() && (o.autoplay || o.frames >= 0 || !o.script.empty() || !o.screenshot.empty() || o.dumpUi))
        return fail("--tour plays its own visit: not with --autoplay, --frames, --script, --screenshot or --dump-ui");
    if (o.dumpUi && o.frames < 0) return fail("--dump-ui prints the widgets of the last frame: it needs --frames N");
    if (o.dumpUi && o.runs > 0) return fail("--dump-ui and --runs do not combine: give --frames N instead");
    if (o.autoplaySpend && !o.autoplay) return fail("--autoplay-spend is how the autoplayer plays: add --autoplay");
    if (!o.script.empty() && o.autoplay) return fail("--script and --autoplay both move the finger: choose one");
    if (!o.replay.empty() && (o.autoplay || !o.script.empty() || o.runs > 0 || !o.tour.empty() || o.balanceReport))
        return fail("--replay plays the recorded touches: not with --autoplay, --script, --runs, --tour or --balance-report");
    if (o.daily != 0 && !o.replay.empty()) return fail("--daily and --replay do not combine: a replay climbs its own course");
    if (!o.video.empty() && o.replay.empty()) return fail("--video draws a replay's frames: add --replay FILE");
    if (!o.screenshot.empty() && o.frames == 0) return fail("--screenshot draws the last frame run: it needs --frames 1 or more");
    return true;
}

}  // namespace

std::string helpText() {
    constexpr std::size_t column = 25;  // where the descriptions start
    constexpr std::size_t width = 80;   // no line of the text runs past this column
    std::string text =
        "Usage: lumivax [OPTION]...\n"
        "Plays Lumivax in a portrait window (the mouse or a touch screen is the finger).\n"
        "\n"
        "Options:\n";
    for (const OptionSpec& spec : optionTable()) {
        std::string line = "  " + std::string(spec.name);
        if (!spec.valueName.empty()) line += " " + std::string(spec.valueName);
        // A head too long for its column gets a line of its own.
        if (line.size() + 2 > column) {
            text += line + "\n";
            line.clear();
        }
        line.resize(column, ' ');
        // The description is filled word by word into the lines after the column.
        std::size_t at = 0;
        bool first = true;
        while (at < spec.help.size()) {
            const std::size_t start = spec.help.find_first_not_of(" \n", at);
            if (start == std::string_view::npos) break;
            const std::size_t end = std::min(spec.help.find_first_of(" \n", start), spec.help.size());
            const std::string_view word = spec.help.substr(start, end - start);
            if (!first && line.size() + 1 + word.size() > width) {
                text += line + "\n";
                line.assign(column, ' ');
                first = true;
            }
            if (!first) line += ' ';
            line += word;
            first = false;
            at = end;
        }
        text += line + "\n";
    }
    text +=
        "\n"
        "Controls:\n"
        "  mouse or touch         pull the ball back from anywhere off the buttons, and\n"
        "                         let go\n"
        "  arrow keys             pull the ball: the pull grows while a key is held, and\n"
        "                         Shift held moves it a fifth as fast, for fine aim\n"
        "  space                  let go; once a run is over, play again\n"
        "  Tab, Shift-Tab, Enter  walk the screen's buttons with a focus ring, press one\n"
        "                         (the arrow keys walk them too while the run is paused\n"
        "                         or over)\n"
        "  Escape                 back from a panel or the shop, pause a run, close an\n"
        "                         ad; on the menu, quit\n"
        "  gamepad                left stick pulls, A, X or a trigger lets go, Start or a\n"
        "                         shoulder pauses, the d-pad walks the buttons, A\n"
        "                         presses, B goes back (and plays again once a run is\n"
        "                         over)\n"
        "  F11, F3                full screen, the frame-time overlay\n"
        "\n"
        "Exit status:\n"
        "  0  success\n"
        "  1  a failure while running (no window, a file that cannot be written)\n"
        "  2  a usage error or a mistake in the settings file, named on stderr\n";
    return text;
}

std::string versionText() {
    return std::string("lumivax ") + LV_VERSION + "\n";
}

bool parseOptions(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // "--" ends the options. The game takes no other arguments, so anything after it is a mistake too.
        if (word == "--") {
            if (i + 1 < argc) {
                error = "lumivax takes no arguments besides its options, not " + quotedText(argv[i + 1]) + " (see --help)";
                return false;
            }
            break;
        }
        // "--frames=10" is "--frames 10", as in any GNU program.
        const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string_view::npos;
        const std::string_view name = word.substr(0, equals);
        const OptionSpec* spec = findOption(name);
        if (!spec) {
            error = "unknown option " + quotedText(name) + " (see --help)";
            return false;
        }
        Given given{name, {}, error};
        if (spec->valueName.empty()) {
            if (equals != std::string_view::npos) {
                error = "option " + std::string(name) + " takes no value, not " + quotedText(word.substr(equals + 1));
                return false;
            }
        } else if (equals != std::string_view::npos) {
            given.value = word.substr(equals + 1);
        } else {
            if (i + 1 >= argc) {
                error = "option " + std::string(name) + " needs a value (" + std::string(spec->valueName) + ")";
                return false;
            }
            given.value = argv[++i];
        }
        if (!spec->apply(out, given)) return false;
    }
    if (!checkCombination(out, error)) return false;
    if (!out.screenshot.empty() && out.frames < 0 && out.replay.empty()) out.frames = 1;
    return true;
}

}  // namespace lv

// Parsing the command line.
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace lv {

namespace {
template <class T>
bool parseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            double v = std::stod(std::string(text), &used);
            if (used != text.size()) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}
}  // namespace

std::string helpText() {
    return "Usage: lumivax [options]\n"
           "Plays Lumivax in a portrait window (the mouse or a touch screen is the finger).\n"
           "\n"
           "  --help                 show this text\n"
           "  --headless             run without a window or sound device\n"
           "  --frames N             run N frames (headless), or quit after N frames (window)\n"
           "  --seed S               seed of the random generator (a seeded headless run replays exactly)\n"
           "  --fps F                headless frame rate, fixed frame time 1/F (default 60)\n"
           "  --data-dir DIR         where progress is saved (default $XDG_DATA_HOME/lumivax)\n"
           "  --screenshot FILE.png  render the last frame to a PNG without a display (with --frames)\n"
           "  --fps-overlay          show the frame time (F3 toggles it in the window)\n"
           "  --fullscreen           start in full screen (F11 toggles it)\n"
           "  --size WxH             window size in pixels (default 540x960)\n"
           "  --autoplay             the game plays itself, through touches as a finger would\n"
           "  --runs N               with --headless --autoplay: play N whole runs and print one JSON line each\n"
           "  --script FILE          replay timed touches from FILE (lines: seconds down|move|up x y, as fractions)\n"
           "  --course-report        print, as JSON, what the course generator rolls at each level\n"
           "  --steps N              course steps per level for --course-report (default 1000)\n"
           "  --course-dump          generate the course, let it settle and list its objects as JSON\n"
           "  --course-map FILE.png  the same course drawn as one tall picture with a height scale\n"
           "  --height H             how high --course-dump and --course-map go (default 300)\n"
           "  --verbose              echo the game's debug log on stderr\n";
}

bool parseOptions(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = "option " + std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        auto number = [&](auto& target) {
            std::string_view v;
            if (!value(v)) return false;
            if (!parseNumber(v, target)) {
                error = "option " + std::string(a) + " takes a number, not '" + std::string(v) + "'";
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--headless")
            out.headless = true;
        else if (a == "--frames") {
            if (!number(out.frames)) return false;
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!number(s)) return false;
            out.seed = s;
        } else if (a == "--fps") {
            if (!number(out.fps)) return false;
            if (!(out.fps >= 1.0f && out.fps <= 1000.0f)) {
                error = "--fps must lie between 1 and 1000";
                return false;
            }
        } else if (a == "--data-dir") {
            std::string_view v;
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (a == "--screenshot") {
            std::string_view v;
            if (!value(v)) return false;
            out.screenshot = v;
        } else if (a == "--fps-overlay")
            out.fpsOverlay = true;
        else if (a == "--fullscreen")
            out.fullscreen = true;
        else if (a == "--size") {
            std::string_view v;
            if (!value(v)) return false;
            auto x = v.find('x');
            if (x == std::string_view::npos || !parseNumber(v.substr(0, x), out.width) ||
                !parseNumber(v.substr(x + 1), out.height) || out.width < 90 || out.height < 160) {
                error = "--size takes WIDTHxHEIGHT, at least 90x160";
                return false;
            }
        } else if (a == "--autoplay")
            out.autoplay = true;
        else if (a == "--runs") {
            if (!number(out.runs)) return false;
        } else if (a == "--script") {
            std::string_view v;
            if (!value(v)) return false;
            out.script = v;
        } else if (a == "--course-report")
            out.courseReport = true;
        else if (a == "--course-dump")
            out.courseDump = true;
        else if (a == "--course-map") {
            std::string_view v;
            if (!value(v)) return false;
            out.courseMap = v;
        } else if (a == "--height") {
            if (!number(out.courseHeight)) return false;
            if (!(out.courseHeight > 0.0f && out.courseHeight <= 100000.0f)) {
                error = "--height must lie above 0 and at most 100000";
                return false;
            }
        } else if (a == "--steps") {
            if (!number(out.steps)) return false;
        } else if (a == "--verbose")
            out.verbose = true;
        else {
            error = "unknown option '" + std::string(a) + "' (see --help)";
            return false;
        }
    }
    if (out.frames < -1) {
        error = "--frames must be 0 or more";
        return false;
    }
    if (out.runs < 0) {
        error = "--runs must be 0 or more";
        return false;
    }
    if (out.steps < 1) {
        error = "--steps must be 1 or more";
        return false;
    }
    if (!out.screenshot.empty() && out.frames < 0) out.frames = 1;
    return true;
}

}  // namespace lv

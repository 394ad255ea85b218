// Scripted touches: a text file of timed finger moves, replayed frame by frame.
#include "app/ScriptedInput.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "app/QuotedText.h"
#include "platform/Scene.h"

namespace lv {

namespace {

// Parses a text script in full into a time-ordered list of events, then replays that list against
// the elapsed time of the run. loadScript reads the file into memory, splits it into lines and
// words, and passes key and pad lines to parseControl; the first mistake gives up the whole script
// with a message. The finished list moves into a ScriptedInput, whose next hands over whatever has
// come due since the call before.
enum class Verb { Down, Move, Up, Control };

struct ScriptEvent {
    double time;
    Verb verb;
    Vec2 fraction;           // of the screen: 0,0 top-left, 1,1 bottom-right
    ControlEvent control{};  // a key or pad event (Verb::Control)
};

// Plays the list once: next_ only moves forward, and the loop in next stops at the first event not
// yet due, so it relies on loadScript refusing times that go backwards.
class ScriptedInput final : public InputSource {
public:
    explicit ScriptedInput(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    FrameInput next(Scene& scene, double elapsed) override {
        const Vec2 screen = scene.input().screenSize();
        std::vector<ControlEvent> controls;
        // The small allowance covers rounding in a summed clock: ten steps of 0.1 come to
        // 0.9999999999999999, which would otherwise hold an event at 1.0 back for another frame.
        while (next_ < events_.size() && events_[next_].time <= elapsed + 1e-9) {
            const ScriptEvent& e = events_[next_++];
            // The screen size is read anew on each call, so one script fits any size: 0.5, 0.25 on
            // a 400 by 800 screen becomes 200, 200.
            const Vec2 px{e.fraction.x * screen.x, e.fraction.y * screen.y};
            switch (e.verb) {
                case Verb::Control:
                    controls.push_back(e.control);
                    break;
                case Verb::Down:
                    finger_.down(px);
                    break;
                case Verb::Move:
                    finger_.move(px);
                    break;
                case Verb::Up:
                    // Brings the finger to the point on the "up" line first, so the release takes
                    // place there and not where the last move left it.
                    finger_.move(px);
                    finger_.up();
                    break;
            }
        }
        // Asked for once per call, after all the due events and also when none were due. The key
        // and pad events are gathered afresh each time, so each reaches one frame only.
        FrameInput frame = finger_.next();
        frame.controls = std::move(controls);
        return frame;
    }
    // True as soon as the last event has been handed over, even if that leaves a finger or a key
    // down.
    bool finished() const override { return next_ >= events_.size(); }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    InputRecorder finger_;
};

// A number written out in full: no trailing text, nothing infinite or not-a-number.
bool parseNumber(const std::string& word, double& out) {
    // Needed because strtod reads nothing from an empty word and leaves end at its start, which is
    // also its end: the test below would pass it as 0.
    if (word.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old error would
    // spoil a good number.
    errno = 0;
    out = std::strtod(word.c_str(), &end);
    // "1.5s" fails on the leftover text and "1e999" on errno; "inf" and "nan" pass both and are
    // stopped by isfinite.
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

// A number as short as it can be written and still read back: never the whole of a long run of digits.
std::string numberText(double v) {
    char buf[32];
    // to_chars writes no closing zero, so the text ends at the returned pointer. The shortest form
    // of a double takes at most 24 characters, which fits.
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The whole file, read with every error reported: a directory or a failing device is not an empty script, and
// an endless one (/dev/zero, a pipe that never stops) stops at the size limit.
bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, got);
        // Tested after every block, so memory use passes the limit by one block at most; a file of
        // exactly the limit is accepted.
        if (text.size() > kMaxScriptBytes) {
            error = "the script " + path + " is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
            ok = false;
            break;
        }
        // A short read means either the end of the file or an error, and only ferror tells them
        // apart.
        if (got < sizeof buffer) {
            if (std::ferror(file)) {
                error = "cannot read the script " + path + ": " + std::strerror(errno);
                ok = false;
            }
            break;
        }
    }
    std::fclose(file);
    return ok;
}

// "key down|up NAME", "pad down|up NAME", "pad stick X Y" (each -1 to 1, y downward), "pad add", "pad remove".
bool parseControl(const std::vector<std::string>& w, ControlEvent& out, std::string& problem) {
    // The caller has made sure that w[1] exists and is "key" or "pad".
    const bool key = w[1] == "key";
    const std::string keys = "left, right, up, down, space, enter, tab, escape or shift";
    const std::string buttons =
        "a, b, x, y, back, start, leftshoulder, rightshoulder, lefttrigger, righttrigger, dpup, dpdown, "
        "dpleft or dpright";
    if (!key && w.size() == 3 && (w[2] == "add" || w[2] == "remove")) {
        out = w[2] == "add" ? ControlEvent::padAdded() : ControlEvent::padRemoved();
        return true;
    }
    // Taken on the word "stick" alone, so that a wrong number of values gets its own message and
    // not the general usage.
    if (!key && w.size() >= 3 && w[2] == "stick") {
        double x = 0.0, y = 0.0;
        if (w.size() != 5) return problem = "\"pad stick\" needs an x and a y, each -1 to 1", false;
        if (!parseNumber(w[3], x) || x < -1.0 || x > 1.0)
            return problem = "bad stick x " + quotedText(w[3]) + " (-1 to 1)", false;
        if (!parseNumber(w[4], y) || y < -1.0 || y > 1.0)
            return problem = "bad stick y " + quotedText(w[4]) + " (-1 to 1)", false;
        out = ControlEvent::padStick({static_cast<float>(x), static_cast<float>(y)});
        return true;
    }
    const std::string usage = key ? "\"key\" needs down or up and a key: " + keys
                                  : "\"pad\" needs down or up and a button (" + buttons + "), stick X Y, add or remove";
    // Past this test w[3] exists, which both name lookups below depend on.
    if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return problem = usage, false;
    const bool down = w[2] == "down";
    if (key) {
        const std::optional<Key> k = keyNamed(w[3]);
        if (!k) return problem = "unknown key " + quotedText(w[3]) + " (" + keys + ")", false;
        out = down ? ControlEvent::keyDown(*k) : ControlEvent::keyUp(*k);
    } else {
        const std::optional<PadButton> b = padButtonNamed(w[3]);
        if (!b) return problem = "unknown pad button " + quotedText(w[3]) + " (" + buttons + ")", false;
        out = down ? ControlEvent::padDown(*b) : ControlEvent::padUp(*b);
    }
    return true;
}

}  // namespace

std::unique_ptr<InputSource> loadScript(const std::string& path, std::string& error) {
    std::string text;
    if (!readScriptFile(path, text, error)) return nullptr;
    std::vector<ScriptEvent> events;
    int lineNo = 0;
    double lastTime = 0.0;
    // Captures by reference, so the message carries the line number at the time of the call. The
    // nullptr it returns converts to the empty result of loadScript.
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(lineNo) + ": " + what;
        return nullptr;
    };
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a line break ends at the text's size; start then passes the size and
        // the loop stops. For "a\nb" the ends are 1 and 3.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Measured before the comment is cut off, so an overlong comment is refused too.
        if (line.size() > kMaxScriptLineBytes)
            return fail("the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes: " + quotedText(line));
        if (line.find('\0') != std::string::npos) return fail("the line holds a zero byte; a script is text");
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Blank and comment-only lines are skipped but already counted, which keeps the line
        // numbers in messages true to the file.
        if (w.empty()) continue;

        ScriptEvent e{};
        if (!parseNumber(w[0], e.time)) return fail("bad time " + quotedText(w[0]));
        if (e.time < 0.0) return fail("the time " + numberText(e.time) + " is negative");
        // Equal times are allowed, and such events are replayed in the order of their lines.
        if (!events.empty() && e.time < lastTime)
            return fail("the time " + numberText(e.time) + " goes back before the line above");
        if (w.size() < 2) return fail("a time needs a verb after it: down, move, up, key or pad");
        if (w[1] == "key" || w[1] == "pad") {
            std::string problem;
            if (!parseControl(w, e.control, problem)) return fail(problem);
            e.verb = Verb::Control;
            lastTime = e.time;
            events.push_back(e);
            continue;
        }
        if (w[1] == "down")
            e.verb = Verb::Down;
        else if (w[1] == "move")
            e.verb = Verb::Move;
        else if (w[1] == "up")
            e.verb = Verb::Up;
        else
            return fail("unknown verb " + quotedText(w[1]) + " (down, move, up, key, pad)");
        if (w.size() != 4) return fail("\"" + w[1] + "\" needs an x and a y, as fractions of the screen");
        double x = 0.0, y = 0.0;
        if (!parseNumber(w[2], x)) return fail("bad x " + quotedText(w[2]));
        if (!parseNumber(w[3], y)) return fail("bad y " + quotedText(w[3]));
        // The range is checked on the double, before the narrowing to float; both edges, 0 and 1,
        // are allowed.
        if (x < 0.0 || x > 1.0) return fail("x " + numberText(x) + " is outside the screen (0 to 1)");
        if (y < 0.0 || y > 1.0) return fail("y " + numberText(y) + " is outside the screen (0 to 1)");
        e.fraction = {static_cast<float>(x), static_cast<float>(y)};
        lastTime = e.time;
        events.push_back(e);
    }
    // A script without events is not a mistake: it gives a source that is finished from the start,
    // not null.
    return std::make_unique<ScriptedInput>(std::move(events));
}

}  // namespace lv

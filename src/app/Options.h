// The command line of the lumivax program.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Language.h"
#include "platform/Settings.h"

namespace lv {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = -1;  // headless: frames to run; window: quit after this many (-1: not given)
    std::optional<std::uint64_t> seed;
    float fps = 60.0f;
    std::string dataDir;
    std::string screenshot;
    bool fpsOverlay = false;
    bool fullscreen = false;
    bool autoplay = false;
    int runs = 0;  // 0: not given
    float autoplaySkill = 0.8f;
    bool autoplaySpend = false;  // the autoplayer also pays for continues and spends stocked power-ups
    bool balanceReport = false;
    int startLevel = 0;  // --start-level: the level index the balance report's runs start at
    std::string script;
    std::string events;  // the flight record: one JSON object per line of what happens in play
    bool courseReport = false;
    int steps = 1000;
    bool courseDump = false;
    bool previewReport = false;
    std::string courseMap;        // --course-map: where the picture goes
    float courseHeight = 300.0f;  // --height of --course-dump and --course-map
    std::string dumpSounds;       // --dump-sounds: the directory the clips go to
    std::string tour;             // --tour: the directory the gallery of every screen goes to
    std::string replay;           // --replay: the recorded run to play, check or draw
    std::string video;            // --video: the directory a replay's frames go to as PNGs
    int replaySpeed = 1;          // --replay-speed: 1, 2 or 4 times as fast in the window
    int width = 540;
    int height = 960;
    bool verbose = false;
    bool dumpUi = false;
    std::string settingsFile;          // empty: the default settings file, if there is one
    std::optional<AdFault> adNetwork;  // overrides the settings' simulated ad fault for this start
    std::optional<Language> language;  // --lang: spoken this start whatever the player chose or the system says
    int date = 0;   // --date: the game's clock reads noon UTC of this day (days from 2001-01-01); 0: the real clock
    int daily = 0;  // --daily: that day's course, for the course tools or the first run; 0: none
};

// Fills `out` from the arguments; on a mistake (a bad value, options that do not combine, a --data-dir the game
// cannot create files in) returns false with a message naming it. Options are all listed in one table in
// Options.cpp, which --help is written from: a new option is one entry there and a field here.
bool parseOptions(int argc, const char* const* argv, AppOptions& out, std::string& error);
std::string helpText();
// "lumivax" and the version it was built as, one line.
std::string versionText();

}  // namespace lv

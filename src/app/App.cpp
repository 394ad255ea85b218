// Running the game: in a window, or headless for a number of frames (with a screenshot at the end).
#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Autoplay.h"
#include "app/CourseReport.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/ScriptedInput.h"
#include "platform/DataDir.h"

namespace lv {

namespace {

std::uint64_t seedFor(const AppOptions& o) {
    if (o.seed) return *o.seed;
    if (o.headless) return 1;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

SessionConfig sessionConfig(const AppOptions& o) {
    SessionConfig c;
    c.dataDir = o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    c.seed = seedFor(o);
    c.verbose = o.verbose;
    return c;
}

int runHeadless(const AppOptions& o) {
    GameSession session(sessionConfig(o));
    std::unique_ptr<InputSource> source;
    if (!o.script.empty()) {
        std::string error;
        source = loadScript(o.script, error);
        if (!source) {
            std::fprintf(stderr, "lumivax: %s\n", error.c_str());
            return 2;
        }
    } else if (o.autoplay) {
        source = makeAutoplayer();
    }
    const float dt = 1.0f / o.fps;
    const int frames = o.frames < 0 ? 600 : o.frames;
    double elapsed = 0.0;
    for (int i = 0; i < frames; ++i) {
        FrameInput input = source ? source->next(session.scene(), elapsed) : FrameInput{};
        session.frame(input, dt);
        elapsed += dt;
    }
    return 0;
}

}  // namespace

int runApp(int argc, char** argv) {
    AppOptions o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "lumivax: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (o.courseReport) return runCourseReport(o);
    if (o.headless && o.autoplay && o.runs > 0) return runHeadlessAutoplay(o);
    if (o.headless) return runHeadless(o);
    std::fprintf(stderr, "lumivax: the window is not available in this build yet; use --headless\n");
    return 2;
}

}  // namespace lv

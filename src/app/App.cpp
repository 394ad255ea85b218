// Running the game: in a window, or headless for a number of frames (with a screenshot at the end).
#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "app/Autoplay.h"
#include "app/BalanceReport.h"
#include "app/CourseDump.h"
#include "app/CourseReport.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/OutputPaths.h"
#include "app/PreviewReport.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayWatch.h"
#include "app/ScriptedInput.h"
#include "app/SoundDump.h"
#include "app/Tour.h"
#include "app/UiDump.h"
#include "platform/DataDir.h"
#include "platform/Language.h"
#include "platform/sdl/AudioOutput.h"
#include "platform/sdl/DesktopPhone.h"
#include "platform/sdl/MainLoop.h"
#include "platform/sdl/SystemLocales.h"
#include "platform/sdl/Window.h"
#include "screens/MenuScript.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/PageActions.h"
#endif

namespace lv {

namespace {

std::uint64_t seedFor(const AppOptions& o) {
    if (o.seed) return *o.seed;
    if (o.headless) return 1;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// What a window speaks when the player has chosen nothing: --lang, else the system's.
Language languageOfWindow(const AppOptions& o) {
    return o.language.value_or(languageOfLocales(sdl::systemLocales()));
}

SessionConfig sessionConfig(const AppOptions& o) {
    SessionConfig c;
    c.dataDir = o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    c.seed = seedFor(o);
    c.verbose = o.verbose;
    c.eventsFile = o.events;
    c.screenWidth = o.width;
    c.screenHeight = o.height;
    c.language = o.language;
    c.dailyDay = o.daily;
    c.clockDay = o.date;
    // A headless run speaks English unless told otherwise, so its pictures and reports do not depend on the
    // machine it runs on.
    if (!o.headless) c.systemLanguage = languageOfLocales(sdl::systemLocales());
    return c;
}

// A flight record asked for and not possible is a mistake to fix before playing, not something to find after.
bool eventsFileFailed(const GameSession& session) {
    if (session.eventsError().empty()) return false;
    std::fprintf(stderr, "lumivax: %s\n", session.eventsError().c_str());
    return true;
}

// The settings this start plays with, or a message saying what is wrong with the file.
bool launchSettings(const AppOptions& o, Settings& out) {
    SettingsLoad load = loadLaunchSettings(o.settingsFile);
    if (!load.ok()) {
        std::fprintf(stderr, "lumivax: settings: %s\n", load.error.c_str());
        return false;
    }
    out = std::move(load.settings);
    if (o.adNetwork) out.simulatedAds.fault = *o.adNetwork;
    return true;
}

std::unique_ptr<InputSource> inputSourceFor(const AppOptions& o, bool& failed) {
    failed = false;
    if (!o.script.empty()) {
        std::string error;
        auto source = loadScript(o.script, error);
        if (!source) {
            std::fprintf(stderr, "lumivax: %s\n", error.c_str());
            failed = true;
        }
        return source;
    }
#ifndef __EMSCRIPTEN__
    if (o.autoplay) return makeAutoplayer(o.autoplaySkill, seedFor(o), o.autoplaySpend);
#endif
    return nullptr;
}

#ifdef __EMSCRIPTEN__
// The page plays the game in its canvas and carries nothing else: the desktop program's reports, tours, sound
// dumps, pictures and headless runs (with the autoplayer and the PNG writer they bring) stay out of its download.
// The option of one of them, or nullptr.
const char* desktopOnlyOption(const AppOptions& o) {
    if (o.courseReport) return "--course-report";
    if (o.courseDump) return "--course-dump";
    if (!o.courseMap.empty()) return "--course-map";
    if (o.previewReport) return "--preview-report";
    if (o.balanceReport) return "--balance-report";
    if (!o.dumpSounds.empty()) return "--dump-sounds";
    if (!o.tour.empty()) return "--tour";
    if (o.headless) return "--headless";
    if (!o.screenshot.empty()) return "--screenshot";
    if (!o.video.empty()) return "--video";
    if (o.autoplay) return "--autoplay";
    return nullptr;
}
#else

int runHeadless(const AppOptions& o, const Settings& settings) {
    bool failed = false;
    std::unique_ptr<InputSource> source = inputSourceFor(o, failed);
    if (failed) return 2;
    GameSession session(sessionConfig(o), settings);
    if (eventsFileFailed(session)) return 1;
    Scene& scene = session.scene();
    session.layOut(o.width, o.height);
    const float dt = 1.0f / o.fps;
    const int frames = o.frames < 0 ? 600 : o.frames;
    double elapsed = 0.0;
    ReplayWatch watch;
    for (int i = 0; i < frames; ++i) {
        // Laid out as a window of this size would be: the view, and the banner below it once one shows.
        session.layOut(o.width, o.height);
        FrameInput input = source ? source->next(scene, elapsed) : FrameInput{};
        // While the best climb is watched, the game waits behind it; the frames go to the replay.
        watch.poll(session, settings);
        if (Scene* shown = watch.beginFrame(input, dt)) {
            if (i == frames - 1 && !o.screenshot.empty() &&
                !sdl::saveWindowScreenshot(*shown, shown->interpolationAlpha(), o.width, o.height, o.screenshot, nullptr)) {
                std::fprintf(stderr, "lumivax: cannot write the screenshot %s\n", o.screenshot.c_str());
                return 1;
            }
            watch.endFrame();
            elapsed += dt;
            continue;
        }
        input = watch.forTheGame(input);
        session.phone().takeInput(input, scene.input().screenSize());
        session.beginFrame(input, dt);
        // The screenshot is the picture of the last frame, as the window would show it.
        if (i == frames - 1 && !o.screenshot.empty()) {
            std::string error;
            if (!sdl::saveWindowScreenshot(scene, scene.interpolationAlpha(), o.width, o.height, o.screenshot, &error)) {
                std::fprintf(stderr, "lumivax: cannot write the screenshot %s: %s\n", o.screenshot.c_str(), error.c_str());
                return 1;
            }
        }
        session.endFrame();
        elapsed += dt;
    }
    if (o.dumpUi) std::puts(dumpUi(scene).dump().c_str());
    return 0;
}

// Where a replay's pictures go: one every 1/30 s of the run's time, whatever frame rate it was played at.
constexpr double kVideoFrameSeconds = 1.0 / 30.0;

int runReplayHeadless(const AppOptions& o, const Settings& settings, const Replay& replay) {
    if (o.screenshot.empty() && o.video.empty()) {
        const ReplayCheck check = checkReplay(replay, settings, o.events);
        std::printf("%s\n", check.message.c_str());
        return check.same ? 0 : 1;
    }
    const std::size_t last = replay.frames.size();
    const std::size_t shotFrame = o.frames > 0 ? static_cast<std::size_t>(o.frames) : last;
    if (shotFrame > last) {
        std::fprintf(stderr, "lumivax: --frames %d: the replay has %zu frames\n", o.frames, last);
        return 2;
    }
    if (!o.video.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.video, ec);
        if (ec) {
            std::fprintf(stderr, "lumivax: cannot make the directory %s: %s\n", o.video.c_str(), ec.message().c_str());
            return 1;
        }
    }
    ReplayPlayer player(replay, settings, o.events);
    Scene& scene = player.session().scene();
    double played = 0.0;
    double nextPicture = 0.0;
    int pictures = 0;
    std::string error;
    while (!player.finished()) {
        const float dt = replay.frames[player.played()].dt;
        player.beginFrame();
        played += dt;
        if (!o.video.empty() && played + 1e-9 >= nextPicture) {
            nextPicture += kVideoFrameSeconds;
            char name[32];
            std::snprintf(name, sizeof name, "frame-%05d.png", ++pictures);
            const std::string path = (std::filesystem::path(o.video) / name).string();
            if (!sdl::saveWindowScreenshot(scene, scene.interpolationAlpha(), o.width, o.height, path, &error)) {
                std::fprintf(stderr, "lumivax: cannot write %s: %s\n", path.c_str(), error.c_str());
                return 1;
            }
        }
        if (!o.screenshot.empty() && player.played() + 1 == shotFrame &&
            !sdl::saveWindowScreenshot(scene, scene.interpolationAlpha(), o.width, o.height, o.screenshot, &error)) {
            std::fprintf(stderr, "lumivax: cannot write the screenshot %s: %s\n", o.screenshot.c_str(), error.c_str());
            return 1;
        }
        player.endFrame();
        if (o.video.empty() && player.played() >= shotFrame) break;
    }
    if (!player.finished()) return 0;
    std::printf("%s\n", player.verdict().c_str());
    return player.endedAsRecorded() ? 0 : 1;
}
#endif

// Everything one windowed game holds, kept together on the heap: in the browser the frames run after main has
// returned, so nothing a frame uses may live on main's stack.
struct WindowPlay {
    AppOptions options;
    std::unique_ptr<InputSource> source;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<sdl::AudioOutput> audio;
    double last = 0.0;
    double begun = 0.0;
    int frame = 0;
    bool hidden = false;
    ReplayWatch watch;
    bool onlyReplay = false;  // --replay: the window shows the replay and closes after it
    bool quitAsked = false;
    bool audioOpened = false;
    std::optional<Language> languageTold;  // the page's: the language its own texts speak

    // Without a sound device the device layer says so once and the game plays silently.
    void openAudio() {
        audioOpened = true;
        std::string error;
        audio = sdl::AudioOutput::open(session->mixer(), &error);
        session->setDeviceDriven(audio != nullptr);
        if (!audio) return;
        // A replay watched is heard: the device plays its sounds, and the game's own again once it is over. The
        // game's sound switch holds for both: a game switched silent shows its replays silent too.
        watch.setHearing([this](Mixer* replay) {
            Mixer& game = session->mixer();
            const bool heard = replay && !game.paused();
            audio->pull(heard ? *replay : game);
            return heard;
        });
    }

    // One frame; false when the game is over.
    bool step() {
        FrameInput input;
        if ((options.frames >= 0 && frame >= options.frames) || quitAsked || !window->pump(input)) {
            if (options.dumpUi) std::puts(dumpUi(session->scene()).dump().c_str());
            return false;
        }
#ifdef __EMSCRIPTEN__
        // A browser holds a page's sound until the player first touches it, clicks or presses a key: the audio
        // is opened then (the page's lvWakeSound starts it in that gesture), and the page's start is the shorter.
        if (!audioOpened && (input.pointer.pressedThisFrame || !input.touches.empty() || !input.controls.empty())) {
            openAudio();
            if (audio) audio->setPaused(hidden);
        }
#endif
        // A hidden window steps nothing, draws nothing and is silent; the game goes on where it was when it comes back.
        if (hidden != !window->shown()) {
            hidden = !window->shown();
            if (audio) audio->setPaused(hidden);
        }
        if (hidden) {
            window->waitForNextFrame();
            last = window->seconds();
            return true;
        }
        ++frame;
        Scene& scene = session->scene();
        const Vec2 drawable = window->drawableSize();
        const sdl::FrameLayout layout =
            session->layOut(static_cast<int>(drawable.x), static_cast<int>(drawable.y), window->safeArea());
        window->setBanner(layout.hasBanner(), static_cast<float>(layout.view.w) / static_cast<float>(std::max(1, layout.view.h)),
                          sdl::belowBanner(layout, static_cast<int>(drawable.y)));
        const double now = window->seconds();
        // A long stall (a dragged window, a breakpoint) counts as one tenth of a second, not a leap.
        const float dt = static_cast<float>(std::min(0.1, std::max(0.0, now - last)));
        last = now;
        if (onlyReplay || watch.watching()) {
            if (Scene* shown = watch.beginFrame(input, dt)) {
                window->draw(*shown, shown->interpolationAlpha());
                watch.endFrame();
                window->waitForNextFrame();
                return true;
            }
            // The watch is over: back to the menu, or out when the replay was all this window was for.
            if (onlyReplay) return false;
        }
        input = watch.forTheGame(input);
        if (source) input = source->next(scene, now - begun);
        session->phone().takeInput(input, window->viewSize());
        session->beginFrame(input, dt);
        // Escape with nothing to go back from, on the menu, quits as closing the window does.
        if (scene.ui().backUnanswered() && sdl::Window::quitAllowed())
            if (const MenuScript* menu = scene.find<MenuScript>(); menu && menu->takesTouches()) quitAsked = true;
        window->draw(scene, scene.interpolationAlpha());
        session->endFrame();
#ifdef __EMSCRIPTEN__
        if (languageTold != scene.language()) {
            languageTold = scene.language();
            web::speakLanguage(std::string(languageDef(scene.language()).code));
        }
#endif
        watch.poll(*session, session->phone().settings());
        // After the last frame asked for, the game ends at once.
        if (options.frames < 0 || frame < options.frames) window->waitForNextFrame();
        return true;
    }
};

int runWindow(const AppOptions& o, const Settings& settings, std::shared_ptr<const Replay> replay = nullptr) {
    auto play = std::make_shared<WindowPlay>();
    play->options = o;
    play->onlyReplay = replay != nullptr;
    bool failed = false;
    play->source = inputSourceFor(o, failed);
    if (failed) return 2;
    SessionConfig config = sessionConfig(o);
    // A window that only shows a replay leaves the player's progress alone.
    config.inMemoryStore = play->onlyReplay;
    const std::uint64_t adSeed = config.seed ^ 0xAD5EEDull;
    // The game (its store, its scene, the fonts' look-up) is built while the window opens: opening it is mostly the
    // system's and the GL driver's work, and the first frame needs both. A page has one thread: one after the other.
    auto build = [&play, &config, &settings, adSeed] {
        play->session = std::make_unique<GameSession>(config, settings, [&config, adSeed](const Settings& s, Services& services) {
            return sdl::desktopPhoneServices(s, services, config.dataDir, adSeed);
        });
        sdl::Window::lookUpAhead();
    };
#ifdef __EMSCRIPTEN__
    build();
    auto built = [] {};
#else
    std::thread builder(build);
    auto built = [&builder] {
        if (builder.joinable()) builder.join();
    };
#endif
    sdl::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.fpsOverlay = o.fpsOverlay;
    std::string error;
    play->window = sdl::Window::open(wo, &error);
    built();
    if (eventsFileFailed(*play->session)) return 1;
    if (!play->window) {
        std::fprintf(
            stderr,
            "lumivax: cannot open a window: %s; --headless plays without one (with --frames N or --screenshot FILE.png)\n",
            error.c_str());
        return 1;
    }
#ifndef __EMSCRIPTEN__
    play->openAudio();
#endif
    if (replay) play->watch.start(std::move(replay), settings, o.replaySpeed, play->session->scene().language());

    play->last = play->window->seconds();
    play->begun = play->last;
    sdl::runFrames([play] { return play->step(); });
    return 0;
}

}  // namespace

int runApp(int argc, char** argv) {
    AppOptions o;
    std::string error;
    if (!parseOptions(argc, argv, o, error) || !outputsClearOfDataDir(o, error)) {
        std::fprintf(stderr, "lumivax: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The one report the page makes: a day's course, which the browser test compares with the desktop's.
    if (o.courseReport && o.daily != 0 && !o.courseDump && o.courseMap.empty()) return runDailyCourseReport(o);
    if (const char* option = desktopOnlyOption(o)) {
        std::fprintf(stderr, "lumivax: %s is the desktop program's; the page only plays\n", option);
        return 2;
    }
#else
    if (o.courseReport) return runCourseReport(o);
    if (o.courseDump || !o.courseMap.empty()) {
        // Both of the same course when both are asked for: the map first, so a map that cannot be written stops the
        // program before the dump is printed.
        if (!o.courseMap.empty())
            if (const int status = runCourseMap(o); status != 0) return status;
        return o.courseDump ? runCourseDump(o) : 0;
    }
    if (o.previewReport) return runPreviewReport();
    if (o.balanceReport) return runBalanceReport(o);
    if (!o.dumpSounds.empty()) return runSoundDump(o);
#endif
    // A mistake in the settings file stops the start before anything plays.
    Settings settings;
    if (!launchSettings(o, settings)) return 2;
#ifndef __EMSCRIPTEN__
    if (!o.tour.empty()) return runTour(o.tour, settings, o.language);
#endif
    if (!o.replay.empty()) {
        // A damaged or foreign file is refused before anything plays, as a script that cannot be read is.
        auto replay = std::make_shared<Replay>();
        if (!readReplayFile(o.replay, *replay, error)) {
            std::fprintf(stderr, "lumivax: %s\n", error.c_str());
            return 2;
        }
#ifndef __EMSCRIPTEN__
        if (o.headless || !o.screenshot.empty() || !o.video.empty()) return runReplayHeadless(o, settings, *replay);
#endif
        // A replay that no longer plays the same says so instead of showing a different run.
        if (const ReplayCheck check = checkReplay(*replay, settings, {}, languageOfWindow(o)); !check.same) {
            std::fprintf(stderr, "lumivax: %s\n", check.message.c_str());
            return 1;
        }
        return runWindow(o, settings, replay);
    }
#ifndef __EMSCRIPTEN__
    if (o.headless && o.autoplay && o.runs > 0) return runHeadlessAutoplay(o, settings);
    if (o.headless || !o.screenshot.empty()) return runHeadless(o, settings);
#endif
    return runWindow(o, settings);
}

}  // namespace lv

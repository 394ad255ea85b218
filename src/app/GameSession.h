// One launch of the game: the services that outlive scene reloads and the scene itself.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ControlFinger.h"
#include "app/ReplayAdNetwork.h"
#include "app/ReplayRecorder.h"
#include "platform/Audio.h"
#include "platform/Mixer.h"
#include "platform/PhoneServices.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/sdl/ViewFit.h"
#include "shared/RunState.h"

namespace lv {

struct SessionConfig {
    std::filesystem::path dataDir{};  // empty: the store lives in memory
    bool inMemoryStore = false;
    std::uint64_t seed = 1;
    bool verbose = false;
    std::filesystem::path eventsFile{};  // the flight record (--events); empty: nothing is recorded
    // Plays this recorded run instead of a fresh game: the store (in memory), the generators, the clock and the
    // ad network's answers are the run's. The replay must outlive the session.
    const Replay* replay = nullptr;
    // The first run climbs this day's course (days from 2001-01-01 UTC); 0: a course of chance.
    int dailyDay = 0;
    // The game's clock reads noon UTC of this day (days from 2001-01-01); 0: the real clock.
    int clockDay = 0;
    // The window the game opens in (pixels or points: only its shape counts): the first run's view takes it.
    int screenWidth = 540, screenHeight = 960;
    // Spoken whatever the player chose (--lang); otherwise the player's choice, else `systemLanguage`.
    std::optional<Language> language{};
    Language systemLanguage = Language::English;
};

// Builds the phone-only services from the settings and plugs them into the Services.
using PhoneFactory = std::function<std::unique_ptr<PhoneServices>(const Settings&, Services&)>;

class GameSession {
public:
    // Without a phone factory the phone-only services are the recording ones, and the simulated ad network
    // runs on the frames' time summed, so a seeded headless run replays exactly.
    explicit GameSession(const SessionConfig& config, const Settings& settings = {}, const PhoneFactory& phone = {});
    ~GameSession();

    // Lays a window of w x h pixels out for the next frame: the view, which becomes the scene's screen, and
    // below it the banner while one shows, where the ad network is told it stands. A run keeps the shape its
    // camera was made with; the next run takes the window's shape as it is then (see sdl::layoutFrame).
    // `safe` is what a notch or a home bar covers of the window: the screens' widgets keep clear of it.
    sdl::FrameLayout layOut(int w, int h, const ScreenInsets& safe = {});

    // One frame with no drawing in between. The keyboard's and the pad's pull join the frame's touches here.
    void frame(const FrameInput& input, float dt);
    void beginFrame(const FrameInput& input, float dt);
    void endFrame();

    Scene& scene() { return *scene_; }
    PrefStore& store() { return *store_; }
    Mixer& mixer() { return *mixer_; }
    Services& services() { return services_; }
    RunState& state() { return RunState::of(services_); }
    PhoneServices& phone() { return *phone_; }
    // With a sound device the device pulls the mixer; without one time is advanced here.
    void setDeviceDriven(bool driven) { deviceDriven_ = driven; }
    const std::string& storeReport() const { return storeReport_; }
    // Why the flight record's file could not be opened, or empty. Play must not start when it is set.
    const std::string& eventsError() const { return eventsError_; }
    // The runs of this session as replays (none are recorded while a replay plays).
    const ReplayRecorder& replays() const { return replays_; }
    // Stops the run as the game stops one, from outside the game between two frames (a harness ending a run
    // that goes on for ever); its replay does the same at the same moment. Nothing when no run goes on.
    void stopRunFromOutside();
    // Playing a replay: the recorded frame now playing, counted from 0; the caller sets it before each frame.
    void setReplayFrame(std::uint32_t frame);

private:
    Services services_;
    ControlFinger controlFinger_;
    std::unique_ptr<PhoneServices> phone_;
    // Between the game and the phone's ad network: it notes what the network tells a run, or in a replay tells
    // it again.
    std::unique_ptr<ReplayAdNetwork> replayAds_;
    ReplayRecorder replays_;
    const Replay* replay_ = nullptr;
    std::uint32_t replayFrame_ = 0;
    double phoneSeconds_ = 0.0;  // the recording services' clock: unscaled frame time summed
    bool pollAds_ = false;
    std::unique_ptr<PrefStore> store_;
    SoundBank bank_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<Scene> scene_;
    bool deviceDriven_ = false;
    std::string storeReport_;
    std::string eventsError_;
    int windowW_ = 540, windowH_ = 960;  // the window the last layOut was for
    int homeBar_ = 0;                    // its safe area's bottom, in pixels: the banner stands above it
};

}  // namespace lv

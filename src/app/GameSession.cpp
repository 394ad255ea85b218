// Setting up one launch: the store, the sounds, the random generator and the scene.
#include "app/GameSession.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/PlayerSettings.h"
#include "platform/SimulatedAdNetwork.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "shared/LanguageChoice.h"
#include "shared/RunState.h"

namespace lv {

namespace {
// Two view shapes closer than this are the same shape rounded to whole pixels differently.
constexpr float kSameShape = 0.005f;
}  // namespace

GameSession::GameSession(const SessionConfig& config, const Settings& settings, const PhoneFactory& phone) {
    services_.log.echo = config.verbose;
    services_.random.reseed(config.seed);
    services_.fxRandom.reseed(config.seed ^ 0x5DEECE66Dull);
    if (config.inMemoryStore || config.dataDir.empty())
        store_ = PrefStore::inMemory();
    else
        store_ = PrefStore::open(config.dataDir, &storeReport_);
    services_.prefs = store_.get();
    services_.player.load(*store_);
    // Opened only once the store is, so that no output can touch the store's files before it has them; what went
    // wrong while the store opened is recorded from its report.
    if (!config.eventsFile.empty()) services_.recorder.start(config.eventsFile, eventsError_);
    // The game's shared state belongs to this launch: it outlives every scene reload and goes with the session.
    services_.game = std::make_unique<RunState>(services_);
    if (services_.recorder.recording()) {
        std::istringstream lines(storeReport_);
        for (std::string line; std::getline(lines, line);) services_.recorder.record("store_error", {{"message", line}});
        store_->onReport = [this](const std::string& message) {
            services_.recorder.record("store_error", {{"message", message}});
        };
        store_->onSave = [this](const PrefStore::Values& values) {
            services_.recorder.record("save", {{"values", nlohmann::json(values)}});
        };
    }
    if (phone) {
        phone_ = phone(settings, services_);
    } else {
        phone_ = recordingPhoneServices(
            settings, services_, [this] { return phoneSeconds_; }, config.seed ^ 0xAD5EEDull);
        pollAds_ = true;
    }
    // The return reminder as the player chose it on the settings screen; never chosen, as the settings file says.
    if (services_.reminders)
        services_.reminders->showNotifications(services_.player.returnReminder(settings.reminders.desktopNotifications));
    synthesizeSounds(bank_);
    mixer_ = std::make_unique<Mixer>(bank_);
    services_.audio = mixer_.get();
    services_.systemLanguage = config.systemLanguage;
    services_.language = config.language.value_or(languageToSpeak(playerSettings(services_), config.systemLanguage));
    scene_ = std::make_unique<Scene>(services_);
    // The first run's camera measures the view of the window the game opens in.
    windowW_ = config.screenWidth;
    windowH_ = config.screenHeight;
    const sdl::ViewRect first = sdl::layoutFrame(windowW_, windowH_, false).view;
    scene_->input().setScreenSize({static_cast<float>(first.w), static_cast<float>(first.h)});
    // The write-ahead log is folded into the database between runs, never during a frame.
    scene_->onReloaded = [this] { store_->checkpoint(); };
    scene_->load(buildGameScene);
}

GameSession::~GameSession() {
    scene_.reset();
    // Before the phone's services go: the state holds the ad network's subscriptions.
    services_.game.reset();
    if (store_) store_->checkpoint();
    services_.recorder.flush();
}

void GameSession::beginFrame(const FrameInput& input, float dt) {
    if (input.controls.empty() && !controlFinger_.pulling() && !controlFinger_.lifting()) {
        scene_->beginFrame(input, dt);
        return;
    }
    FrameInput steered = input;
    controlFinger_.steer(*scene_, steered, dt);
    scene_->beginFrame(steered, dt);
}

void GameSession::endFrame() {
    if (scene_->reloadPending()) {
        // The next run's camera is made in this frame's reload: it measures the window's shape as it is now. A
        // shape that has not changed keeps this frame's view as it is (a banner's rounding of it included), so a
        // window that stays as it was plays the same course for the same seed.
        SimulatedAdNetwork* ads = phone_->simulatedAds();
        const sdl::ViewRect next = sdl::layoutFrame(windowW_, windowH_, ads && ads->screen().banner).view;
        const Vec2 now = scene_->input().screenSize();
        const float nextAspect = static_cast<float>(next.w) / static_cast<float>(std::max(1, next.h));
        if (now.y <= 0.0f || std::abs(nextAspect - now.x / now.y) > kSameShape)
            scene_->input().setScreenSize({static_cast<float>(next.w), static_cast<float>(next.h)});
    }
    scene_->endFrame();
    // The screen stays on while a run is played (a continue plays on), and may sleep on the menu and the end panel.
    const BallShared& ball = runState(*scene_).ball();
    phone_->screenWake().keepAwake(ball.started && !ball.stop);
    if (!deviceDriven_) mixer_->advance(scene_->time().unscaledDeltaTime);
    if (pollAds_) {
        // Answers found now reach the game at the next frame's service step, as a worker's would.
        phoneSeconds_ += scene_->time().unscaledDeltaTime;
        if (SimulatedAdNetwork* ads = phone_->simulatedAds()) ads->poll();
    }
}

sdl::FrameLayout GameSession::layOut(int w, int h, const ScreenInsets& safe) {
    SimulatedAdNetwork* ads = phone_->simulatedAds();
    windowW_ = w;
    windowH_ = h;
    // The run's camera keeps its width until the run ends: the view keeps the shape it was made for.
    const CameraShared& camera = runState(*scene_).camera();
    const float aspect = camera.cameraHeight > 0.0f ? camera.cameraWidth / camera.cameraHeight : 0.0f;
    const sdl::FrameLayout layout = sdl::layoutFrame(w, h, ads && ads->screen().banner, aspect);
    if (ads) ads->setBannerStrip(sdl::bannerInView(layout));
    scene_->input().setScreenSize({static_cast<float>(layout.view.w), static_cast<float>(layout.view.h)});
    // The insets as they fall on the view: a bar around the view may already keep it clear of them.
    const sdl::ViewRect& v = layout.view;
    const int bottom = h - (v.y + v.h);
    scene_->input().setSafeArea(
        {std::max(0.0f, safe.top - static_cast<float>(v.y)), std::max(0.0f, safe.right - static_cast<float>(w - (v.x + v.w))),
         std::max(0.0f, safe.bottom - static_cast<float>(bottom)), std::max(0.0f, safe.left - static_cast<float>(v.x))});
    return layout;
}

void GameSession::frame(const FrameInput& input, float dt) {
    beginFrame(input, dt);
    endFrame();
}

}  // namespace lv

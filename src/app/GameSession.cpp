// Setting up one launch: the store, the sounds, the random generator and the scene.
#include "app/GameSession.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/PlayerSettings.h"
#include "platform/SimulatedAdNetwork.h"
#include "run/BallScript.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "shared/DailyCourse.h"
#include "shared/KeysForTools.h"
#include "shared/LanguageChoice.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {

namespace {

// Replays are kept beside the store, and only where this copy of the game saves.
std::filesystem::path replayDir(const SessionConfig& config) {
    if (config.replay || config.inMemoryStore || config.dataDir.empty()) return {};
    return config.dataDir / ReplayRecorder::kDirName;
}

// What a run leaves in the session's state for the next one besides the store: the requests still raised, the
// flags not put back at a run's start and what the ads keep. A replay starts with them as the recorded run did.
enum Carried : std::uint32_t {
    kChangeBall = 1u << 0,
    kShake = 1u << 1,
    kChangeScore = 1u << 2,
    kAddUp = 1u << 3,
    kVideoContinue = 1u << 4,
    kPlayVideo = 1u << 5,
    kLeaveMenu = 1u << 6,
    kInWall = 1u << 7,
    kHeld = 1u << 8,
    kNetOut = 1u << 9,
    kSlingshotStarted = 1u << 10,
    kSlingshotShot = 1u << 11,
    kCanAim = 1u << 12,
    kStartShot = 1u << 13,
    kAdsBegun = 1u << 14,
    kAdsInitialised = 1u << 15,
    kInterstitial = 1u << 16,
    kInterstitialReady = 1u << 17,
    kBanner = 1u << 18,
    // The menu offers "Watch your best climb": its button is there to be touched (or not) as it was.
    kBestClimbOffered = 1u << 19,
    // A run stopped from outside while its ball flew can catch the ball after its stop, and ends counted as started:
    // the next run's first course slingshots, which roll their hazards before the ball's start, see it so.
    kBallStarted = 1u << 20,
};

std::uint32_t carriedFlags(const RunState& s, bool bestClimbOffered) {
    const Requests& r = s.requests();
    const std::pair<bool, std::uint32_t> flags[] = {
        {r.changeBall.raised(), kChangeBall},
        {r.shake.raised(), kShake},
        {r.changeScore.raised(), kChangeScore},
        {r.addUp.raised(), kAddUp},
        {r.videoContinue.raised(), kVideoContinue},
        {r.PlayVideo.raised(), kPlayVideo},
        {r.leaveMenu.raised(), kLeaveMenu},
        {s.wallChecker().inWall, kInWall},
        {s.hold().inSlingshot(), kHeld},
        {s.safetyNet().on(), kNetOut},
        {s.slingshot().started, kSlingshotStarted},
        {s.slingshot().shot, kSlingshotShot},
        {s.slingshot().canAim, kCanAim},
        {s.startingSlingshot().shot, kStartShot},
        {s.ads().Begin != 0, kAdsBegun},
        {s.adStart().Initialise != 0, kAdsInitialised},
        {static_cast<bool>(s.ads().interstitial), kInterstitial},
        {s.ads().interstitialReady, kInterstitialReady},
        {static_cast<bool>(s.ads().bannerView), kBanner},
        {bestClimbOffered, kBestClimbOffered},
        {s.ball().started, kBallStarted},
    };
    std::uint32_t bits = 0;
    for (const auto& [on, bit] : flags)
        if (on) bits |= bit;
    return bits;
}

void restoreCarried(RunState& s, const Replay& replay, AdNetwork& ads) {
    const std::uint32_t bits = replay.carried;
    const auto on = [bits](std::uint32_t bit) { return (bits & bit) != 0; };
    Requests& r = s.requests();
    const std::pair<Request*, std::uint32_t> requests[] = {
        {&r.changeBall, kChangeBall},       {&r.shake, kShake},         {&r.changeScore, kChangeScore}, {&r.addUp, kAddUp},
        {&r.videoContinue, kVideoContinue}, {&r.PlayVideo, kPlayVideo}, {&r.leaveMenu, kLeaveMenu}};
    for (const auto& [request, bit] : requests)
        if (on(bit)) request->raise();
    s.wallChecker(KeysForTools::wallChecker()).inWall = on(kInWall);
    if (on(kHeld)) s.hold().take();
    if (on(kNetOut)) s.safetyNet().lay();
    SlingshotShared& sling = s.slingshot(KeysForTools::slingshot());
    sling.started = on(kSlingshotStarted);
    sling.shot = on(kSlingshotShot);
    sling.canAim = on(kCanAim);
    s.startingSlingshot(KeysForTools::startingSlingshot()).shot = on(kStartShot);
    AdsShared& kept = s.ads(KeysForTools::ads());
    kept.Begin = on(kAdsBegun) ? 1 : 0;
    s.adStart(KeysForTools::adStart()).Initialise = on(kAdsInitialised) ? 1 : 0;
    if (on(kInterstitial)) kept.interstitial = ads.createInterstitial({});
    kept.interstitialReady = on(kInterstitialReady);
    if (on(kBanner)) kept.bannerView = ads.createBanner({});
    // The best climb's own score is not kept with the run; the high score it had stands for it.
    if (on(kBestClimbOffered)) {
        const auto high = replay.store.find(std::string(keys::highScore));
        s.replays().bestScore = high == replay.store.end() ? 0 : std::max(0, high->second);
    }
    s.ball(KeysForTools::ball()).started = on(kBallStarted);
}

// Two view shapes closer than this are the same shape rounded to whole pixels differently.
constexpr float kSameShape = 0.005f;

}  // namespace

GameSession::GameSession(const SessionConfig& config, const Settings& settings, const PhoneFactory& phone)
    : replays_(replayDir(config)), replay_(config.replay) {
    services_.log.echo = config.verbose;
    services_.random.reseed(config.seed);
    services_.fxRandom.reseed(config.seed ^ 0x5DEECE66Dull);
    if (replay_) {
        // The run starts from the state it started from then, in memory: a replay changes nothing on the disk.
        store_ = PrefStore::inMemory();
        for (const auto& [key, value] : replay_->store) store_->setInt(key, value);
        services_.random.restore(replay_->random);
        services_.fxRandom.restore(replay_->fxRandom);
        services_.clock.now = [at = replay_->startedAt] { return at; };
    } else if (config.inMemoryStore || config.dataDir.empty()) {
        store_ = PrefStore::inMemory();
    } else {
        store_ = PrefStore::open(config.dataDir, &storeReport_);
    }
    if (!replay_ && config.clockDay != 0) services_.clock.now = [at = daily::noonOf(config.clockDay)] { return at; };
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
    if (phone && !replay_) {
        phone_ = phone(settings, services_);
    } else {
        phone_ = recordingPhoneServices(
            settings, services_, [this] { return phoneSeconds_; }, config.seed ^ 0xAD5EEDull);
        pollAds_ = true;
    }
    RunState& run = state();
    if (replay_) {
        replayAds_ = std::make_unique<ReplayAdNetwork>(*replay_, [this] { return replayFrame_; });
        run.ball(KeysForTools::ball()).badScore = replay_->badScore;
        run.daily().requestedDay = replay_->dailyDay;
        restoreCarried(run, *replay_, *replayAds_);
    } else {
        ReplayAdNetwork::Listener listener;
        listener.event = [this](ReplayAdEvent e) { replays_.adEvent(std::move(e)); };
        listener.answer = [this](ReplayAdAnswer::Query q, bool loaded) { replays_.adAnswer(q, loaded); };
        replayAds_ = std::make_unique<ReplayAdNetwork>(phone_->ads(), std::move(listener));
        // A store that cannot save has said why; its replays stay in memory.
        if (!store_->persistent()) replays_.keepInMemory();
        run.onStop = [this](int score) { replays_.runStopped(score, store_->getInt(keys::totalGames)); };
        // The menu knows from its first frame whether there is a best climb to offer.
        run.replays().bestScore = replays_.best() ? replays_.best()->score : -1;
    }
    services_.ads = replayAds_.get();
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
    if (replay_) {
        scene_->time().realtimeSinceStartup = replay_->realtime;
        scene_->time().timeScale = replay_->timeScale;
        scene_->input().setScreenSize(replay_->screen);
        FrameInput held;
        held.controls = replay_->heldControls;
        scene_->input().setFrame(std::move(held));
    }
    // The write-ahead log is folded into the database between runs, never during a frame.
    scene_->onReloaded = [this] { store_->checkpoint(); };
    // Every run begins at a scene's build, from the state the last one left: that is what its replay starts from.
    if (!replay_) run.daily().requestedDay = config.dailyDay;
    scene_->load([this](Scene& scene) {
        if (!replay_)
            replays_.runBegins(scene, *store_, state().ball().badScore, state().daily().requestedDay,
                               carriedFlags(state(), replays_.best() && store_->problem().empty()));
        // The run this build starts climbs the day's course asked for, if one was; the next is a course of chance.
        DailyShared& daily = state().daily();
        daily.beginRun();
        if (daily.day() != 0)
            services_.recorder.record("daily_course", [&] {
                return nlohmann::json{{"date", daily::dateOf(daily.day())}, {"day", daily.day()}};
            });
        buildGameScene(scene);
    });
}

void GameSession::stopRunFromOutside() {
    BallScript* ball = scene_->find<BallScript>();
    if (!ball || state().ball().stop) return;
    replays_.outsideStop();
    ball->StopGame();
}

void GameSession::setReplayFrame(std::uint32_t frame) {
    replayFrame_ = frame;
    if (replayAds_) replayAds_->postEventsOf(frame, services_.queue);
}

GameSession::~GameSession() {
    scene_.reset();
    // Before the phone's services go: the state holds the ad network's subscriptions.
    services_.game.reset();
    replayAds_.reset();
    if (store_) store_->checkpoint();
    services_.recorder.flush();
}

void GameSession::beginFrame(const FrameInput& input, float dt) {
    // The one place every frame's input reaches the scene, whoever made it (a player, a script, the autoplayer),
    // as it came: a replay steers it again as this frame did.
    replays_.frame(dt, scene_->input().screenSize(), input);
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
        const sdl::ViewRect next = sdl::layoutFrame(windowW_, windowH_, ads && ads->screen().banner, 0.0f, homeBar_).view;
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
#ifdef __EMSCRIPTEN__
    // The page's sounds, one a frame once its audio is open (at the first touch: see synthesizeSounds).
    if (deviceDriven_) bank_.makeNext();
#endif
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
    homeBar_ = static_cast<int>(std::lround(safe.bottom));
    // The run's camera keeps its width until the run ends: the view keeps the shape it was made for.
    const CameraShared& camera = runState(*scene_).camera();
    const float aspect = camera.cameraHeight > 0.0f ? camera.cameraWidth / camera.cameraHeight : 0.0f;
    const sdl::FrameLayout layout = sdl::layoutFrame(w, h, ads && ads->screen().banner, aspect, homeBar_);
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

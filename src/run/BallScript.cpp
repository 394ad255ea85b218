// The run: its start, the ball's look, the per-frame supervision of the ball, stopping and ending the run.
#include "run/BallScript.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "colours/ColourScript.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/EventRecorder.h"
#include "platform/Physics.h"
#include "platform/PlayerSettings.h"
#include "platform/PrefStore.h"
#include "platform/Wiring.h"
#include "run/PowerUps.h"
#include "run/SafetyNetScript.h"
#include "shared/Haptics.h"
#include "shared/PointerOverUi.h"
#include "shared/PrefKeys.h"
#include "shared/RunScreen.h"
#include "shared/RunState.h"
#include "shared/StoredIndex.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

namespace {

// The shop slingshot leaves once the ball has climbed past it, for a player who has earned enough to shop.
constexpr int kShopFromAllTimeGems = 24;
constexpr float kShopLeavesAbove = 1.5f;

}  // namespace

void BallScript::start() {
    RunState& state = runState(scene());
    state.beginRun(BallKey{});

    Log& log = scene().log();
    screen_ = scene().find<RunScreen>();
    powerUps_ = get<PowerUps>();
    checkWired(screen_, "BallScript", "screen", log);
    checkWired(powerUps_, "BallScript", "powerUps", log);
    checkWired(wiring, "BallScript", log);

    PrefStore& store = scene().prefs();
    state.wallet().load(store);
    readHighScore();

    BallChange();

    totalGames_ = addSaturated(store.getInt(keys::totalGames), 1);
    store.setInt(keys::totalGames, totalGames_);

    EventRecorder& recorder = scene().recorder();
    recorder.record("run_start", [&] {
        return nlohmann::json{{"game", totalGames_}, {"balance", state.wallet().balance()}, {"highScore", highScore_}};
    });
    samples_ = recorder.provideSamples([this] { return sample(); });

    startAimerOwed_ = state.ball().badScore > badRunsForAimer || highScore_ <= aimerForEveryoneUpTo;
}

void BallScript::readHighScore() {
    highScoreSpeed_ = playerSettings(scene()).gameSpeedPercent();
    highScore_ = scene().prefs().getInt(keys::highScoreAt(highScoreSpeed_));
}

void BallScript::BallChange() {
    PrefStore& store = scene().prefs();
    ballColour_ = store.getInt(keys::currentBall);
    patternColour_ = store.getInt(keys::currentColour);
    pattern_ = store.getInt(keys::currentPattern);
    // The stored choices come from a file: one that names no entry shows the first, always-owned one.
    pattern_ = storedIndexOrFirst(pattern_, wiring.allPatterns.size());
    ballColour_ = storedIndexOrFirst(ballColour_, ColourScript::ballColourCount);
    patternColour_ = storedIndexOrFirst(patternColour_, ColourScript::patternColourCount);

    for (GameObject* p : wiring.allPatterns)
        if (p) p->setActive(false);
    patternImage_ = nullptr;
    PatternLight_ = nullptr;
    if (!wiring.allPatterns.empty() && wiring.allPatterns[pattern_]) {
        GameObject& chosen = *wiring.allPatterns[pattern_];
        chosen.setActive(true);
        patternImage_ = chosen.get<SpriteRenderer>();
        PatternLight_ = chosen.get<Light2D>();
    }

    const Colour ball = ColourScript::GetBallColour(ballColour_);
    const Colour patternTint = ColourScript::GetPatternColour(patternColour_);
    if (wiring.ballImage) wiring.ballImage->colour = ball;
    if (wiring.BallLight) wiring.BallLight->colour = ball;
    if (wiring.Tr) wiring.Tr->startColour = ball;
    if (patternImage_) patternImage_->colour = patternTint;
    if (PatternLight_) PatternLight_->colour = patternTint;
}

void BallScript::update() {
    Scene& s = scene();
    RunState& state = runState(s);
    BallShared& run = state.ball(BallKey{});
    const CameraShared& view = state.camera();
    const Input& input = s.input();
    const bool held = input.pointer().held || input.touchCount() > 0;

    // The game speed can change while the first launch flies, before the menu has gone: the record is the speed's.
    if (highScoreSpeed_ != playerSettings(s).gameSpeedPercent()) readHighScore();
    if (highScore_ < run.score && highScore_ > uncelebratedHighScore && !shownHighscore_) {
        if (screen_) screen_->CelebrateHighscore();
        play(wiring.highscoreSound);
        shownHighscore_ = true;
    }

    if (state.wallet().allTime() > kShopFromAllTimeGems && !hidShop_ && object().position().y > kShopLeavesAbove) {
        // A slingshot that was never offered, or is gone already, is only marked hidden.
        if (Animator* shop = wiring.shopSlingshot.get(s)) shop->setTrigger(triggers::HideShop);
        hidShop_ = true;
    }

    if (hideMenu_ && !hidMenu_) {
        if (screen_) screen_->ShowGameScreen();
        hidMenu_ = true;
    }

    if (state.requests().changeBall.take()) BallChange();

    // The first grab of the run is the starting slingshot's: the granted aimer begins with it, in the same frame,
    // so the arc shows through that first pull.
    if (startAimerOwed_) {
        const StartingSlingshot* first = get<StartingSlingshot>();
        if (!first || first->pull().grabbed()) {
            startAimerOwed_ = false;
            SetAim(startAimerSeconds, PowerUpSource::RunStart);
        }
    }

    // One unit below the bottom edge of the view the ball is lost, unless a shield throws it back up.
    if (wiring.cameraPos && wiring.rb) {
        const float cameraY = wiring.cameraPos->position().y;
        const float bottomLine = cameraY - view.cameraHeight / 2.0f - 1.0f;
        if (object().position().y < bottomLine && !run.dead) {
            if (state.powerUps().shield) {
                BreakShield();
                state.requests().shake.raise();
                wiring.rb->setPosition(Vec2{object().position().x, cameraY - view.cameraHeight / 2.0f - 0.5f});
                wiring.rb->setVelocity({2.0f * wiring.rb->velocity().x, 15.0f});
            } else {
                DieFall();
            }
        }
    }

    // A stopped ball falling freely is frozen half a view below the bottom edge.
    if (run.stop && wiring.rb && !wiring.rb->isKinematic() && object().position().y < view.cameraPos.y - view.cameraHeight) {
        wiring.rb->setKinematic(true);
        wiring.rb->setVelocity({0.0f, 0.0f});
    }

    // The widget test goes last: it searches the interface, and the cheap tests settle most frames.
    if (run.stop && held && run.canEnd && !IsPointerOverUIObject(s)) EndGame();

    if (!hideMenu_ && held && run.started && !IsPointerOverUIObject(s)) hideMenu_ = true;
    // Every touch of a run that went through the shop may have been a button's; once the shop is left the menu
    // goes all the same, or its panel would lie over the slingshot holding the ball.
    if (state.requests().leaveMenu.take()) hideMenu_ = true;

    // No trail while a slingshot holds the ball.
    if (wiring.Tr) {
        if (state.hold().inSlingshot() && wiring.Tr->lifetime > 0.0f)
            wiring.Tr->lifetime = 0.0f;
        else if (!state.hold().inSlingshot() && wiring.Tr->lifetime <= 0.0f)
            wiring.Tr->lifetime = 0.1f;
    }
}

void BallScript::StopGame() {
    RunState& state = runState(scene());
    BallShared& run = state.ball(BallKey{});
    run.stop = true;
    run.started = false;
    state.requests().shake.raise();

    // What the stop saves belongs together: the balance with the run's gems, the stocks and the high score.
    // Only the gems earned since the last stop are added, so a continued run is never counted twice.
    const long long earned = static_cast<long long>(run.score) - continuedScore_;
    if (screen_) screen_->ReturnPendingChoices();
    PrefStore& store = scene().prefs();
    const PrefStore::Batch batch = store.batch();  // saved whole or not at all
    state.wallet().earn(earned, GemWallet::Reason::Gem);
    state.items().save(store);
    if (run.score > highScore_) store.setInt(keys::highScoreAt(highScoreSpeed_), run.score);
    state.daily().keepScore(store, run.score);
    if (state.onStop) state.onStop(run.score);

    continuedScore_ = run.score;
    scene().recorder().record("run_stop", [&] {
        return nlohmann::json{{"score", run.score}, {"gems", earned}, {"balance", state.wallet().balance()}};
    });
    if (screen_) screen_->ShowEndPanel();
    // A second stop soon after a continue waits its own full second.
    stopRoutine(endWaitRoutine_);
    endWaitRoutine_ = startRoutine(endWait());
    play(wiring.gameOverSound);
    state.requests().changeScore.raise();
    state.requests().addUp.raise();
}

void BallScript::EndGame() {
    RunState& state = runState(scene());
    BallShared& run = state.ball(BallKey{});
    state.requests().PlayVideo.raise();
    run.badScore = run.score > shortRunScore ? 0 : run.badScore + 1;
    // What still runs ends with the scene, and the record says so.
    if (powerUps_) powerUps_->endAllForReload();
    for (GameObject* net : scene().findAllWithTag(tags::SafetyNet))
        if (const SafetyNetScript* script = net->get<SafetyNetScript>(); script && !script->usedSlingshot())
            scene().recorder().record("powerup_end", {{"kind", "safety"}, {"reason", recordName(PowerUpEnd::Reload)}});
    scene().requestReload();
}

void BallScript::BOOM() {
    play(wiring.explosionSound);
}

void BallScript::Woosh() {
    play(wiring.woosh);
}

void BallScript::DieSpike() {
    if (runState(scene()).ball().dead) return;
    if (wiring.rb) {
        wiring.rb->setVelocity({0.0f, 0.0f});
        wiring.rb->setKinematic(true);  // stuck to the spike
    }
    recordDeath("spike");
    StopGame();
    runState(scene()).ball(BallKey{}).dead = true;
}

void BallScript::DieLaser() {
    if (runState(scene()).ball().dead) return;
    if (wiring.rb) wiring.rb->setKinematic(false);
    recordDeath("laser");
    StopGame();
    runState(scene()).ball(BallKey{}).dead = true;
}

void BallScript::DieFall() {
    if (runState(scene()).ball().dead) return;
    recordDeath("fall");
    StopGame();
    runState(scene()).ball(BallKey{}).dead = true;
    if (CircleShape* shape = get<CircleShape>()) shape->setEnabled(false);
}

void BallScript::recordDeath(const char* cause) {
    deathCause_ = cause;
    scene().recorder().record("death", [&] {
        const Vec3 at = object().position();
        return nlohmann::json{{"cause", cause}, {"ball", {at.x, at.y}}, {"score", runState(scene()).ball().score}};
    });
    buzz(scene(), Buzz::Death);
}

nlohmann::json BallScript::sample() const {
    const RunState& shared = runState(scene());
    const BallShared& run = shared.ball();
    const CameraShared& view = shared.camera();
    const Vec3 at = object().position();
    const Vec2 velocity = wiring.rb ? wiring.rb->velocity() : Vec2{};
    const bool held = shared.hold().inSlingshot() || get<StartingSlingshot>() != nullptr;
    const char* state = run.dead ? "dead" : held ? "held" : "flying";
    return nlohmann::json{{"ball", {at.x, at.y}},
                          {"velocity", {velocity.x, velocity.y}},
                          {"state", state},
                          {"camera", {view.cameraPos.x, view.cameraPos.y}},
                          {"view", {view.cameraWidth, view.cameraHeight}},
                          {"score", run.score}};
}

Routine BallScript::PlaySound() {
    co_await waitSeconds(0.35f);
    play(wiring.swipeSound);
}

Routine BallScript::endWait() {
    runState(scene()).ball(BallKey{}).canEnd = false;
    co_await waitSeconds(1.0f);
    runState(scene()).ball(BallKey{}).canEnd = true;
}

void BallScript::play(AudioSource* sound) {
    if (sound) sound->play();
}

// Power-ups: the timed ones are PowerUps'; the safety net is not timed on the ball, the net ends it itself.

void BallScript::SetAim(float seconds, PowerUpSource source) {
    if (powerUps_) powerUps_->start(PowerUp::Aim, source, seconds);
}

void BallScript::SetPowerUp(PowerUp kind, PowerUpSource source, float aimSeconds) {
    if (kind == PowerUp::Safety)
        SetSafety(source);
    else if (kind == PowerUp::Aim)
        SetAim(aimSeconds, source);
    else if (powerUps_)
        powerUps_->start(kind, source);
}

void BallScript::SetDouble(PowerUpSource source) {
    if (powerUps_) powerUps_->start(PowerUp::Double, source);
}

void BallScript::SetMagnet(PowerUpSource source) {
    if (powerUps_) powerUps_->start(PowerUp::Magnet, source);
}

void BallScript::SetShield(PowerUpSource source) {
    if (powerUps_) powerUps_->start(PowerUp::Shield, source);
}

void BallScript::SetGravity(PowerUpSource source) {
    if (powerUps_) powerUps_->start(PowerUp::Gravity, source);
}

void BallScript::BreakShield() {
    if (powerUps_) powerUps_->end(PowerUp::Shield);
    play(wiring.shieldPop);
}

void BallScript::SetSafety(PowerUpSource source) {
    Scene& s = scene();
    // A ball already at the bottom edge is stopped, so the net can still come under it.
    if (wiring.rb && object().position().y <= runState(s).camera().bottomEdge() + 1.0f) wiring.rb->setVelocity({0.0f, 0.0f});
    // At most one net that has not caught the ball: a new one replaces it. A net that has caught stays.
    for (GameObject* net : s.findAllWithTag(tags::SafetyNet)) {
        const SafetyNetScript* script = net->get<SafetyNetScript>();
        if (script && !script->usedSlingshot()) {
            s.recorder().record("powerup_end", {{"kind", "safety"}, {"reason", recordName(PowerUpEnd::Replaced)}});
            s.destroy(*net);
        }
    }
    // The replaced net's end comes first, as for the timed power-ups.
    s.recorder().record("powerup_start", [&] {
        return nlohmann::json{{"kind", "safety"},
                              {"seconds", SafetyNetScript::secondsBeforeFade + SafetyNetScript::fadeSeconds},
                              {"source", recordName(source)}};
    });
    runState(s).safetyNet().lay();
    // The net places itself under the ball at its start.
    if (wiring.safetyNet) s.spawn(*wiring.safetyNet, Vec3{0.0f, 0.0f, 0.0f}, 0.0f);
    if (powerUps_) powerUps_->playStart();
}

}  // namespace lv

// The run: its start, the ball's look, the per-frame supervision of the ball, stopping and ending the run.
#include "run/BallScript.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "colours/ColourScript.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/EventRecorder.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "platform/Wiring.h"
#include "run/PowerUps.h"
#include "run/SafetyNetScript.h"
#include "shared/ClassWide.h"
#include "shared/PointerOverUi.h"
#include "shared/PrefKeys.h"
#include "shared/RunScreen.h"
#include "shared/StoredIndex.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

namespace {

// Stored counts come from a file: a damaged one must not make an addition overflow.
int addSaturated(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// The shop slingshot leaves once the ball has climbed past it, for a player who has earned enough to shop.
constexpr int kShopFromAllTimeGems = 24;
constexpr float kShopLeavesAbove = 1.5f;

}  // namespace

void BallScript::start() {
    BallShared& run = classWide.ball;
    run.slingshotPos = {0.0f, 0.0f, 0.0f};
    run.score = 0;
    run.stop = run.dead = run.inSlingshot = run.canEnd = run.started = run.canAim = false;
    run.changeBall = {};
    classWide.slingshot.started = false;
    run.magnet = run.shield = run.gravity = false;
    run.doubleCoins = 1;
    run.safetyOn = run.aimingActive = false;

    Log& log = scene().log();
    screen_ = scene().find<RunScreen>();
    powerUps_ = get<PowerUps>();
    checkWired(screen_, "BallScript", "screen", log);
    checkWired(powerUps_, "BallScript", "powerUps", log);
    checkWired(rb, "BallScript", "rb", log);
    checkWired(cameraPos, "BallScript", "cameraPos", log);

    PrefStore& store = scene().prefs();
    run.overallScore = store.getInt(keys::overallScore);
    run.currentScore = store.getInt(keys::currentScore);
    highScore = store.getInt(keys::highScore);

    BallChange();

    totalGames = addSaturated(store.getInt(keys::totalGames), 1);
    store.setInt(keys::totalGames, totalGames);

    EventRecorder& recorder = scene().recorder();
    recorder.record("run_start", [&] {
        return nlohmann::json{{"game", totalGames}, {"balance", run.currentScore}, {"highScore", highScore}};
    });
    samples_ = recorder.provideSamples([this] { return sample(); });

    if (run.badScore > badRunsForAimer || highScore <= aimerForEveryoneUpTo) SetAim(startAimerSeconds, PowerUpSource::RunStart);
}

void BallScript::BallChange() {
    PrefStore& store = scene().prefs();
    ballColour = store.getInt(keys::currentBall);
    patternColour = store.getInt(keys::currentColour);
    pattern = store.getInt(keys::currentPattern);
    // The stored choices come from a file: one that names no entry shows the first, always-owned one.
    pattern = storedIndexOrFirst(pattern, allPatterns.size());
    ballColour = storedIndexOrFirst(ballColour, ColourScript::ballColourCount);
    patternColour = storedIndexOrFirst(patternColour, ColourScript::patternColourCount);

    for (GameObject* p : allPatterns)
        if (p) p->setActive(false);
    patternImage = nullptr;
    PatternLight = nullptr;
    if (!allPatterns.empty() && allPatterns[pattern]) {
        GameObject& chosen = *allPatterns[pattern];
        chosen.setActive(true);
        patternImage = chosen.get<SpriteRenderer>();
        PatternLight = chosen.get<Light2D>();
    }

    const Colour ball = ColourScript::GetBallColour(ballColour);
    const Colour patternTint = ColourScript::GetPatternColour(patternColour);
    if (ballImage) ballImage->colour = ball;
    if (BallLight) BallLight->colour = ball;
    if (Tr) Tr->startColour = ball;
    if (patternImage) patternImage->colour = patternTint;
    if (PatternLight) PatternLight->colour = patternTint;
}

void BallScript::update() {
    Scene& s = scene();
    BallShared& run = classWide.ball;
    const CameraShared& view = classWide.camera;
    const Input& input = s.input();
    const bool held = input.pointer().held || input.touchCount() > 0;

    if (highScore < run.score && highScore > uncelebratedHighScore && !shownHighscore) {
        if (screen_) screen_->CelebrateHighscore();
        play(highscoreSound);
        shownHighscore = true;
    }

    if (run.overallScore > kShopFromAllTimeGems && !hidShop && object().position().y > kShopLeavesAbove) {
        // A slingshot that was never offered, or is gone already, is only marked hidden.
        if (Animator* shop = shopSlingshot.get(s)) shop->setTrigger(triggers::HideShop);
        hidShop = true;
    }

    if (hideMenu && !hidMenu) {
        if (screen_) screen_->ShowGameScreen();
        hidMenu = true;
    }

    if (run.changeBall.take()) BallChange();

    // One unit below the bottom edge of the view the ball is lost, unless a shield throws it back up.
    if (cameraPos && rb) {
        const float cameraY = cameraPos->position().y;
        const float bottomLine = cameraY - view.cameraHeight / 2.0f - 1.0f;
        if (object().position().y < bottomLine && !run.dead) {
            if (run.shield) {
                BreakShield();
                classWide.camera.shake.raise();
                rb->setPosition(Vec2{object().position().x, cameraY - view.cameraHeight / 2.0f - 0.5f});
                rb->setVelocity({2.0f * rb->velocity().x, 15.0f});
            } else {
                recordDeath("fall");
                StopGame();
                run.dead = true;
                if (CircleShape* shape = get<CircleShape>()) shape->setEnabled(false);
            }
        }
    }

    // A stopped ball falling freely is frozen half a view below the bottom edge.
    if (run.stop && rb && !rb->isKinematic() && object().position().y < view.cameraPos.y - view.cameraHeight) {
        rb->setKinematic(true);
        rb->setVelocity({0.0f, 0.0f});
    }

    // The widget test goes last: it searches the interface, and the cheap tests settle most frames.
    if (run.stop && held && run.canEnd && !IsPointerOverUIObject(s)) EndGame();

    if (!hideMenu && held && run.started && !IsPointerOverUIObject(s)) hideMenu = true;

    // No trail while a slingshot holds the ball.
    if (Tr) {
        if (run.inSlingshot && Tr->lifetime > 0.0f)
            Tr->lifetime = 0.0f;
        else if (!run.inSlingshot && Tr->lifetime <= 0.0f)
            Tr->lifetime = 0.1f;
    }
}

void BallScript::StopGame() {
    BallShared& run = classWide.ball;
    run.stop = true;
    run.started = false;
    classWide.camera.shake.raise();

    run.previousScore = run.currentScore;
    // Only the gems earned since the last stop are added, so a continued run is never counted twice.
    const long long earned = static_cast<long long>(run.score) - continuedScore;
    run.currentScore = addSaturated(run.currentScore, earned);
    run.overallScore = addSaturated(run.overallScore, earned);

    if (screen_) screen_->ReturnPendingChoices();
    PrefStore& store = scene().prefs();
    const ItemStocks& items = classWide.items;
    // The run's end is saved whole or not at all: a kill can never keep its gems in the balance but not in the
    // all-time total, the stocks or the high score.
    const PrefStore::Batch batch = store.batch();
    store.setInt(keys::currentScore, run.currentScore);
    store.setInt(keys::overallScore, run.overallScore);
    store.setInt(keys::amountOfDoubles, items.amountOfDoubles);
    store.setInt(keys::amountOfAimers, items.amountOfAimers);
    store.setInt(keys::amountOfSafetys, items.amountOfSafetys);
    store.setInt(keys::amountOfGravitys, items.amountOfGravitys);
    store.setInt(keys::amountOfMagnets, items.amountOfMagnets);
    store.setInt(keys::amountOfShields, items.amountOfShields);
    if (run.score > highScore) store.setInt(keys::highScore, run.score);

    continuedScore = run.score;
    scene().recorder().record("run_stop", [&] {
        return nlohmann::json{{"score", run.score}, {"gems", earned}, {"balance", run.currentScore}};
    });
    if (screen_) screen_->ShowEndPanel();
    // A second stop soon after a continue waits its own full second.
    stopRoutine(endWaitRoutine);
    endWaitRoutine = startRoutine(endWait());
    play(gameOverSound);
    classWide.gameUI.changeScore.raise();
    classWide.gameUI.addUp.raise();
}

void BallScript::EndGame() {
    BallShared& run = classWide.ball;
    classWide.ads.PlayVideo.raise();
    run.badScore = run.score > shortRunScore ? 0 : run.badScore + 1;
    scene().requestReload();
}

void BallScript::BOOM() {
    play(explosionSound);
}

void BallScript::Woosh() {
    play(woosh);
}

void BallScript::DieSpike() {
    if (classWide.ball.dead) return;
    if (rb) {
        rb->setVelocity({0.0f, 0.0f});
        rb->setKinematic(true);  // stuck to the spike
    }
    recordDeath("spike");
    StopGame();
    classWide.ball.dead = true;
}

void BallScript::DieLaser() {
    if (classWide.ball.dead) return;
    if (rb) rb->setKinematic(false);
    recordDeath("laser");
    StopGame();
    classWide.ball.dead = true;
}

void BallScript::recordDeath(const char* cause) {
    scene().recorder().record("death", [&] {
        const Vec3 at = object().position();
        return nlohmann::json{{"cause", cause}, {"ball", {at.x, at.y}}, {"score", classWide.ball.score}};
    });
}

nlohmann::json BallScript::sample() const {
    const BallShared& run = classWide.ball;
    const CameraShared& view = classWide.camera;
    const Vec3 at = object().position();
    const Vec2 velocity = rb ? rb->velocity() : Vec2{};
    const bool held = run.inSlingshot || get<StartingSlingshot>() != nullptr;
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
    play(swipeSound);
}

Routine BallScript::endWait() {
    classWide.ball.canEnd = false;
    co_await waitSeconds(1.0f);
    classWide.ball.canEnd = true;
}

void BallScript::play(AudioSource* sound) {
    if (sound) sound->play();
}

// Power-ups: the timed ones are PowerUps'; the safety net is not timed on the ball, the net ends it itself.

void BallScript::SetAim(float seconds, PowerUpSource source) {
    if (powerUps_) powerUps_->start(PowerUp::Aim, source, seconds);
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
    play(shieldPop);
}

void BallScript::SetSafety(PowerUpSource source) {
    Scene& s = scene();
    s.recorder().record("powerup_start", [&] {
        return nlohmann::json{{"kind", "safety"},
                              {"seconds", SafetyNetScript::secondsBeforeFade + SafetyNetScript::fadeSeconds},
                              {"source", recordName(source)}};
    });
    classWide.ball.safetyOn = true;
    // A ball already at the bottom edge is stopped, so the net can still come under it.
    if (rb && object().position().y <= classWide.camera.bottomEdge() + 1.0f) rb->setVelocity({0.0f, 0.0f});
    // At most one net that has not caught the ball: a new one replaces it. A net that has caught stays.
    for (GameObject* net : s.findAllWithTag(tags::SafetyNet)) {
        const SafetyNetScript* script = net->get<SafetyNetScript>();
        if (script && !script->usedSlingshot) {
            s.recorder().record("powerup_end", {{"kind", "safety"}, {"reason", "replaced"}});
            s.destroy(*net);
        }
    }
    // The net places itself under the ball at its start.
    if (safetyNet) s.spawn(*safetyNet, Vec3{0.0f, 0.0f, 0.0f}, 0.0f);
    if (powerUps_) powerUps_->playStart();
}

}  // namespace lv

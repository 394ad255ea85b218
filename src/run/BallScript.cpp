// The run: its start, the ball's look, the per-frame supervision of the ball, stopping and ending the run, and the
// power-ups the ball carries.
#include "run/BallScript.h"

#include <cstdint>
#include <limits>

#include "ads/GoogleAds.h"
#include "colours/ColourScript.h"
#include "course/CameraMover.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "run/ItemManager.h"
#include "run/PrefKeys.h"
#include "screens/GameUI.h"
#include "slingshots/SlingshotScript.h"

namespace lv {

namespace {

// Stored counts come from a file: a damaged one must not make an addition overflow.
int addSaturated(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// The catch-sound pitch falls back to 1 after this many seconds' worth of physics ticks without a catch.
constexpr float kScoreTimerStep = 0.007f;

}  // namespace

void BallScript::start() {
    slingshotPos = {0.0f, 0.0f, 0.0f};
    score = 0;
    stop = dead = inSlingshot = canEnd = started = changeBall = canAim = false;
    SlingshotScript::started = false;
    magnet = shield = gravity = false;
    doubleCoins = 1;
    safetyOn = aimingActive = false;

    PrefStore& store = scene().prefs();
    overallScore = store.getInt(keys::overallScore);
    currentScore = store.getInt(keys::currentScore);
    highScore = store.getInt(keys::highScore);

    BallChange();

    totalGames = addSaturated(store.getInt(keys::totalGames), 1);
    store.setInt(keys::totalGames, totalGames);

    if (badScore > badRunsForAimer || highScore <= aimerForEveryoneUpTo) SetAim(startAimerSeconds);
}

void BallScript::BallChange() {
    PrefStore& store = scene().prefs();
    ballColour = store.getInt(keys::currentBall);
    patternColour = store.getInt(keys::currentColour);
    pattern = store.getInt(keys::currentPattern);
    // The stored pattern comes from a file: one that names no pattern object shows the first, always-owned one.
    // Colour indices outside a palette are wrapped into it by ColourScript.
    if (pattern < 0 || static_cast<std::size_t>(pattern) >= allPatterns.size()) pattern = 0;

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
    const Input& input = s.input();
    const bool held = input.pointer().held || input.touchCount() > 0;

    // The aimer shows only while the power-up runs and the player pulls a slingshot.
    if (aimingActive && !aiming && canAim) {
        if (aimer) aimer->setActive(true);
        aiming = true;
    }
    if (aimingActive && aiming && !canAim) {
        if (aimer) aimer->setActive(false);
        aiming = false;
    }

    // A stored high score of 0, 1 or 2 is never celebrated; once per scene at most.
    if (highScore < score && highScore > 2 && !shownHighscore) {
        if (gameAnimator) gameAnimator->setTrigger("Highscore");
        if (highscoreParticles) highscoreParticles->setActive(true);
        play(highscoreSound);
        shownHighscore = true;
    }

    if (overallScore > 24 && !hidShop && object().position().y > 1.5f) {
        if (shopSlingshot) shopSlingshot->setTrigger("HideShop");
        hidShop = true;
    }

    if (hideMenu && !hidMenu) {
        if (gameCanvas) gameCanvas->setActive(true);
        if (menuAnimator) menuAnimator->setTrigger("Hide");
        hidMenu = true;
    }

    if (changeBall) {
        BallChange();
        changeBall = false;
    }

    // One unit below the bottom edge of the view the ball is lost, unless a shield throws it back up.
    if (cameraPos && rb) {
        const float cameraY = cameraPos->position().y;
        const float bottomLine = cameraY - CameraMover::cameraHeight / 2.0f - 1.0f;
        if (object().position().y < bottomLine && !dead) {
            if (shield) {
                stopRoutine(shieldRoutine);
                if (shieldInfo && shieldInfo->activeSelf()) shieldInfo->setActive(false);
                play(shieldPop);
                CameraMover::shake = true;
                rb->setPosition(Vec2{object().position().x, cameraY - CameraMover::cameraHeight / 2.0f - 0.5f});
                rb->setVelocity({2.0f * rb->velocity().x, 15.0f});
                shield = false;
            } else {
                StopGame();
                dead = true;
                if (CircleShape* shape = ballShape()) shape->setEnabled(false);
            }
        }
    }

    // A stopped ball falling freely is frozen half a view below the bottom edge.
    if (stop && rb && !rb->isKinematic() && object().position().y < CameraMover::cameraPos.y - CameraMover::cameraHeight) {
        rb->setKinematic(true);
        rb->setVelocity({0.0f, 0.0f});
    }

    if (stop && !IsPointerOverUIObject(s) && held && canEnd) EndGame();

    if (!hideMenu && !IsPointerOverUIObject(s) && held && started) hideMenu = true;

    // No trail while a slingshot holds the ball.
    if (Tr) {
        if (inSlingshot && Tr->lifetime > 0.0f)
            Tr->lifetime = 0.0f;
        else if (!inSlingshot && Tr->lifetime <= 0.0f)
            Tr->lifetime = 0.1f;
    }
}

void BallScript::fixedUpdate() {
    if (scoreTimer > 0.0f)
        scoreTimer -= kScoreTimerStep;
    else if (scorePitch != 1.0f)
        scorePitch = 1.0f;
}

void BallScript::StopGame() {
    stop = true;
    started = false;
    CameraMover::shake = true;

    previousScore = currentScore;
    // Only the gems earned since the last stop are added, so a continued run is never counted twice.
    const long long earned = static_cast<long long>(score) - continuedScore;
    currentScore = addSaturated(currentScore, earned);
    overallScore = addSaturated(overallScore, earned);

    PrefStore& store = scene().prefs();
    store.setInt(keys::currentScore, currentScore);
    store.setInt(keys::overallScore, overallScore);
    store.setInt(keys::amountOfDoubles, ItemManager::amountOfDoubles);
    store.setInt(keys::amountOfAimers, ItemManager::amountOfAimers);
    store.setInt(keys::amountOfSafetys, ItemManager::amountOfSafetys);
    store.setInt(keys::amountOfGravitys, ItemManager::amountOfGravitys);
    store.setInt(keys::amountOfMagnets, ItemManager::amountOfMagnets);
    store.setInt(keys::amountOfShields, ItemManager::amountOfShields);
    if (score > highScore) store.setInt(keys::highScore, score);

    continuedScore = score;
    if (ContinueButton) ContinueButton->setActive(true);
    // A second stop soon after a continue waits its own full second.
    stopRoutine(endWaitRoutine);
    endWaitRoutine = startRoutine(endWait());
    play(gameOverSound);
    GameUI::changeScore = true;
    GameUI::addUp = true;
}

void BallScript::EndGame() {
    GoogleAds::PlayVideo = true;
    badScore = score > shortRunScore ? 0 : badScore + 1;
    scene().requestReload();
}

void BallScript::BOOM() {
    play(explosionSound);
}

void BallScript::Woosh() {
    play(woosh);
}

Routine BallScript::PlaySound() {
    co_await waitSeconds(0.35f);
    play(swipeSound);
}

Routine BallScript::endWait() {
    canEnd = false;
    co_await waitSeconds(1.0f);
    canEnd = true;
}

void BallScript::play(AudioSource* sound) {
    if (sound) sound->play();
}

// Power-ups.

void BallScript::SetAim(float seconds) {
    stopRoutine(aimRoutine);
    aimingActive = true;
    aimRoutine = startRoutine(AimTimer(seconds));
}

Routine BallScript::AimTimer(float seconds) {
    co_await waitSeconds(seconds);
    aimingActive = false;
    if (aimer && aimer->activeSelf()) aimer->setActive(false);
}

void BallScript::SetDouble() {
    doubleCoins = 2;
    stopRoutine(doubleRoutine);
    if (doubleInfo && doubleInfo->activeSelf()) doubleInfo->setActive(false);
    if (doubleInfo) doubleInfo->setActive(true);
    doubleRoutine = startRoutine(DoubleTimer());
}

Routine BallScript::DoubleTimer() {
    co_await waitSeconds(10.0f);
    if (doubleAnimation) doubleAnimation->setTrigger("Fade");
    co_await waitSeconds(5.0f);
    doubleCoins = 1;
    if (doubleInfo) doubleInfo->setActive(false);
}

void BallScript::SetMagnet() {
    stopRoutine(magnetRoutine);
    if (magnetInfo && magnetInfo->activeSelf()) magnetInfo->setActive(false);
    magnet = true;
    if (magnetInfo) magnetInfo->setActive(true);
    play(electricitySound);
    magnetRoutine = startRoutine(MagnetTimer());
}

Routine BallScript::MagnetTimer() {
    co_await waitSeconds(15.0f);
    magnet = false;
    if (electricitySound) electricitySound->stop();
    if (magnetInfo) magnetInfo->setActive(false);
}

void BallScript::SetShield() {
    stopRoutine(shieldRoutine);
    if (shieldInfo && shieldInfo->activeSelf()) shieldInfo->setActive(false);
    shield = true;
    if (shieldInfo) shieldInfo->setActive(true);
    shieldRoutine = startRoutine(ShieldTimer());
}

Routine BallScript::ShieldTimer() {
    co_await waitSeconds(20.0f);
    shield = false;
    if (shieldInfo) shieldInfo->setActive(false);
}

void BallScript::SetGravity() {
    stopRoutine(gravityRoutine);
    gravity = true;
    gravityRoutine = startRoutine(GravityTimer());
}

Routine BallScript::GravityTimer() {
    co_await waitSeconds(15.0f);
    gravity = false;
}

void BallScript::SetSafety() {
    safetyOn = true;
    const float bottomEdge = CameraMover::cameraPos.y - CameraMover::cameraHeight / 2.0f;
    if (rb && object().position().y <= bottomEdge + 1.0f) rb->setVelocity({0.0f, 0.0f});
    // Still to come with the net's own component: destroy every net that has not caught the ball yet, then spawn
    // a new one from safetyNet at the origin (it places itself under the ball). Until then no net appears.
}

}  // namespace lv

// The in-game screen: the score, the height band, the end-of-run figures and count-up, the pause panel, the
// continues, and the widgets the run shows itself on.
#include "screens/GameUI.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "course/ObjectSpawner.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "platform/Wiring.h"
#include "run/BallScript.h"
#include "screens/RestartClearing.h"
#include "shared/Haptics.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

// Where a power-up's button, its marks and its widgets stand on the panel.
std::size_t at(PowerUp kind) {
    return static_cast<std::size_t>(powerUp(kind).place);
}

// Where a continue puts the ball, above the slingshot it drops into, and the slingshot after that, low enough
// that it stands clear of the score at the top of the view.
constexpr float kBallAboveRestart = 1.0f;
constexpr float kNextSlingshotAboveBall = 3.0f;

}  // namespace

void GameUI::awake() {
    // A new scene is a new run: the band starts over, and no request of the last run is carried into this one.
    RunState& state = runState(scene());
    state.gameUI(GameUIKey{}).height = 1;
    Requests& requests = state.requests();
    requests.changeScore = {};
    requests.addUp = {};
    requests.videoContinue = {};
    // Nothing of a paused run is carried into the next one.
    setWorldPaused(false);
}

void GameUI::start() {
    ball_ = wiring.ball;
    if (!ball_)
        if (GameObject* player = scene().findWithTag(tags::Player)) ball_ = player->body();
    Log& log = scene().log();
    wired_ = checkWired(ball_, "GameUI", "ball", log) && checkWired(wiring, "GameUI", log);
    for (std::size_t i = 0; i < kPowerUpCount && wired_; ++i)
        wired_ = checkWired(wiring.stockTexts[i], "GameUI", "stockTexts", log) &&
                 checkWired(wiring.buttonImages[i], "GameUI", "buttonImages", log) &&
                 checkWired(wiring.sparkles[i], "GameUI", "sparkles", log);
    if (!wired_) return;
    wiring.priceText->say(Text::number(prices[0]));
    UpdatePauseMenu();
}

void GameUI::update() {
    RunState& state = runState(scene());
    GameUIShared& shared = state.gameUI(GameUIKey{});
    Requests& requests = state.requests();
    // One band per tick at most: a ball that passes two thresholds at once takes two ticks to catch up.
    if (ball_ && ball_->object().position().y > GameUIShared::bandHeight * static_cast<float>(shared.height)) ++shared.height;
    if (!wired_) return;

    wiring.scoreText->say(Text::number(runState(scene()).ball().score));

    if (requests.changeScore.take()) {
        wiring.pauseButtonAnimator->setTrigger(triggers::End);
        setPauseButtonLive(false);
        if (wiring.pauseUI->activeSelf()) wiring.pauseUI->setActive(false);
        // The panel is put away, so the world moves again (the end panel's count-up runs on physics ticks).
        setWorldPaused(false);
        previousScore_ = static_cast<float>(runState(scene()).wallet().beforeLastStop());
        wiring.currentScoreText->say(Text::number(runState(scene()).wallet().beforeLastStop()));
        // The run has stored a beaten record before raising the request, so this is the record just set.
        const int speed = playerSettings(scene()).gameSpeedPercent();
        highScore_ = scene().prefs().getInt(keys::highScoreAt(speed));
        // A slower game's record is its own, and says so.
        wiring.highScoreText->say(speed == 100 ? Text("Highscore:     {0}").with(highScore_)
                                               : Text("Highscore at {0}%:  {1}").with(speed).with(highScore_));
    }

    // The paid continue looks as it is: ready while the balance covers its price, dimmed while it does not.
    if (wiring.payFace && wiring.ContinueButton->activeSelf() && continueAmount_ < maxContinues)
        wiring.payFace->colour =
            state.wallet().balance() >= prices[static_cast<std::size_t>(continueAmount_)] ? wiring.payReady : wiring.payShort;

    // The continue video has paid out. It counts only for a run that has ended in a death and may still go on:
    // a reward arriving at any other moment must neither move a living ball nor make a third continue.
    if (requests.videoContinue.take() && state.ball().stop && state.ball().dead && continueAmount_ < maxContinues)
        VideoContinue();
}

void GameUI::fixedUpdate() {
    Requests& requests = runState(scene()).requests();
    // The count-up waits for the end-of-run request to set the figure it counts from.
    if (!wired_ || !requests.addUp.raised() || requests.changeScore.raised()) return;
    const float balance = static_cast<float>(runState(scene()).wallet().balance());
    if (previousScore_ < balance) {
        previousScore_ += countUpPerSecond * scene().time().fixedDeltaTime;
    } else if (previousScore_ > balance) {
        // Overshot by less than a tick's worth, or the balance fell meanwhile: the figure snaps and the count ends.
        previousScore_ = balance;
        requests.addUp.take();
        scene().recorder().record("countup_end", [&] {
            return nlohmann::json{{"balance", runState(scene()).wallet().balance()}};
        });
    }
    wiring.currentScoreText->say(Text::number(static_cast<long long>(previousScore_)));
}

void GameUI::Pause() {
    if (!wired_ || runState(scene()).ball().stop) return;
    if (!paused_) {
        paused_ = true;
        scene().recorder().record("pause");
        setWorldPaused(true);
        UpdatePauseMenu();
        startRoutine(PlaySound());
        play(wiring.buttonSound);
        wiring.pauseUI->setActive(true);
        wiring.pauseAnimation->setTrigger(triggers::Open);
        wiring.pauseButtonAnimator->setTrigger(triggers::Hide);
        return;
    }
    paused_ = false;
    setWorldPaused(false);
    applyChosen();
    play(wiring.buttonSound);
    startRoutine(PlaySound());
    wiring.pauseButtonAnimator->setTrigger(triggers::Show);
    // The panel puts itself away when its closing clip ends; one already put away by a stop stays away.
    if (wiring.pauseUI->activeInHierarchy()) wiring.pauseAnimation->setTrigger(triggers::End);
}

bool GameUI::refuses(PowerUp choice) const {
    const RunState& state = runState(scene());
    return state.items().count(choice) < 1 || state.running(choice) || chosen_[at(choice)];
}

void GameUI::Choose(PowerUp choice) {
    if (!wired_) return;
    if (refuses(choice)) {
        play(wiring.invalidSound);
        return;
    }
    wiring.sparkles[at(choice)]->setTrigger(triggers::Chosen);
    play(wiring.itemSound);
    // Spent in memory only: the stocks reach the store when the run stops.
    runState(scene()).items().take(choice);
    chosen_[at(choice)] = true;
    UpdatePauseMenu();
}

void GameUI::UpdatePauseMenu() {
    if (!wired_) return;
    for (std::size_t i = 0; i < kPowerUpCount; ++i) {
        const PowerUp choice = atPlace(static_cast<int>(i));
        wiring.stockTexts[i]->say(Text("X {0}").with(runState(scene()).items().count(choice)));
        wiring.buttonImages[i]->colour = tinted(wiring.buttonArt[i], refuses(choice) ? grey : white);
    }
}

Colour GameUI::tinted(Colour art, Colour32 tint) {
    const Colour t(tint);
    return {art.r * t.r, art.g * t.g, art.b * t.b, art.a * t.a};
}

void GameUI::applyChosen() {
    scene().recorder().record("resume", [&] {
        nlohmann::json applied = nlohmann::json::array();
        for (std::size_t i = 0; i < kPowerUpCount; ++i)
            if (chosen_[i]) applied.push_back(recordName(atPlace(static_cast<int>(i))));
        return nlohmann::json{{"applied", applied}};
    });
    BallScript* ballScript = scene().find<BallScript>();
    // In the order of the table: double gems first, the safety net last.
    if (ballScript)
        for (const PowerUpDef& d : kPowerUps)
            if (chosen_[at(d.kind)]) ballScript->SetPowerUp(d.kind, PowerUpSource::Panel, pausedAimerSeconds);
    chosen_ = {};
    returned_ = {};
}

void GameUI::ReturnPendingChoices() {
    // The marks stay: a continue takes the units again and the next press of the pause button applies them.
    for (std::size_t i = 0; i < kPowerUpCount; ++i)
        if (chosen_[i] && !returned_[i]) {
            runState(scene()).items().give(atPlace(static_cast<int>(i)));
            returned_[i] = true;
        }
}

void GameUI::MoneyContinue() {
    GemWallet& wallet = runState(scene()).wallet();
    if (!wired_ || !runState(scene()).ball().stop || continueAmount_ >= maxContinues) return;
    const int price = prices[static_cast<std::size_t>(continueAmount_)];
    if (!wallet.spend(price, GemWallet::Reason::Continue)) {
        play(wiring.invalidSound);
        buzz(scene(), Buzz::Refused);
        stopRoutine(notEnough_);
        notEnough_ = startRoutine(NotEnough());
        return;
    }
    recordContinue("paid", price);
    restart();
}

void GameUI::VideoContinue() {
    if (!wired_) return;
    recordContinue("video", 0);
    restart();
}

void GameUI::recordContinue(const char* way, int price) {
    scene().recorder().record("continue", [&] {
        return nlohmann::json{{"way", way}, {"price", price}, {"balance", runState(scene()).wallet().balance()}};
    });
}

void GameUI::restart() {
    Scene& s = scene();
    GameObject& ballObject = ball_->object();
    // A ball stuck to a spike is taken off it, and the spike goes.
    if (GameObject* holder = ballObject.parent()) {
        ballObject.setParent(nullptr);
        s.destroy(*holder);
    }
    const float y = runState(scene()).camera().pos.y;
    const Vec2 restartSlingshot{0.0f, y};
    const Vec2 nextSlingshot{0.0f, y + kBallAboveRestart + kNextSlingshotAboveBall};
    // The old slingshots where the new ones go would double their arms.
    RestartClearing::clearSlingshotsAt(s, restartSlingshot);
    RestartClearing::clearSlingshotsAt(s, nextSlingshot);
    spawnPlainSlingshot(restartSlingshot);
    const Vec2 restartPoint{0.0f, y + kBallAboveRestart};
    ball_->setPosition(restartPoint);
    ball_->setVelocity({0.0f, 0.0f});
    RestartClearing::clearAround(s, restartPoint);
    if (CircleShape* shape = ballObject.get<CircleShape>()) shape->setEnabled(true);
    runState(s).continueRun();
    // With no speed it drops into the slingshot below, which catches it as at the start of a run.
    ball_->setKinematic(false);
    spawnPlainSlingshot(nextSlingshot);

    ++continueAmount_;
    if (continueAmount_ >= maxContinues)
        wiring.continueHolder->setActive(false);
    else
        wiring.priceText->say(Text::number(prices[static_cast<std::size_t>(continueAmount_)]));

    // What was chosen on the pause panel before the death went back to the stock at the stop: it is taken
    // again, to be applied at the next press of the pause button, unless the stock no longer holds it.
    for (std::size_t i = 0; i < kPowerUpCount; ++i)
        if (returned_[i]) {
            if (!runState(s).items().take(atPlace(static_cast<int>(i)))) chosen_[i] = false;
            returned_[i] = false;
        }

    if (BallScript* ballScript = s.find<BallScript>()) ballScript->SetAim(continueAimerSeconds, PowerUpSource::Continue);
    wiring.pauseButtonAnimator->setTrigger(triggers::Start);
    setPauseButtonLive(true);
    play(wiring.continueSound);
    wiring.ContinueButton->setActive(false);
}

void GameUI::spawnPlainSlingshot(Vec2 at) {
    GameObject& made = scene().spawn(*wiring.slingshot, Vec3{at.x, at.y, 0.0f});
    // A continue's slingshots carry no bombs or spike and stay still: the ball comes back to a safe place.
    if (ObjectSpawner* hazards = made.get<ObjectSpawner>()) hazards->wiring.active = false;
}

void GameUI::setPauseButtonLive(bool live) {
    wiring.pauseButton->interactable = live;
}

void GameUI::setWorldPaused(bool still) {
    // Game time stops: physics, the run's timed routines, power-up and hazard clocks and the count-ups all stand
    // still, while the panel's own clips and sounds run on real time.
    scene().time().timeScale = still ? 0.0f : 1.0f;
}

void GameUI::ReturnFromShop() {
    if (wiring.pauseButtonAnimator) wiring.pauseButtonAnimator->setTrigger(triggers::Start);
    if (wiring.pauseButton) setPauseButtonLive(true);
    runState(scene()).requests().leaveMenu.raise();
}

Routine GameUI::NotEnough() {
    wiring.scoreText->colour = red;
    if (wiring.notEnoughText) wiring.notEnoughText->say(notEnoughGems);
    co_await waitSeconds(1.0f);
    wiring.scoreText->colour = blue;
    co_await waitSeconds(notEnoughSeconds - 1.0f);
    if (wiring.notEnoughText) wiring.notEnoughText->text.clear();
}

Routine GameUI::PlaySound() {
    // Real time: the swipe that follows the panel coming in plays while the game stands still.
    co_await waitRealSeconds(0.35f);
    play(wiring.swipeSound);
}

void GameUI::play(AudioSource* sound) {
    if (sound) sound->play();
}

void GameUI::ShowGameScreen() {
    if (wiring.gameCanvas) wiring.gameCanvas->setActive(true);
    if (wiring.menuAnimator) wiring.menuAnimator->setTrigger(triggers::Hide);
    // The menu whooshes away as it slides off.
    if (BallScript* ballScript = scene().find<BallScript>()) ballScript->Woosh();
}

void GameUI::ScoreAnimation(int which) {
    constexpr std::string_view names[] = {triggers::Grow, triggers::Shake, triggers::Spin};
    if (wiring.gameAnimator && which >= 0 && which < 3) wiring.gameAnimator->setTrigger(names[which]);
}

void GameUI::CelebrateHighscore() {
    if (wiring.gameAnimator) wiring.gameAnimator->setTrigger(triggers::Highscore);
    if (wiring.highscoreParticles) wiring.highscoreParticles->setActive(true);
}

void GameUI::ShowShop() {
    if (wiring.pauseButtonAnimator) wiring.pauseButtonAnimator->setTrigger(triggers::End);
    if (wiring.pauseButton) setPauseButtonLive(false);
    if (wiring.shopCanvas) wiring.shopCanvas->setActive(true);
}

void GameUI::ShowEndPanel() {
    if (wiring.endCard && wiring.continueHolder)
        wiring.endCard->rect = wiring.continueHolder->activeSelf() ? wiring.endCardWithOffers : wiring.endCardWithout;
    if (wiring.notEnoughText) wiring.notEnoughText->text.clear();
    if (wiring.ContinueButton) wiring.ContinueButton->setActive(true);
    if (wiring.endPanelAnimation) wiring.endPanelAnimation->setTrigger(triggers::Open);
}

void GameUI::ShowPowerUp(PowerUp kind, bool shown) {
    if (kind != PowerUp::Double || !wiring.doubleInfo) return;
    // Shown anew: a tag already up starts again from the beginning.
    if (wiring.doubleInfo->activeSelf()) wiring.doubleInfo->setActive(false);
    if (shown) wiring.doubleInfo->setActive(true);
}

void GameUI::FadePowerUp(PowerUp kind) {
    if (kind == PowerUp::Double && wiring.doubleAnimation) wiring.doubleAnimation->setTrigger(triggers::Fade);
}

}  // namespace lv

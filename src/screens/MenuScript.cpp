// The main menu: the day stamp, the sound switch, the rating prompts, the panels and the maker's links.
#include "screens/MenuScript.h"

#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/LinkOpener.h"
#include "platform/PlayerSettings.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/Wiring.h"
#include "shared/DailyCourse.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

void stopTakingTouches(GameObject& object) {
    for (Widget* widget : object.getAll<Widget>()) widget->raycastTarget = false;
    for (GameObject* child : object.children()) stopTakingTouches(*child);
}

}  // namespace

void MenuScript::awake() {
    // Before any start of the scene, so the return reminder's start already sees a new day's flag lowered.
    PrefStore& prefs = scene().prefs();
    const int today = daily::dayOf(scene().services().clock.now());
    Days_ = prefs.getInt(keys::days);
    if (today - Days_ >= 1) {
        prefs.setInt(keys::notifications, 0);
        prefs.setInt(keys::days, today);
        Days_ = today;
    }
}

void MenuScript::start() {
    Scene& s = scene();
    PrefStore& prefs = s.prefs();
    Log& log = s.log();
    checkWired(wiring, "MenuScript", log);

    // The switch is the player's settings' (a store that never held it means sound on; that default is not
    // written).
    const bool muted = !playerSettings(s).sound();
    s.audio().setPaused(muted);
    showPicture();

    TotalGames_ = prefs.getInt(keys::totalGames);
    s.recorder().record("menu_open", [&] { return nlohmann::json{{"games", TotalGames_}, {"muted", muted}}; });

    // The rating prompt: after the first 25 games, and once more after 100, unless the player has rated already.
    // A player who first comes with 100 or more games sees the panel once and is done with both.
    Rated_ = prefs.getInt(keys::rated);
    if (Rated_ != 0) return;
    AskRate1_ = prefs.getInt(keys::askRate1);
    AskRate2_ = prefs.getInt(keys::askRate2);
    if (TotalGames_ < firstPromptGames) return;
    const bool first = AskRate1_ == 0;
    const bool second = TotalGames_ >= secondPromptGames && AskRate2_ == 0;
    if (first) {
        AskRate1_ = 1;
        prefs.setInt(keys::askRate1, 1);
    }
    if (second) {
        AskRate2_ = 1;
        prefs.setInt(keys::askRate2, 1);
    }
    if (!first && !second) return;
    showPanel(wiring.RateInfoQuick);
    s.recorder().record("rate_prompt", [&] {
        return nlohmann::json{{"games", TotalGames_}, {"first", first}, {"second", second}};
    });
}

void MenuScript::update() {
    // A run that ends before the menu has gone takes the menu with it: the end-of-run panel is the screen now.
    if (runState(scene()).ball().stop && wiring.menuAnimator && !wiring.menuAnimator->isPlaying())
        wiring.menuAnimator->setTrigger(triggers::Hide);
    // A menu on its way out takes no touches: the touch that sent it away may go on to pull the ball.
    if (!leaving_ && wiring.menuAnimator && wiring.menuAnimator->currentClip() == triggers::Hide) {
        leaving_ = true;
        if (wiring.menuCanvas) stopTakingTouches(*wiring.menuCanvas);
    }
    if (!ChangeImage_) return;
    showPicture();
    ChangeImage_ = false;
}

bool MenuScript::takesTouches() const {
    return wiring.menuCanvas && wiring.menuCanvas->activeInHierarchy() && !leaving_;
}

void MenuScript::Mute() {
    PlayerSettings& settings = playerSettings(scene());
    settings.setSound(!settings.sound());
    scene().audio().setPaused(!settings.sound());
    ChangeImage_ = true;
    play(wiring.buttonSound);
    scene().recorder().record("sound_toggle", [&] { return nlohmann::json{{"muted", !settings.sound()}}; });
}

void MenuScript::hideCanvas() {
    if (wiring.menuCanvas) wiring.menuCanvas->setActive(false);
}

void MenuScript::ShowRateInfo() {
    play(wiring.buttonSound);
    startRoutine(PlaySound());
    showPanel(wiring.RateInfo);
}

void MenuScript::ShowCredits() {
    play(wiring.buttonSound);
    startRoutine(PlaySound());
    showPanel(wiring.Credits);
}

void MenuScript::ShowGems() {
    play(wiring.buttonSound);
    startRoutine(PlaySound());
    showPanel(wiring.GemCanvas);
}

void MenuScript::HideRateInfo() {
    play(wiring.buttonSound);
    hidePanel(wiring.RateInfo);
}

void MenuScript::HideRateInfo2() {
    play(wiring.buttonSound);
    hidePanel(wiring.RateInfoQuick);
}

void MenuScript::HideCredits() {
    play(wiring.buttonSound);
    hidePanel(wiring.Credits);
}

void MenuScript::HideGems() {
    play(wiring.buttonSound);
    hidePanel(wiring.GemCanvas);
}

void MenuScript::TwitterFollow() {
    play(wiring.buttonSound);
    if (const Settings* settings = scene().services().settings) open(settings->store.socialPage, "social");
}

void MenuScript::Hopvale() {
    if (const Settings* settings = scene().services().settings) open(storeLink(settings->store.hopvalePackage), "hopvale");
}

void MenuScript::Tapquell() {
    if (const Settings* settings = scene().services().settings) open(storeLink(settings->store.tapquellPackage), "tapquell");
}

Routine MenuScript::PlaySound() {
    co_await waitSeconds(0.35f);
    play(wiring.swipeSound);
}

void MenuScript::showPicture() {
    const SoundPicture& picture = playerSettings(scene()).sound() ? wiring.soundON : wiring.soundOFF;
    if (wiring.muteImage) wiring.muteImage->colour = picture.colour;
    if (wiring.muteStrike) wiring.muteStrike->setActive(picture.struck);
    if (wiring.muteCaption) wiring.muteCaption->say(picture.caption);
}

void MenuScript::showPanel(GameObject* panel) {
    if (!panel) return;
    panel->setActive(true);
    // A panel comes in with its own animation when it has one.
    if (Animator* animator = panel->get<Animator>(); animator && animator->clips.contains(triggers::Open))
        animator->setTrigger(triggers::Open);
}

void MenuScript::hidePanel(GameObject* panel) {
    if (panel) panel->setActive(false);
}

void MenuScript::open(const std::string& address, const char* target) {
    LinkOpener* links = scene().services().links;
    const bool opened = links && links->open(address);
    scene().recorder().record("link_open", [&] { return nlohmann::json{{"target", target}, {"opened", opened}}; });
}

void MenuScript::play(AudioSource* sound) {
    if (sound) sound->play();
}

}  // namespace lv

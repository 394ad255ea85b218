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

int MenuScript::dayNumber(std::int64_t utcSeconds) {
    if (utcSeconds < dayZeroUtc) return 0;
    return static_cast<int>((utcSeconds - dayZeroUtc) / secondsPerDay);
}

void MenuScript::awake() {
    // Before any start of the scene, so the return reminder's start already sees a new day's flag lowered.
    PrefStore& prefs = scene().prefs();
    const int today = dayNumber(scene().services().clock.now());
    Days = prefs.getInt(keys::days);
    if (today - Days >= 1) {
        prefs.setInt(keys::notifications, 0);
        prefs.setInt(keys::days, today);
        Days = today;
    }
}

void MenuScript::start() {
    Scene& s = scene();
    PrefStore& prefs = s.prefs();
    Log& log = s.log();
    checkWired(menuCanvas, "MenuScript", "menuCanvas", log);
    checkWired(menuAnimator, "MenuScript", "menuAnimator", log);
    checkWired(muteImage, "MenuScript", "muteImage", log);
    checkWired(RateInfoQuick, "MenuScript", "RateInfoQuick", log);

    // The switch is the player's settings' (a store that never held it means sound on; that default is not
    // written).
    const bool muted = !playerSettings(s).sound();
    s.audio().setPaused(muted);
    showPicture();

    TotalGames = prefs.getInt(keys::totalGames);
    s.recorder().record("menu_open", [&] { return nlohmann::json{{"games", TotalGames}, {"muted", muted}}; });

    // The rating prompt: after the first 25 games, and once more after 100, unless the player has rated already.
    // A player who first comes with 100 or more games sees the panel once and is done with both.
    Rated = prefs.getInt(keys::rated);
    if (Rated != 0) return;
    AskRate1 = prefs.getInt(keys::askRate1);
    AskRate2 = prefs.getInt(keys::askRate2);
    if (TotalGames < firstPromptGames) return;
    const bool first = AskRate1 == 0;
    const bool second = TotalGames >= secondPromptGames && AskRate2 == 0;
    if (first) {
        AskRate1 = 1;
        prefs.setInt(keys::askRate1, 1);
    }
    if (second) {
        AskRate2 = 1;
        prefs.setInt(keys::askRate2, 1);
    }
    if (!first && !second) return;
    showPanel(RateInfoQuick);
    s.recorder().record("rate_prompt", [&] {
        return nlohmann::json{{"games", TotalGames}, {"first", first}, {"second", second}};
    });
}

void MenuScript::update() {
    // A run that ends before the menu has gone takes the menu with it: the end-of-run panel is the screen now.
    if (runState(scene()).ball().stop && menuAnimator && !menuAnimator->isPlaying()) menuAnimator->setTrigger(triggers::Hide);
    // A menu on its way out takes no touches: the touch that sent it away may go on to pull the ball.
    if (!leaving_ && menuAnimator && menuAnimator->currentClip() == triggers::Hide) {
        leaving_ = true;
        if (menuCanvas) stopTakingTouches(*menuCanvas);
    }
    if (!ChangeImage) return;
    showPicture();
    ChangeImage = false;
}

bool MenuScript::takesTouches() const {
    return menuCanvas && menuCanvas->activeInHierarchy() && !leaving_;
}

void MenuScript::Mute() {
    PlayerSettings& settings = playerSettings(scene());
    settings.setSound(!settings.sound());
    scene().audio().setPaused(!settings.sound());
    ChangeImage = true;
    play(buttonSound);
    scene().recorder().record("sound_toggle", [&] { return nlohmann::json{{"muted", !settings.sound()}}; });
}

void MenuScript::hideCanvas() {
    if (menuCanvas) menuCanvas->setActive(false);
}

void MenuScript::ShowRateInfo() {
    play(buttonSound);
    startRoutine(PlaySound());
    showPanel(RateInfo);
}

void MenuScript::ShowCredits() {
    play(buttonSound);
    startRoutine(PlaySound());
    showPanel(Credits);
}

void MenuScript::ShowGems() {
    play(buttonSound);
    startRoutine(PlaySound());
    showPanel(GemCanvas);
}

void MenuScript::HideRateInfo() {
    play(buttonSound);
    hidePanel(RateInfo);
}

void MenuScript::HideRateInfo2() {
    play(buttonSound);
    hidePanel(RateInfoQuick);
}

void MenuScript::HideCredits() {
    play(buttonSound);
    hidePanel(Credits);
}

void MenuScript::HideGems() {
    play(buttonSound);
    hidePanel(GemCanvas);
}

void MenuScript::TwitterFollow() {
    play(buttonSound);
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
    play(swipeSound);
}

void MenuScript::showPicture() {
    const SoundPicture& picture = playerSettings(scene()).sound() ? soundON : soundOFF;
    if (muteImage) muteImage->colour = picture.colour;
    if (muteStrike) muteStrike->setActive(picture.struck);
    if (muteCaption) muteCaption->say(picture.caption);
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

// The main menu's component: the day stamp that lets the return reminder schedule anew, the sound switch, the
// rating prompts after enough games, the credits, rating and gems panels, and the links to the maker's pages.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace lv {

class Animator;
class AudioSource;
class GameObject;
class Label;

// What the sound button shows for one state of the switch: its sign's colour, whether the sign is struck
// through, and the caption under it.
struct SoundPicture {
    Colour colour = Colour::white();
    bool struck = false;
    std::string caption;
};

class MenuScript : public ComponentOf<MenuScript> {
public:
    // The automatic rating prompt comes after this many games, and once more after the second figure.
    static constexpr int firstPromptGames = 25;
    static constexpr int secondPromptGames = 100;

    // Set in the scene.
    struct Wiring {
        GameObject* menuCanvas = nullptr;
        Animator* menuAnimator = nullptr;  // its "Hide" clip ends in hideCanvas
        Label* muteImage = nullptr;        // the sound button's sign
        GameObject* muteStrike = nullptr;  // the stroke across the sign while muted
        Label* muteCaption = nullptr;
        SoundPicture soundON, soundOFF;
        GameObject* RateInfo = nullptr;       // the rating panel opened from the menu
        GameObject* RateInfoQuick = nullptr;  // the same offer, shown by itself after enough games
        GameObject* Credits = nullptr;
        GameObject* GemCanvas = nullptr;  // the gems panel
        AudioSource* buttonSound = nullptr;
        AudioSource* swipeSound = nullptr;

        template <class V>
        void visit(V& v) {
            v.need(menuCanvas, "menuCanvas");
            v.need(menuAnimator, "menuAnimator");
            v.need(muteImage, "muteImage");
            v.may(muteStrike, "muteStrike");
            v.may(muteCaption, "muteCaption");
            v.may(RateInfo, "RateInfo");
            v.need(RateInfoQuick, "RateInfoQuick");
            v.may(Credits, "Credits");
            v.may(GemCanvas, "GemCanvas");
            v.may(buttonSound, "buttonSound");
            v.may(swipeSound, "swipeSound");
        }
    };
    Wiring wiring;

    void awake() override;
    void start() override;
    void update() override;
    // The menu is up and takes touches: not on its way out, not gone.
    bool takesTouches() const;

    // The sound button: flips the switch, stores it and pauses or resumes every sound.
    void Mute();
    // The switch was flipped elsewhere (the settings screen): the sound button shows it on the next tick.
    void soundSwitched() { ChangeImage_ = true; }
    // The end of the menu's hiding animation.
    void hideCanvas();
    void ShowRateInfo();
    void ShowCredits();
    void ShowGems();
    void HideRateInfo();
    void HideRateInfo2();
    void HideCredits();
    void HideGems();
    // The maker's social page, and the store pages of the maker's two other games.
    void TwitterFollow();
    void Hopvale();
    void Tapquell();
    // The swipe that follows a panel's opening.
    Routine PlaySound();

private:
    void showPicture();
    void showPanel(GameObject* panel);
    void hidePanel(GameObject* panel);
    void open(const std::string& address, const char* target);
    void play(AudioSource* sound);

    bool leaving_ = false;
    // As read at start.
    bool ChangeImage_ = false;
    int Rated_ = 0;
    int TotalGames_ = 0;
    int AskRate1_ = 0;
    int AskRate2_ = 0;
    int Days_ = 0;
};

}  // namespace lv

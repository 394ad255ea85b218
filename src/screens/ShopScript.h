// The shop screen's component: ball colours and patterns bought once and then chosen freely, pattern colours
// chosen for nothing, single units of the six power-ups (the first of each free), the gem balance counting down
// after a purchase, and the leaving that gives the ball its new look.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/SpriteShape.h"
#include "shared/RunScreen.h"
#include "shared/RunState.h"

namespace lv {

class Animator;
class AudioSource;
class GameObject;
class Image;
class Label;
class Outline;

class ShopScript : public ComponentOf<ShopScript> {
public:
    // A ball colour or a pattern not yet owned costs this; once bought it is chosen for nothing.
    static constexpr int lookPrice = 50;
    // The shown balance runs down to the real one at this many gems a second.
    static constexpr float countPerSecond = 20.0f;

    // The power-ups on offer: their names, prices, keys and places come from the power-up table.
    static constexpr std::size_t offerCount = kPowerUpCount;
    static std::size_t place(PowerUp kind) { return static_cast<std::size_t>(powerUp(kind).place); }

    // How a pattern is drawn on a ball of a given size: its picture, its size as a fraction of the ball's, and
    // its parameter (a length, for rings, is a fraction of the ball too).
    struct PatternPicture {
        SpriteShape shape;
        Vec2 sizeOnBall;
        float param;
        bool paramIsLength;
    };
    // A button that shows a look: the ball and the pattern on it.
    struct LookButton {
        Image* ball = nullptr;
        Image* pattern = nullptr;
    };

    static constexpr const char* notEnoughGems = "Not enough gems";
    static constexpr float notEnoughSeconds = 1.5f;
    static constexpr Colour32 blue{1, 249, 250, 255};  // the gem label's colour
    static constexpr Colour32 refusedRed{255, 70, 95, 255};

    // Set with the scene's layout.
    struct Wiring {
        GameObject* shopCanvas = nullptr;
        std::vector<Outline*> ballOutlines, patternOutlines, colourOutlines;
        std::vector<LookButton> ballButtons, patternButtons, colourButtons;
        std::vector<PatternPicture> patternPictures;  // by pattern index
        Label* scoreText = nullptr;
        AudioSource* buttonSound = nullptr;
        AudioSource* invalidSound = nullptr;
        std::vector<GameObject*> BuyBalls, BuyPatterns;  // price tags: entry i belongs to item i + 1
        Animator* shopAnimator = nullptr;                // "Leave", whose end calls Hide
        // By the cards' places in the shop.
        std::array<Label*, offerCount> stockTexts{};
        std::array<Label*, offerCount> priceTexts{};
        std::array<GameObject*, offerCount> priceGems{};  // the gem sign after each price, hidden while it reads "FREE!"
        std::array<const GameObject*, 3> particles{};     // buy effects: aimer and looks, double gems, the others
        Animator* scoreAnimation = nullptr;               // the gem label's "NotEnough"
        RunScreen* runScreen = nullptr;                   // told when the shop is left: the pause button comes back
        // Prices are written in tagReady while the balance covers them and in tagShort while it does not; a refused
        // press says why beside the button pressed, on its section's heading line, for notEnoughSeconds.
        Colour tagReady, tagShort;
        Label* notEnoughText = nullptr;  // moved to the line of the pressed button's section heading
        std::vector<float> headingRows;  // the canvas heights of the sections' headings, top to bottom

        template <class V>
        void visit(V& v) {
            v.may(shopCanvas, "shopCanvas");
            v.may(ballOutlines, "ballOutlines");
            v.may(patternOutlines, "patternOutlines");
            v.may(colourOutlines, "colourOutlines");
            v.may(scoreText, "scoreText");
            v.may(buttonSound, "buttonSound");
            v.may(invalidSound, "invalidSound");
            v.may(BuyBalls, "BuyBalls");
            v.may(BuyPatterns, "BuyPatterns");
            v.may(shopAnimator, "shopAnimator");
            v.may(stockTexts, "stockTexts");
            v.may(priceTexts, "priceTexts");
            v.may(priceGems, "priceGems");
            v.may(particles, "particles");
            v.may(scoreAnimation, "scoreAnimation");
            v.may(runScreen, "runScreen");
            v.may(notEnoughText, "notEnoughText");
        }
    };
    Wiring wiring;

    // What the player owns and has chosen, as read from the store.
    const std::vector<int>& boughtBalls() const { return BoughtBalls_; }
    const std::vector<int>& boughtPatterns() const { return BoughtPatterns_; }
    // By the cards' places: the free first unit of each power-up taken.
    const std::array<int, offerCount>& gotFree() const { return gotFree_; }
    float shownBalance() const { return previousScore_; }  // the gem figure shown, counting down after a purchase

    void start() override;
    void update() override;
    void fixedUpdate() override;

    // The buttons. `buttonCentre` is where the pressed button stands on the canvas: its buy effect shows there.
    void ChooseBall(int index, Vec2 buttonCentre);
    void ChoosePattern(int index, Vec2 buttonCentre);
    void ChooseColour(int index);
    void ChoosePowerUp(PowerUp kind, Vec2 buttonCentre);
    // The leave button: the ball takes the chosen look and the screen slides away.
    void HideShop();
    // The end of the leaving clip.
    void Hide();

    // The index a look button's name stands for, or -1 when the name is not a plain decimal number.
    static int indexFromName(std::string_view name);

private:
    struct LookKind;
    void chooseLook(const LookKind& kind, int index, Vec2 buttonCentre);
    void refuse(std::string_view item, Vec2 buttonCentre);
    void paintPrices();
    Routine SayNotEnough();
    RoutineHandle notEnough_;
    void refresh();
    void readChoice();
    void showChoice(bool shown);
    void hideOwnedTags();
    void showStocks();
    void paintLooks();
    void paintPattern(Image& picture, const Image& ball, int pattern, int colour) const;
    void showFigure();
    void effect(int entry, Vec2 at);
    void play(AudioSource* sound);

    std::vector<int> BoughtBalls_, BoughtPatterns_;
    std::array<int, offerCount> gotFree_{};
    int currentBall_ = 0, currentPattern_ = 0, currentColour_ = 0;
    bool BuyText_ = false;
    bool change_ = false;         // a choice was accepted: the screen is brought up to date on the next frame
    float previousScore_ = 0.0f;  // the gem figure shown
};

}  // namespace lv

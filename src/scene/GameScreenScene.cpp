// The in-game screen's layout: the score and the pause button, the pause panel with its six power-up buttons,
// and the end-of-run panel with the gem count-up, the high score and the two continue offers. Laid out on the
// 540 x 960 canvas with a margin of at least 24 pixels to every edge; the window letterboxes the canvas, so the
// layout holds at any window size.
#include <array>
#include <string>
#include <utility>

#include "colours/ColourScript.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Widgets.h"
#include "scene/GameScene.h"
#include "scene/LiveLabel.h"
#include "scene/Sounds.h"
#include "scene/WidgetKit.h"
#include "screens/GameUI.h"
#include "shared/RunState.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

using C = ColourScript;

// Depths: the in-game screen under the end-of-run panel, both under the pause panel.
constexpr int kGameOrder = 2;
// The dimming behind the end panel sits at 9 and its contents at 11 and 12, so the whole panel
// fits between the in-game screen and the pause panel.
constexpr int kEndOrder = 10;
// The card, buttons, icons and sparkles of the pause panel stack upwards from here to 24.
constexpr int kPauseOrder = 20;

constexpr Colour kCardColour{0.06f, 0.04f, 0.13f, 0.95f};
constexpr Colour kFaceColour{0.13f, 0.10f, 0.25f, 1.0f};
constexpr Colour kInk{0.05f, 0.03f, 0.12f, 1.0f};  // text on a bright button

using kit::addButton;
using kit::addImage;
using kit::addSound;
using kit::addText;
using kit::centredAt;
using kit::clip;

// A run on the course of the day says so, small, in the top left corner across from the pause button.
void buildDailyMark(Scene& scene, GameObject& canvas) {
    if (runState(scene).daily().day() == 0) return;
    addText(scene, canvas, "Todays Course Mark", "TODAY'S COURSE",
            centredAt({0.0f, 0.0f}, {24.0f + 65.0f, 68.0f}, {130.0f, 24.0f}), 15.0f, C::Orange, kGameOrder, true)
        .oneLine = true;
}

void buildScoreAndPauseButton(Scene& scene, GameObject& canvas, GameUI& ui) {
    Label& score = addText(scene, canvas, "Score", "0", centredAt({0.5f, 0.0f}, {0.0f, 70.0f}, {300.0f, 88.0f}), 66.0f,
                           GameUI::blue, kGameOrder, true);
    Animator& scoreAnimator = score.object().add<Animator>();
    scoreAnimator.clips[std::string(triggers::Grow)] = clip({{AnimProperty::Scale, 1.0f, 1.35f, 0.0f, 0.1f, Ease::OutQuad},
                                                             {AnimProperty::Scale, 1.35f, 1.0f, 0.1f, 0.2f, Ease::OutBack}});
    scoreAnimator.clips[std::string(triggers::Shake)] = clip({{AnimProperty::OffsetX, 0.0f, 12.0f, 0.0f, 0.05f, Ease::Linear},
                                                              {AnimProperty::OffsetX, 12.0f, -12.0f, 0.05f, 0.1f, Ease::Linear},
                                                              {AnimProperty::OffsetX, -12.0f, 0.0f, 0.15f, 0.05f, Ease::Linear}});
    scoreAnimator.clips[std::string(triggers::Spin)] = clip({{AnimProperty::Rotation, 0.0f, 360.0f, 0.0f, 0.35f, Ease::OutQuad}});
    scoreAnimator.clips[std::string(triggers::Highscore)] =
        clip({{AnimProperty::Scale, 1.0f, 1.6f, 0.0f, 0.25f, Ease::OutBack},
              {AnimProperty::Scale, 1.6f, 1.0f, 0.6f, 0.4f, Ease::InOutQuad}});
    ui.wiring.scoreText = &score;
    ui.wiring.gameAnimator = &scoreAnimator;

    RectTransform corner;
    corner.anchor = {1.0f, 0.0f};
    corner.pivot = {1.0f, 0.0f};
    corner.position = {-24.0f, 30.0f};
    corner.size = {76.0f, 76.0f};
    Button& pause = addButton(scene, canvas, "Pause Button", corner, Colour(C::White).withAlpha(0.14f),
                              Colour(C::White).withAlpha(0.4f), 20.0f, kGameOrder);
    // The pause sign: two bars on the button.
    const Vec2 centre = corner.canvasRect().centre();
    for (float side : {-1.0f, 1.0f})
        addImage(scene, pause.object(), "Pause Bar", centredAt({0.0f, 0.0f}, centre + Vec2{side * 10.0f, 0.0f}, {12.0f, 32.0f}),
                 SpriteShape::RoundedBox, Colour(C::White).withAlpha(0.92f), 0.5f, kGameOrder);
    pause.onPress = [&ui](Button&) { ui.Pause(); };
    pause.answers = Button::kBack | Button::kPause;  // Escape, B, Start or a shoulder pauses a run
    Animator& pauseAnimator = pause.object().add<Animator>();
    // The pause button, the panel and its sparkles play while the game stands still.
    pauseAnimator.useUnscaledTime = true;
    pauseAnimator.clips[std::string(triggers::Hide)] = clip({{AnimProperty::Alpha, 1.0f, 0.0f, 0.0f, 0.15f, Ease::OutQuad},
                                                             {AnimProperty::Scale, 1.0f, 0.7f, 0.0f, 0.15f, Ease::OutQuad}});
    pauseAnimator.clips[std::string(triggers::Show)] = clip({{AnimProperty::Alpha, 0.0f, 1.0f, 0.0f, 0.2f, Ease::OutQuad},
                                                             {AnimProperty::Scale, 0.7f, 1.0f, 0.0f, 0.3f, Ease::OutBack}});
    pauseAnimator.clips[std::string(triggers::End)] = clip({{AnimProperty::Alpha, 1.0f, 0.0f, 0.0f, 0.3f, Ease::OutQuad}});
    pauseAnimator.clips[std::string(triggers::Start)] = clip({{AnimProperty::Alpha, 0.0f, 1.0f, 0.0f, 0.3f, Ease::OutQuad},
                                                              {AnimProperty::Scale, 0.4f, 1.0f, 0.0f, 0.45f, Ease::OutBack}});
    ui.wiring.pauseButton = &pause;
    ui.wiring.pauseButtonAnimator = &pauseAnimator;
}

void buildPausePanel(Scene& scene, GameObject& canvas, GameUI& ui) {
    GameObject& panel = scene.create("Pause Panel", &canvas);
    // The backdrop covers the whole screen, so no touch meant for the panel reaches the ball beneath it.
    Image& backdrop = panel.add<Image>();
    backdrop.rect = centredAt({0.5f, 0.5f}, {}, kCanvasSize);
    backdrop.picture = SpriteShape::Box;
    backdrop.colour = Colour{0.01f, 0.0f, 0.04f, 0.72f};
    backdrop.sortingOrder = kPauseOrder;
    Animator& panelAnimator = panel.add<Animator>();
    panelAnimator.useUnscaledTime = true;
    panelAnimator.clips[std::string(triggers::Open)] = clip({{AnimProperty::Alpha, 0.0f, 1.0f, 0.0f, 0.18f, Ease::OutQuad},
                                                             {AnimProperty::Scale, 0.92f, 1.0f, 0.0f, 0.3f, Ease::OutBack}});
    AnimClip close = clip({{AnimProperty::Alpha, 1.0f, 0.0f, 0.0f, 0.2f, Ease::InQuad},
                           {AnimProperty::Scale, 1.0f, 0.94f, 0.0f, 0.2f, Ease::InQuad}});
    close.onEnd = [](Animator& a) { a.object().setActive(false); };
    panelAnimator.clips[std::string(triggers::End)] = std::move(close);
    ui.wiring.pauseUI = &panel;
    ui.wiring.pauseAnimation = &panelAnimator;

    const Vec2 mid{0.5f, 0.5f};
    Image& card = addImage(scene, panel, "Pause Card", centredAt(mid, {}, {476.0f, 660.0f}), SpriteShape::RoundedBox, kCardColour,
                           28.0f, kPauseOrder + 1);
    card.raycastTarget = true;
    card.object().add<Outline>().colour = Colour(C::Cyan).withAlpha(0.45f);
    addText(scene, panel, "Pause Title", "PAUSED", centredAt(mid, {0.0f, -272.0f}, {420.0f, 60.0f}), 46.0f, C::Cyan,
            kPauseOrder + 2, true);
    addText(scene, panel, "Pause Hint", "Power-ups start when you resume", centredAt(mid, {0.0f, -218.0f}, {420.0f, 56.0f}),
            19.0f, Colour(C::White).withAlpha(0.75f), kPauseOrder + 2);

    constexpr Vec2 cell{136.0f, 176.0f};
    for (int place = 0; place < static_cast<int>(kPowerUpCount); ++place) {
        const PowerUpDef& look = powerUp(atPlace(place));
        const auto i = static_cast<std::size_t>(place);
        const Vec2 at{(static_cast<float>(i % 3) - 1.0f) * 148.0f, i < 3 ? -88.0f : 100.0f};
        Button& b = addButton(scene, panel, look.button, centredAt(mid, at, cell), kFaceColour,
                              Colour(look.colour).withAlpha(0.35f), 20.0f, kPauseOrder + 2);
        GameObject& face = b.object();
        const Vec2 iconAt = at + Vec2{0.0f, -34.0f};
        Image& icon = addImage(scene, face, std::string(look.name) + " Icon", centredAt(mid, iconAt, {62.0f, 62.0f}), look.icon,
                               look.colour, look.iconParam, kPauseOrder + 3);
        if (look.kind == PowerUp::Double)
            addText(scene, face, "Double Mark", "x2", centredAt(mid, iconAt + Vec2{0.0f, 3.0f}, {60.0f, 30.0f}), 20.0f, kInk,
                    kPauseOrder + 4, true)
                .glow = false;
        addText(scene, face, std::string(look.name) + " Name", look.name, centredAt(mid, at + Vec2{0.0f, 24.0f}, {130.0f, 28.0f}),
                17.0f, C::White, kPauseOrder + 3, true)
            .oneLine = true;  // a longer name in another language is drawn smaller
        Label& stock = addText(scene, face, std::string(look.name) + " Stock", "X 0",
                               centredAt(mid, at + Vec2{0.0f, 58.0f}, {130.0f, 32.0f}), 24.0f, Colour(C::White).withAlpha(0.85f),
                               kPauseOrder + 3, true);
        Image& ring = addImage(scene, face, std::string(look.name) + " Sparkle", centredAt(mid, iconAt, {96.0f, 96.0f}),
                               SpriteShape::Ring, look.colour, 0.12f, kPauseOrder + 4);
        Animator& sparkle = ring.object().add<Animator>();
        sparkle.useUnscaledTime = true;
        sparkle.clips[std::string(triggers::Chosen)] = clip({{AnimProperty::Scale, 0.5f, 1.7f, 0.0f, 0.45f, Ease::OutQuad},
                                                             {AnimProperty::Alpha, 1.0f, 0.0f, 0.0f, 0.45f, Ease::InQuad}});
        sparkle.visualAlpha = 0.0f;  // seen only while it plays
        const PowerUp choice = look.kind;
        b.onPress = [&ui, choice](Button&) { ui.Choose(choice); };
        ui.wiring.stockTexts[i] = &stock;
        ui.wiring.buttonImages[i] = &icon;
        ui.wiring.buttonArt[i] = look.colour;
        ui.wiring.sparkles[i] = &sparkle;
    }

    Button& resume = addButton(scene, panel, "Resume Button", centredAt(mid, {0.0f, 256.0f}, {300.0f, 80.0f}),
                               Colour(C::Cyan).withAlpha(0.92f), Colour(C::White).withAlpha(0.6f), 40.0f, kPauseOrder + 2);
    addText(scene, resume.object(), "Resume Label", "RESUME", centredAt(mid, {0.0f, 256.0f}, {280.0f, 60.0f}), 32.0f, kInk,
            kPauseOrder + 3, true)
        .glow = false;
    resume.onPress = [&ui](Button&) { ui.Pause(); };
    resume.answers = Button::kBack | Button::kPause;
    panel.setActive(false);
}

void buildEndPanel(Scene& scene, SceneParts& parts, GameUI& ui) {
    const Vec2 mid{0.5f, 0.46f};
    GameObject& panel = scene.create("End Panel");
    // The course behind the panel dims; the dimming takes no touches, so around the card a touch ends the run.
    addImage(scene, panel, "End Dim", centredAt({0.5f, 0.5f}, {}, kCanvasSize), SpriteShape::Box,
             Colour{0.01f, 0.0f, 0.04f, 0.55f}, 0.0f, kEndOrder - 1);
    // The card takes touches, so a touch on the panel never ends the run; around it the screen still does.
    Image& card = panel.add<Image>();
    card.rect = centredAt(mid, {}, {480.0f, 580.0f});
    ui.wiring.endCard = &card;
    ui.wiring.endCardWithOffers = card.rect;
    // Without the offers the card ends under the gem balance.
    ui.wiring.endCardWithout = centredAt(mid, {0.0f, -125.0f}, {480.0f, 330.0f});
    card.picture = SpriteShape::RoundedBox;
    card.param = 30.0f;
    card.colour = kCardColour;
    card.sortingOrder = kEndOrder;
    panel.add<Outline>().colour = Colour(C::Pink).withAlpha(0.55f);
    Animator& panelAnimator = panel.add<Animator>();
    panelAnimator.clips[std::string(triggers::Open)] = clip({{AnimProperty::Alpha, 0.0f, 1.0f, 0.0f, 0.25f, Ease::OutQuad},
                                                             {AnimProperty::Scale, 0.85f, 1.0f, 0.0f, 0.4f, Ease::OutBack}});
    ui.wiring.endPanelAnimation = &panelAnimator;

    addText(scene, panel, "Game Over", "GAME OVER", centredAt(mid, {0.0f, -238.0f}, {440.0f, 60.0f}), 44.0f, C::Pink,
            kEndOrder + 1, true);
    addText(scene, panel, "Run Score Caption", "SCORE", centredAt(mid, {0.0f, -186.0f}, {200.0f, 28.0f}), 20.0f,
            Colour(C::White).withAlpha(0.7f), kEndOrder + 1, true);
    Label& runScore = addText(scene, panel, "Run Score", "0", centredAt(mid, {0.0f, -134.0f}, {420.0f, 84.0f}), 74.0f, C::White,
                              kEndOrder + 1, true);
    runScore.object().add<LiveLabel>().wiring.text = [&scene] {
        // Looked up at each call: the labels hold no reference into the state, which belongs to the session.
        return Text::number(runState(scene).ball().score);
    };
    ui.wiring.highScoreText = &addText(scene, panel, "Highscore", "", centredAt(mid, {0.0f, -76.0f}, {420.0f, 32.0f}), 22.0f,
                                       C::Yellow, kEndOrder + 1, true);

    // The gem balance: a gem and the figure counting up beside it.
    addImage(scene, panel, "Balance Gem", centredAt(mid, {-84.0f, -22.0f}, {28.0f, 36.0f}), SpriteShape::Diamond, C::Cyan, 0.0f,
             kEndOrder + 1);
    ui.wiring.currentScoreText = &addText(scene, panel, "Gem Balance", "0", centredAt(mid, {0.0f, -22.0f}, {180.0f, 48.0f}),
                                          38.0f, C::Cyan, kEndOrder + 1, true);

    GameObject& offers = scene.create("Continue Offers", &panel);
    ui.wiring.continueHolder = &offers;
    addText(scene, offers, "Continue Title", "CONTINUE?", centredAt(mid, {0.0f, 52.0f}, {420.0f, 40.0f}), 28.0f, C::White,
            kEndOrder + 1, true);
    addText(scene, offers, "Continue Hint", "Go on from where you fell", centredAt(mid, {0.0f, 86.0f}, {420.0f, 28.0f}), 18.0f,
            Colour(C::White).withAlpha(0.65f), kEndOrder + 1);

    const Vec2 payAt{-112.0f, 168.0f}, videoAt{112.0f, 168.0f};
    constexpr Vec2 offerSize{200.0f, 100.0f};
    Button& pay = addButton(scene, offers, "Pay Continue", centredAt(mid, payAt, offerSize), Colour(C::Cyan).withAlpha(0.92f),
                            Colour(C::White).withAlpha(0.6f), 24.0f, kEndOrder + 1);
    addImage(scene, pay.object(), "Price Gem", centredAt(mid, payAt + Vec2{-46.0f, -8.0f}, {26.0f, 34.0f}), SpriteShape::Diamond,
             kInk, 0.0f, kEndOrder + 2);
    Label& price = addText(scene, pay.object(), "Price", "50", centredAt(mid, payAt + Vec2{14.0f, -8.0f}, {100.0f, 44.0f}), 36.0f,
                           kInk, kEndOrder + 2, true);
    price.glow = false;
    addText(scene, pay.object(), "Pay Caption", "PAY GEMS", centredAt(mid, payAt + Vec2{0.0f, 30.0f}, {180.0f, 24.0f}), 16.0f,
            kInk, kEndOrder + 2, true)
        .glow = false;
    pay.onPress = [&ui](Button&) { ui.MoneyContinue(); };
    ui.wiring.priceText = &price;
    ui.wiring.payFace = pay.object().get<Image>();
    ui.wiring.payReady = Colour(C::Cyan).withAlpha(0.92f);
    ui.wiring.payShort = Colour{0.30f, 0.34f, 0.40f, 0.8f};  // a grey the player reads as out of reach

    Button& video = addButton(scene, offers, "Watch Video", centredAt(mid, videoAt, offerSize), Colour(C::Pink).withAlpha(0.92f),
                              Colour(C::White).withAlpha(0.6f), 24.0f, kEndOrder + 1);
    Image& play = addImage(scene, video.object(), "Video Sign", centredAt(mid, videoAt + Vec2{0.0f, -10.0f}, {36.0f, 36.0f}),
                           SpriteShape::Triangle, kInk, 0.0f, kEndOrder + 2);
    play.object().add<Animator>();  // the sign points right: the triangle turned a quarter
    play.object().get<Animator>()->visualRotation = -90.0f;
    Label& videoCaption = addText(scene, video.object(), "Video Caption", "WATCH VIDEO",
                                  centredAt(mid, videoAt + Vec2{0.0f, 30.0f}, {180.0f, 24.0f}), 16.0f, kInk, kEndOrder + 2, true);
    videoCaption.glow = false;
    videoCaption.oneLine = true;  // "No video right now" when the network has none
    parts.watchVideoCaption = &videoCaption;
    // The continue video belongs to the ad placements: they bind this button when they are built. Until then
    // there is never a video to show, and the press is refused as one that has not loaded.
    AudioSource* refused = ui.wiring.invalidSound;
    video.onPress = [refused](Button&) {
        if (refused) refused->play();
    };
    parts.watchVideoButton = &video;

    ui.wiring.notEnoughText =
        &addText(scene, offers, "Not Enough", "", centredAt(mid, payAt + Vec2{112.0f, 76.0f}, {420.0f, 32.0f}), 22.0f,
                 GameUI::red, kEndOrder + 2, true);

    Label& again = addText(scene, panel, "Play Again", "Tap anywhere to play again",
                           centredAt({0.5f, 0.86f}, {}, {460.0f, 40.0f}), 24.0f, C::White, kEndOrder + 1);
    again.object().add<LiveLabel>().wiring.text = [&scene] {
        return runState(scene).ball().canEnd ? Text("Tap anywhere to play again") : Text();
    };
    Animator& pulse = again.object().add<Animator>();
    AnimClip idle = clip({{AnimProperty::Alpha, 1.0f, 0.35f, 0.0f, 0.7f, Ease::InOutQuad},
                          {AnimProperty::Alpha, 0.35f, 1.0f, 0.7f, 0.7f, Ease::InOutQuad}});
    idle.loop = true;
    pulse.clips[std::string(triggers::Idle)] = std::move(idle);
    pulse.idleClip = std::string(triggers::Idle);

    panel.setActive(false);
    ui.wiring.ContinueButton = &panel;
    parts.endPanel = &panel;
}

}  // namespace

void buildGameScreen(Scene& scene, SceneParts& parts, GameUI& ui) {
    GameObject& sounds = scene.create("Screen Sounds");
    ui.wiring.continueSound = addSound(scene, sounds, sounds::continueSound);
    ui.wiring.invalidSound = addSound(scene, sounds, sounds::invalid);
    ui.wiring.swipeSound = addSound(scene, sounds, sounds::swipe, 0.7f);
    ui.wiring.buttonSound = addSound(scene, sounds, sounds::button);
    ui.wiring.itemSound = addSound(scene, sounds, sounds::item);
    ui.wiring.slingshot = parts.slingshotTemplate;

    // The in-game screen, shown once the menu has gone.
    GameObject& canvas = scene.create("Game Canvas");
    buildScoreAndPauseButton(scene, canvas, ui);
    buildDailyMark(scene, canvas);
    buildPausePanel(scene, canvas, ui);
    canvas.setActive(false);
    ui.wiring.gameCanvas = &canvas;
    parts.gameCanvas = &canvas;

    buildEndPanel(scene, parts, ui);
}

}  // namespace lv

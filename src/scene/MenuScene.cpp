// The main menu's layout: the title, the sound switch and the gems button in the top corners, a card with the
// rating, sharing, social and credits buttons and the maker's two other games, the save notice and the share
// notice; over it the credits, rating and gems panels, each covering the screen so no touch reaches the ball.
// Laid out on the 540 x 960 canvas; everything below the card stays clear, where the ball hangs while the menu
// shows: in the starting slingshot and in the first course slingshot.
#include <string>
#include <utility>

#include "ads/RewardsAd.h"
#include "colours/ColourScript.h"
#include "platform/PrefStore.h"
#include "scene/GameScene.h"
#include "scene/LiveLabel.h"
#include "scene/MenuKit.h"
#include "scene/Sounds.h"
#include "scene/WidgetKit.h"
#include "screens/BestClimbOffer.h"
#include "screens/DailyCourseOffer.h"
#include "screens/GemCanvas.h"
#include "screens/MenuScript.h"
#include "screens/NotificationExample.h"
#include "screens/RateAndShare.h"
#include "screens/SaveNotice.h"
#include "screens/SettingsScript.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

using C = ColourScript;
using kit::addButton;
using kit::addImage;
using kit::addText;
using kit::centredAt;
using kit::clip;

Colour faded(Colour32 c, float alpha) {
    return Colour(c).withAlpha(alpha);
}

}  // namespace

// A text button: a bright face with dark words, or a dark face with bright words and an outline.
Button& addTextButton(Scene& scene, GameObject& parent, std::string name, Text text, Vec2 anchor, Vec2 at, Vec2 size,
                      Colour32 colour, bool bright, int order) {
    const Colour face = bright ? faded(colour, 0.92f) : kFaceColour;
    const Colour outline = bright ? faded(C::White, 0.6f) : faded(colour, 0.55f);
    Button& b = addButton(scene, parent, name, centredAt(anchor, at, size), face, outline, size.y * 0.5f, order);
    Label& label =
        addText(scene, b.object(), name + " Label", std::move(text), centredAt(anchor, at, {size.x - 16.0f, size.y - 8.0f}),
                size.y * 0.4f, bright ? kInk : Colour(colour), order + 1, true);
    label.glow = !bright;
    label.oneLine = true;  // a longer word of another language is drawn smaller, never wrapped onto a second line
    return b;
}

namespace {

// A round button of the card: a sign in the middle and its caption underneath.
Button& addRoundButton(Scene& scene, GameObject& parent, std::string name, Text sign, Text caption, Vec2 at, Colour32 colour) {
    constexpr float size = 88.0f;
    Button& b = addButton(scene, parent, name, centredAt(kTop, at, {size, size}), kFaceColour, faded(colour, 0.6f), size * 0.5f,
                          kMenuOrder + 1);
    addText(scene, b.object(), name + " Sign", std::move(sign), centredAt(kTop, at + Vec2{0.0f, 2.0f}, {size, size}), 44.0f,
            colour, kMenuOrder + 2, true);
    addText(scene, b.object(), name + " Caption", std::move(caption), centredAt(kTop, at + Vec2{0.0f, 60.0f}, {112.0f, 24.0f}),
            16.0f, faded(C::White, 0.85f), kMenuOrder + 2, true)
        .oneLine = true;
    return b;
}

}  // namespace

Panel addPanel(Scene& scene, GameObject& menu, std::string name, Text title, Colour32 colour, float height,
               std::function<void()> back, Text backText) {
    GameObject& panel = scene.create(name, &menu);
    Image& backdrop = panel.add<Image>();
    backdrop.rect = centredAt(kMid, {}, kCanvasSize);
    backdrop.picture = SpriteShape::Box;
    backdrop.colour = Colour{0.01f, 0.0f, 0.04f, 0.78f};
    backdrop.sortingOrder = kPanelOrder;
    Animator& animator = panel.add<Animator>();
    animator.clips[std::string(triggers::Open)] = clip({{AnimProperty::Alpha, 0.0f, 1.0f, 0.0f, 0.18f, Ease::OutQuad},
                                                        {AnimProperty::Scale, 0.92f, 1.0f, 0.0f, 0.3f, Ease::OutBack}});
    Image& card = addImage(scene, panel, name + " Card", centredAt(kMid, {}, {476.0f, height}), SpriteShape::RoundedBox,
                           kCardColour, 28.0f, kPanelOrder + 1);
    card.raycastTarget = true;
    card.object().add<Outline>().colour = faded(colour, 0.5f);
    const float top = -height * 0.5f;
    addText(scene, panel, name + " Title", std::move(title), centredAt(kMid, {0.0f, top + 56.0f}, {440.0f, 56.0f}), 40.0f, colour,
            kPanelOrder + 2, true)
        .oneLine = true;
    Button& backButton = addTextButton(scene, panel, name + " Back", std::move(backText), kMid, {0.0f, -top - 62.0f},
                                       {240.0f, 68.0f}, C::White, false, kPanelOrder + 2);
    backButton.onPress = [back = std::move(back)](Button&) { back(); };
    backButton.answers = Button::kBack;
    panel.setActive(false);
    return {&panel, top};
}

namespace {

void buildTitle(Scene& scene, GameObject& menu) {
    addText(scene, menu, "Title", "LUMIVAX", centredAt(kTop, {0.0f, 170.0f}, {480.0f, 86.0f}), 68.0f, C::Cyan, kMenuOrder, true);
    Label& best =
        addText(scene, menu, "Best", "", centredAt(kTop, {0.0f, 220.0f}, {420.0f, 28.0f}), 19.0f, C::Yellow, kMenuOrder, true);
    best.object().add<LiveLabel>().wiring.text = [&scene] {
        const int speed = playerSettings(scene).gameSpeedPercent();
        const int highScore = scene.prefs().getInt(keys::highScoreAt(speed));
        if (highScore <= 0) return Text();
        return speed == 100 ? Text("BEST  {0}").with(highScore) : Text("BEST AT {0}%  {1}").with(speed).with(highScore);
    };
    // The hint sits where the next slingshot often glows: a dark plate keeps it readable over it.
    addImage(scene, menu, "Hint Plate", centredAt(kTop, {0.0f, 250.0f}, {340.0f, 34.0f}), SpriteShape::RoundedBox,
             Colour(0.0f, 0.0f, 0.04f, 0.6f), 10.0f, kMenuOrder);
    addText(scene, menu, "Hint", "Pull the ball back and let go", centredAt(kTop, {0.0f, 250.0f}, {460.0f, 30.0f}), 21.0f,
            faded(C::White, 0.85f), kMenuOrder);
    // Two lines on a dark plate that keeps them readable over the course: the player must know when a run's gems
    // will not be kept.
    GameObject& saveNotice = scene.create("Save Notice", &menu);
    Image& plate = saveNotice.add<Image>();
    plate.colour = Colour(0.0f, 0.0f, 0.04f, 0.75f);
    plate.param = 10.0f;
    plate.raycastTarget = false;
    plate.rect = centredAt(kTop, {0.0f, 290.0f}, {470.0f, 56.0f});
    plate.sortingOrder = kMenuOrder;
    Label& noticeText = saveNotice.add<Label>();
    noticeText.rect = centredAt(kTop, {0.0f, 290.0f}, {450.0f, 52.0f});
    noticeText.fontSize = 18.0f;
    noticeText.colour = C::Yellow;
    noticeText.sortingOrder = kMenuOrder;
    saveNotice.add<SaveNotice>();
}

void buildSoundSwitch(Scene& scene, GameObject& menu, MenuScript& script) {
    RectTransform corner;
    corner.anchor = {0.0f, 0.0f};
    corner.pivot = {0.0f, 0.0f};
    corner.position = {24.0f, 30.0f};
    corner.size = {76.0f, 76.0f};
    Button& sound =
        addButton(scene, menu, "Sound Button", corner, faded(C::White, 0.14f), faded(C::White, 0.4f), 20.0f, kMenuOrder + 1);
    const Vec2 centre = corner.canvasRect().centre();
    Label& sign = addText(scene, sound.object(), "Sound Sign", "\u266A", centredAt({0.0f, 0.0f}, centre, {76.0f, 76.0f}), 44.0f,
                          C::Cyan, kMenuOrder + 2, true);
    Image& strike = addImage(scene, sound.object(), "Sound Strike", centredAt({0.0f, 0.0f}, centre, {7.0f, 60.0f}),
                             SpriteShape::RoundedBox, C::Pink, 3.5f, kMenuOrder + 3);
    strike.object().add<Animator>().visualRotation = 45.0f;
    Label& caption =
        addText(scene, sound.object(), "Sound Caption", "", centredAt({0.0f, 0.0f}, centre + Vec2{0.0f, 56.0f}, {96.0f, 22.0f}),
                14.0f, faded(C::White, 0.8f), kMenuOrder + 2, true);
    script.wiring.muteImage = &sign;
    script.wiring.muteStrike = &strike.object();
    script.wiring.muteCaption = &caption;
    script.wiring.soundON = {Colour(C::Cyan), false, "SOUND ON"};
    script.wiring.soundOFF = {faded(C::White, 0.45f), true, "SOUND OFF"};
    sound.onPress = [&script](Button&) { script.Mute(); };
}

// The gear beside the sound switch: it opens the settings screen.
void buildSettingsButton(Scene& scene, GameObject& menu, SettingsScript& settings) {
    RectTransform corner;
    corner.anchor = {0.0f, 0.0f};
    corner.pivot = {0.0f, 0.0f};
    corner.position = {148.0f, 30.0f};
    corner.size = {76.0f, 76.0f};
    Button& gear =
        addButton(scene, menu, "Settings Button", corner, faded(C::White, 0.14f), faded(C::White, 0.4f), 20.0f, kMenuOrder + 1);
    const Vec2 centre = corner.canvasRect().centre();
    addText(scene, gear.object(), "Settings Sign", "\u2699", centredAt({0.0f, 0.0f}, centre, {76.0f, 76.0f}), 44.0f, C::Cyan,
            kMenuOrder + 2, true);
    addText(scene, gear.object(), "Settings Caption", "SETTINGS",
            centredAt({0.0f, 0.0f}, centre + Vec2{0.0f, 56.0f}, {92.0f, 22.0f}), 14.0f, faded(C::White, 0.8f), kMenuOrder + 2,
            true)
        .oneLine = true;  // longer in other languages: drawn smaller, never wrapped
    gear.onPress = [&settings](Button&) { settings.Open(); };
}

void buildGemsButton(Scene& scene, GameObject& menu, MenuScript& script) {
    RectTransform corner;
    corner.anchor = {1.0f, 0.0f};
    corner.pivot = {1.0f, 0.0f};
    corner.position = {-24.0f, 36.0f};
    corner.size = {196.0f, 64.0f};
    Button& gems =
        addButton(scene, menu, "Gems Button", corner, faded(C::White, 0.14f), faded(C::Cyan, 0.55f), 32.0f, kMenuOrder + 1);
    const Vec2 centre = corner.canvasRect().centre();
    addImage(scene, gems.object(), "Gems Button Gem", centredAt({0.0f, 0.0f}, centre + Vec2{-74.0f, 0.0f}, {24.0f, 32.0f}),
             SpriteShape::Diamond, C::Cyan, 0.0f, kMenuOrder + 2);
    Label& balance =
        addText(scene, gems.object(), "Gems Button Balance", "0",
                centredAt({0.0f, 0.0f}, centre + Vec2{-1.0f, 0.0f}, {112.0f, 40.0f}), 22.0f, C::White, kMenuOrder + 2, true);
    balance.object().add<LiveLabel>().wiring.text = [&scene] {
        // Looked up at each call: the label holds no reference into the state, which belongs to the session.
        return Text::number(runState(scene).wallet().balance());
    };
    Image& plus =
        addImage(scene, gems.object(), "Gems Button Plus", centredAt({0.0f, 0.0f}, centre + Vec2{72.0f, 0.0f}, {40.0f, 40.0f}),
                 SpriteShape::Circle, C::Cyan, 0.0f, kMenuOrder + 2);
    addText(scene, plus.object(), "Gems Button Plus Sign", "+",
            centredAt({0.0f, 0.0f}, centre + Vec2{72.0f, -1.0f}, {40.0f, 40.0f}), 30.0f, kInk, kMenuOrder + 3, true)
        .glow = false;
    gems.onPress = [&script](Button&) { script.ShowGems(); };
}

void buildCard(Scene& scene, GameObject& menu, MenuScript& script, RateAndShare& share) {
    Image& card = addImage(scene, menu, "Menu Card", centredAt(kTop, {0.0f, 437.0f}, {476.0f, 230.0f}), SpriteShape::RoundedBox,
                           Colour{0.06f, 0.04f, 0.13f, 0.9f}, 28.0f, kMenuOrder);
    // The card takes the touches between its buttons: a missed button never pulls the ball.
    card.raycastTarget = true;
    card.object().add<Outline>().colour = faded(C::Cyan, 0.35f);

    constexpr float rowY = 372.0f;
    addRoundButton(scene, menu, "Rate Button", "\u2605", "RATE", {-171.0f, rowY}, C::Yellow).onPress = [&script](Button&) {
        script.ShowRateInfo();
    };
    addRoundButton(scene, menu, "Share Button", "\u2197", "SHARE", {-57.0f, rowY}, C::Cyan).onPress = [&script, &share](Button&) {
        if (script.wiring.buttonSound) script.wiring.buttonSound->play();
        share.OnAndroidTextSharingClick();
    };
    addRoundButton(scene, menu, "Follow Button", "\u2764", "FOLLOW", {57.0f, rowY}, C::Pink).onPress = [&script](Button&) {
        script.TwitterFollow();
    };
    addRoundButton(scene, menu, "Credits Button", "\u2139", "CREDITS", {171.0f, rowY}, C::LightGreen).onPress =
        [&script](Button&) { script.ShowCredits(); };

    addImage(scene, menu, "Menu Card Rule", centredAt(kTop, {0.0f, 448.0f}, {420.0f, 2.0f}), SpriteShape::Box,
             faded(C::White, 0.15f), 0.0f, kMenuOrder);
    addText(scene, menu, "More Games", "MORE GAMES", centredAt(kTop, {0.0f, 462.0f}, {300.0f, 22.0f}), 16.0f,
            faded(C::White, 0.65f), kMenuOrder, true);
    // 62 canvas pixels high: the 44 points a phone asks of a touch target, on a 390-point-wide phone.
    addTextButton(scene, menu, "Hopvale Button", "HOPVALE", kTop, {-110.0f, 513.0f}, {200.0f, 62.0f}, C::Orange, false,
                  kMenuOrder + 1)
        .onPress = [&script](Button&) { script.Hopvale(); };
    addTextButton(scene, menu, "Tapquell Button", "TAPQUELL", kTop, {110.0f, 513.0f}, {200.0f, 62.0f}, C::LightGreen, false,
                  kMenuOrder + 1)
        .onPress = [&script](Button&) { script.Tapquell(); };

    // The share service's short notice ("Copied"), under the card.
    GameObject& notice = scene.create("Share Notice", &menu);
    Image& plate = notice.add<Image>();
    plate.rect = centredAt(kTop, {0.0f, 582.0f}, {400.0f, 48.0f});
    plate.picture = SpriteShape::RoundedBox;
    plate.param = 24.0f;
    plate.colour = faded(C::Cyan, 0.92f);
    plate.raycastTarget = false;
    plate.sortingOrder = kMenuOrder + 1;
    Label& text = addText(scene, notice, "Share Notice Text", "", centredAt(kTop, {0.0f, 582.0f}, {380.0f, 40.0f}), 22.0f, kInk,
                          kMenuOrder + 2, true);
    text.glow = false;
    text.oneLine = true;
    share.wiring.noticeText = &text;
    share.wiring.noticePlate = &plate;
}

// The offer to rate the game: opened from the menu, and shown by itself after enough games.
GameObject& buildRatePanel(Scene& scene, GameObject& menu, std::string name, RateAndShare& share, std::function<void()> back) {
    const Panel panel = addPanel(scene, menu, name, "ENJOYING IT?", C::Yellow, 560.0f, std::move(back), "NOT NOW");
    GameObject& root = *panel.root;
    const float top = panel.top;
    // Five stars in a crown over the text: grown towards the middle and raised in an arc, softly lit, they read as
    // a picture; an even row of equal stars would look like a rating to tap, and they take no touches.
    constexpr float starSize[] = {26.0f, 36.0f, 48.0f, 36.0f, 26.0f};
    constexpr float starLift[] = {14.0f, 2.0f, -8.0f, 2.0f, 14.0f};
    for (int i = 0; i < 5; ++i)
        addImage(
            scene, root, name + " Star",
            centredAt(kMid, {(static_cast<float>(i) - 2.0f) * 50.0f, top + 140.0f + starLift[i]}, {starSize[i], starSize[i]}),
            SpriteShape::Star, faded(C::Yellow, 0.7f), 5.0f, kPanelOrder + 2)
            .raycastTarget = false;
    addText(scene, root, name + " Text", "If Lumivax makes you smile, a rating helps other players find it.",
            centredAt(kMid, {0.0f, top + 238.0f}, {400.0f, 90.0f}), 21.0f, faded(C::White, 0.85f), kPanelOrder + 2);
    addTextButton(scene, root, name + " Rate", "\u2605 RATE LUMIVAX", kMid, {0.0f, top + 352.0f}, {320.0f, 76.0f}, C::Yellow,
                  true, kPanelOrder + 2)
        .onPress = [&share](Button&) { share.RateUs(); };
    return root;
}

GameObject& buildCreditsPanel(Scene& scene, GameObject& menu, MenuScript& script) {
    const Panel panel = addPanel(scene, menu, "Credits", "CREDITS", C::LightGreen, 600.0f, [&script] { script.HideCredits(); });
    GameObject& root = *panel.root;
    struct Line {
        const char* heading;
        const char* text;
    };
    constexpr Line lines[] = {
        {"GAME", "Lumivax Games"},
        {"DESIGN AND CODE", "The Lumivax team"},
        {"SOUND", "Synthesised in the game"},
        {"BUILT WITH", "SDL2, Box2D and SQLite"},
    };
    float y = panel.top + 128.0f;
    for (const Line& line : lines) {
        addText(scene, root, "Credits Heading", line.heading, centredAt(kMid, {0.0f, y}, {420.0f, 24.0f}), 16.0f,
                faded(C::LightGreen, 0.8f), kPanelOrder + 2, true);
        addText(scene, root, "Credits Line", line.text, centredAt(kMid, {0.0f, y + 30.0f}, {420.0f, 32.0f}), 22.0f, C::White,
                kPanelOrder + 2);
        y += 82.0f;
    }
    return root;
}

GameObject& buildGemsPanel(Scene& scene, GameObject& menu, MenuScript& script, SceneParts& parts, AudioSource* refused) {
    const Panel panel = addPanel(scene, menu, "Gems Panel", "GET GEMS", C::Cyan, 560.0f, [&script] { script.HideGems(); });
    GameObject& root = *panel.root;
    const float top = panel.top;
    addText(scene, root, "Gems Balance Caption", "YOUR GEMS", centredAt(kMid, {0.0f, top + 116.0f}, {300.0f, 24.0f}), 16.0f,
            faded(C::White, 0.7f), kPanelOrder + 2, true);
    addImage(scene, root, "Gems Balance Gem", centredAt(kMid, {-124.0f, top + 166.0f}, {34.0f, 44.0f}), SpriteShape::Diamond,
             C::Cyan, 0.0f, kPanelOrder + 2);
    Label& balance = addText(scene, root, "Gems Balance", "0", centredAt(kMid, {16.0f, top + 166.0f}, {250.0f, 60.0f}), 44.0f,
                             C::Cyan, kPanelOrder + 2, true);
    // The panel counts up to the balance, so a reward is seen arriving rather than just appearing.
    root.add<GemCanvas>().wiring.scoreText = &balance;
    addText(scene, root, "Gems Text", Text("Watch a short video and {0} gems are yours.").with(RewardsAd::rewardGems),
            centredAt(kMid, {0.0f, top + 236.0f}, {400.0f, 60.0f}), 21.0f, faded(C::White, 0.85f), kPanelOrder + 2);

    const Vec2 at{0.0f, top + 340.0f};
    Button& video = addButton(scene, root, "Watch Gems Video", centredAt(kMid, at, {340.0f, 92.0f}), faded(C::Pink, 0.92f),
                              faded(C::White, 0.6f), 28.0f, kPanelOrder + 2);
    Image& play = addImage(scene, video.object(), "Gems Video Sign", centredAt(kMid, at + Vec2{-124.0f, 0.0f}, {36.0f, 36.0f}),
                           SpriteShape::Triangle, kInk, 0.0f, kPanelOrder + 3);
    play.object().add<Animator>().visualRotation = -90.0f;  // the sign points right: the triangle turned a quarter
    Label& caption = addText(scene, video.object(), "Gems Video Caption", "WATCH VIDEO",
                             centredAt(kMid, at + Vec2{18.0f, -14.0f}, {220.0f, 30.0f}), 24.0f, kInk, kPanelOrder + 3, true);
    caption.glow = false;
    caption.oneLine = true;  // "No video right now" when the network has none
    parts.watchGemsVideoCaption = &caption;
    addImage(scene, video.object(), "Gems Video Gem", centredAt(kMid, at + Vec2{-42.0f, 18.0f}, {16.0f, 22.0f}),
             SpriteShape::Diamond, kInk, 0.0f, kPanelOrder + 3);
    Label& reward = addText(scene, video.object(), "Gems Video Reward", Text("+{0} GEMS").with(RewardsAd::rewardGems),
                            centredAt(kMid, at + Vec2{26.0f, 18.0f}, {120.0f, 24.0f}), 18.0f, kInk, kPanelOrder + 3, true);
    reward.glow = false;
    reward.oneLine = true;

    // The gems video belongs to the ad placements: they bind this button when they are built. Until then there is
    // never a video to show, and the press is refused as one that has not loaded.
    video.onPress = [refused](Button&) {
        if (refused) refused->play();
    };
    parts.watchGemsVideoButton = &video;
    return root;
}

// "Watch your best climb": a button under the hint while a best climb is kept (beside "Today's course"), and its
// panel of speeds.
GameObject& buildBestClimb(Scene& scene, GameObject& menu, MenuScript& script) {
    BestClimbOffer& offer = menu.add<BestClimbOffer>();
    offer.wiring.buttonSound = script.wiring.buttonSound;
    Button& watch = addTextButton(scene, menu, "Watch Best Button", "Watch your best climb", kTop, {118.0f, 292.0f},
                                  {224.0f, 46.0f}, C::Pink, false, kMenuOrder + 1);
    watch.onPress = [&offer](Button&) { offer.Show(); };
    offer.wiring.button = &watch.object();

    const Panel panel = addPanel(scene, menu, "Best Climb Panel", "YOUR BEST CLIMB", C::Pink, 520.0f, [&offer] { offer.Hide(); });
    GameObject& root = *panel.root;
    const float top = panel.top;
    offer.wiring.score = &addText(scene, root, "Best Climb Score", "", centredAt(kMid, {0.0f, top + 130.0f}, {400.0f, 48.0f}),
                                  36.0f, C::Yellow, kPanelOrder + 2, true);
    Label& text = addText(scene, root, "Best Climb Text", "As you played it, at the speed you choose. A touch stops it.",
                          centredAt(kMid, {0.0f, top + 200.0f}, {400.0f, 84.0f}), 20.0f, faded(C::White, 0.85f), kPanelOrder + 2);
    offer.wiring.offering.push_back(&text.object());
    for (int i = 0; i < 3; ++i) {
        const int speed = BestClimbOffer::speeds[i];
        Button& button = addTextButton(scene, root, "Watch At " + std::to_string(speed), Text("{0}x").with(speed), kMid,
                                       {(static_cast<float>(i) - 1.0f) * 128.0f, top + 290.0f}, {112.0f, 64.0f}, C::Pink, i == 0,
                                       kPanelOrder + 2);
        button.onPress = [&offer, speed](Button&) { offer.Watch(speed); };
        offer.wiring.offering.push_back(&button.object());
        offer.wiring.speedFaces.push_back(button.object().get<Image>());
        offer.wiring.speedOutlines.push_back(button.object().get<Outline>());
        offer.wiring.speedWords.push_back(button.object().getInChildren<Label>(true));
    }
    // As addTextButton draws a bright and a dark button.
    offer.wiring.keptLook = {faded(C::Pink, 0.92f), faded(C::White, 0.6f), kInk, false};
    offer.wiring.otherLook = {kFaceColour, faded(C::Pink, 0.55f), Colour(C::Pink), true};
    // In the place of the offer, which it replaces.
    offer.wiring.notice = &addText(scene, root, "Best Climb Notice", "", centredAt(kMid, {0.0f, top + 240.0f}, {420.0f, 120.0f}),
                                   22.0f, C::Orange, kPanelOrder + 2);
    offer.wiring.panel = &root;
    return watch.object();
}

// "Today's course": a button under the hint (to the left of the best climb's, or alone in the middle), and its panel
// with today's best, the last 30 days' bests as bars, and the day's course to play and its score to share.
void buildTodaysCourse(Scene& scene, GameObject& menu, MenuScript& script, GameObject& beside) {
    DailyCourseOffer& offer = menu.add<DailyCourseOffer>();
    DailyCourseOffer::Wiring& w = offer.wiring;
    w.buttonSound = script.wiring.buttonSound;
    w.beside = &beside;
    // On the day's course the button says so, lit.
    const bool onIt = runState(scene).daily().day() != 0;
    Button& open = addTextButton(scene, menu, "Todays Course Button", onIt ? "On today's course" : "Today's course", kTop,
                                 {-118.0f, 292.0f}, {224.0f, 46.0f}, C::Orange, onIt, kMenuOrder + 1);
    open.object().add<Animator>();  // moves it to the middle while it stands alone
    open.onPress = [&offer](Button&) { offer.Show(); };
    w.button = &open.object();

    constexpr float height = 660.0f;
    const Panel panel =
        addPanel(scene, menu, "Todays Course Panel", "TODAY'S COURSE", C::Orange, height, [&offer] { offer.Hide(); });
    GameObject& root = *panel.root;
    const float top = panel.top;
    w.panel = &root;
    w.date = &addText(scene, root, "Todays Course Date", "", centredAt(kMid, {0.0f, top + 112.0f}, {420.0f, 48.0f}), 17.0f,
                      faded(C::White, 0.8f), kPanelOrder + 2);
    w.best = &addText(scene, root, "Todays Course Best", "", centredAt(kMid, {0.0f, top + 170.0f}, {420.0f, 48.0f}), 30.0f,
                      C::Yellow, kPanelOrder + 2, true);
    w.best->oneLine = true;
    addText(scene, root, "Todays Course History", "LAST 30 DAYS", centredAt(kMid, {0.0f, top + 218.0f}, {300.0f, 22.0f}), 15.0f,
            faded(C::White, 0.65f), kPanelOrder + 2, true);
    // The bars stand on one line, each as high as its day's best against the best of the 30.
    constexpr float baseline = 340.0f, pitch = 14.0f, barWidth = 10.0f;
    for (int i = 0; i < daily::historyDays; ++i) {
        RectTransform bar = centredAt(kMid, {(static_cast<float>(i) - (daily::historyDays - 1) * 0.5f) * pitch, top + baseline},
                                      {barWidth, DailyCourseOffer::emptyBar});
        bar.pivot = {0.5f, 1.0f};
        Image& image = addImage(scene, root, "Todays Course Day " + std::to_string(i + 1), bar, SpriteShape::RoundedBox,
                                faded(C::White, 0.25f), 3.0f, kPanelOrder + 2);
        image.raycastTarget = false;
        w.bars[static_cast<std::size_t>(i)] = &image;
    }
    const float spanHalf = (daily::historyDays - 1) * 0.5f * pitch + barWidth * 0.5f;
    w.firstDay = &addText(scene, root, "Todays Course First Day", "",
                          centredAt(kMid, {-spanHalf + 60.0f, top + baseline + 18.0f}, {120.0f, 20.0f}), 13.0f,
                          faded(C::White, 0.6f), kPanelOrder + 2);
    addText(scene, root, "Todays Course Today", "TODAY",
            centredAt(kMid, {spanHalf - 60.0f, top + baseline + 18.0f}, {120.0f, 20.0f}), 13.0f, faded(C::Yellow, 0.85f),
            kPanelOrder + 2, true)
        .oneLine = true;
    w.summary =
        &addText(scene, root, "Todays Course Summary", "", centredAt(kMid, {0.0f, top + baseline + 56.0f}, {420.0f, 44.0f}),
                 17.0f, faded(C::White, 0.8f), kPanelOrder + 2);
    addTextButton(scene, root, "Todays Course Play", "PLAY TODAY'S COURSE", kMid, {0.0f, top + 462.0f}, {360.0f, 64.0f},
                  C::Orange, true, kPanelOrder + 2)
        .onPress = [&offer](Button&) { offer.Play(); };
    Button& share = addTextButton(scene, root, "Todays Course Share", "SHARE", kMid, {0.0f, top + 530.0f}, {240.0f, 48.0f},
                                  C::Cyan, false, kPanelOrder + 2);
    share.onPress = [&offer](Button&) { offer.Share(); };
    w.share = &share.object();
    // Where the share service says what it did: the menu's own notice is under the panel.
    w.notice = &addText(scene, root, "Todays Course Notice", "", centredAt(kMid, {0.0f, top + height + 34.0f}, {420.0f, 30.0f}),
                        18.0f, C::Cyan, kPanelOrder + 2, true);
}

}  // namespace

void buildMenu(Scene& scene, SceneParts& parts) {
    // The menu, shown until the first touch after the run has started; "Hide" slides it away and puts it off.
    GameObject& menu = scene.create("Menu");
    MenuScript& script = menu.add<MenuScript>();
    RateAndShare& share = menu.add<RateAndShare>();
    script.wiring.menuCanvas = &menu;
    GameObject& sounds = scene.create("Menu Sounds", &menu);
    script.wiring.buttonSound = kit::addSound(scene, sounds, sounds::button);
    script.wiring.swipeSound = kit::addSound(scene, sounds, sounds::swipe, 0.7f);
    AudioSource* refused = kit::addSound(scene, sounds, sounds::invalid);

    buildTitle(scene, menu);
    buildSoundSwitch(scene, menu, script);
    buildGemsButton(scene, menu, script);
    buildCard(scene, menu, script, share);
    buildTodaysCourse(scene, menu, script, buildBestClimb(scene, menu, script));

    script.wiring.RateInfo = &buildRatePanel(scene, menu, "Rate Info", share, [&script] { script.HideRateInfo(); });
    script.wiring.RateInfoQuick = &buildRatePanel(scene, menu, "Rate Info Quick", share, [&script] { script.HideRateInfo2(); });
    script.wiring.Credits = &buildCreditsPanel(scene, menu, script);
    script.wiring.GemCanvas = &buildGemsPanel(scene, menu, script, parts, refused);
    parts.gemsPanel = script.wiring.GemCanvas;
    buildSettingsPanel(scene, menu, script);
    buildSettingsButton(scene, menu, *menu.get<SettingsScript>());

    Animator& animator = menu.add<Animator>();
    AnimClip hide = clip({{AnimProperty::Alpha, 1.0f, 0.0f, 0.0f, 0.4f, Ease::InQuad},
                          {AnimProperty::OffsetY, 0.0f, -160.0f, 0.0f, 0.4f, Ease::InBack}});
    hide.onEnd = [](Animator& a) {
        if (MenuScript* menuScript = a.object().get<MenuScript>()) menuScript->hideCanvas();
    };
    animator.clips[std::string(triggers::Hide)] = std::move(hide);
    script.wiring.menuAnimator = &animator;
    parts.menu = &menu;

    // Once per new day, the reminder that invites the player back.
    scene.create("Notifications").add<NotificationExample>();
}

}  // namespace lv

// The screens: the shop and the power-up stocks (a small stand-in shop for now, kept clear of the play area so that
// a touch there still reaches the ball); the menu, the in-game screen and the end-of-run panel are built beside.
#include <functional>
#include <string>
#include <utility>

#include "colours/ColourScript.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/Widgets.h"
#include "run/ItemManager.h"
#include "run/PowerUpBadges.h"
#include "scene/GameScene.h"
#include "scene/WidgetKit.h"
#include "screens/GameUI.h"
#include "screens/ReplayCaption.h"
#include "shared/PowerUp.h"
#include "shared/RunState.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

using C = ColourScript;

Label& addLabel(Scene& scene, GameObject& parent, const char* name, Text text, Vec2 anchor, float fontSize, Colour colour) {
    GameObject& o = scene.create(name, &parent);
    Label& l = o.add<Label>();
    l.say(std::move(text));
    l.rect.anchor = anchor;
    l.rect.size = {420.0f, fontSize * 1.4f};
    l.fontSize = fontSize;
    l.colour = colour;
    return l;
}

}  // namespace

void buildScreens(Scene& scene, SceneParts& parts) {
    GameObject& ui = scene.create("GameUI");
    GameUI& gameUI = ui.add<GameUI>();
    parts.gameUI = &gameUI;

    buildMenu(scene, parts);

    buildGameScreen(scene, parts, gameUI);

    // The shop, opened by the shop slingshot's catch; leaving it gives the ball its new look.
    GameObject& shop = buildShop(scene, parts, gameUI);

    scene.create("Item Manager").add<ItemManager>();

    GameObject& doubleInfo = scene.create("Double Gems Info");
    auto& doubleLabel = doubleInfo.add<Label>();
    doubleLabel.say("x2 GEMS");
    doubleLabel.fontSize = 26.0f;
    doubleLabel.colour = C::Orange;
    doubleLabel.rect.anchor = {0.0f, 0.0f};
    doubleLabel.rect.pivot = {0.0f, 0.0f};
    doubleLabel.rect.position = {16.0f, 70.0f};
    doubleLabel.rect.size = {220.0f, 34.0f};  // room for "x2 GEMS" and its seconds on one line
    doubleLabel.oneLine = true;
    doubleLabel.align = TextAlign::Left;
    auto& doubleAnim = doubleInfo.add<Animator>();
    // The last five seconds of double gems: the tag blinks and ends fully shown, ready for the next start.
    AnimClip fade;
    for (int i = 0; i < 5; ++i) {
        fade.tracks.push_back({AnimProperty::Alpha, 1.0f, 0.2f, i * 1.0f, 0.5f, Ease::InOutQuad});
        fade.tracks.push_back({AnimProperty::Alpha, 0.2f, 1.0f, i * 1.0f + 0.5f, 0.5f, Ease::InOutQuad});
    }
    doubleAnim.clips[std::string(triggers::Fade)] = fade;
    doubleInfo.setActive(false);
    gameUI.wiring.doubleInfo = &doubleInfo;

    // The other running power-ups under the double-gems tag, one line each with its seconds left: wide enough
    // for the longest name and two digits, and kept on one line whatever they say, so no line spills onto the next.
    GameObject& badges = scene.create("Power-up Badges", parts.gameCanvas);
    PowerUpBadges& badgeList = badges.add<PowerUpBadges>();
    for (int i = 0; i < badgeLines(); ++i) {
        Label& line = addLabel(scene, badges, "Power-up Badge", "", {0.0f, 0.0f}, 22.0f, C::White);
        line.rect.pivot = {0.0f, 0.0f};
        line.rect.position = {16.0f, 108.0f + 30.0f * static_cast<float>(i)};
        line.rect.size = {210.0f, 28.0f};
        line.align = TextAlign::Left;
        line.bold = true;
        line.oneLine = true;
        badgeList.wiring.lines.push_back(&line);
    }
    badgeList.wiring.doubleLabel = &doubleLabel;
    gameUI.wiring.doubleAnimation = &doubleAnim;

    // The celebration of a new high score, in view wherever the camera stands.
    GameObject& celebration = scene.create("Highscore Particles", parts.camera);
    celebration.setLocalPosition({0.0f, 2.5f, 10.0f});
    auto& burst = celebration.add<ParticleEffect>();
    burst.setStartColourRandomBetween(C::Yellow, C::Pink);
    burst.burstCount = 60;
    burst.speedMin = 2.0f;
    burst.speedMax = 6.0f;
    burst.lifetimeMin = 0.8f;
    burst.lifetimeMax = 1.6f;
    burst.gravity = 3.0f;
    celebration.setActive(false);
    gameUI.wiring.highscoreParticles = &celebration;

    gameUI.wiring.menuAnimator = parts.menu->get<Animator>();
    gameUI.wiring.shopCanvas = &shop;
}

// The caption over a replay being watched, at the foot of the screen where no screen of the game keeps a button,
// above everything but the ads the run saw. Its lines take no touches: the replayed run's own touches fall
// through it as they did when the run was played.
void buildReplayCaption(Scene& scene) {
    GameObject& caption = scene.create("Replay Caption");
    ReplayCaption& script = caption.add<ReplayCaption>();
    GameObject& strip = scene.create("Replay Caption Strip", &caption);
    constexpr int kOrder = 60;
    constexpr Vec2 kFoot{0.5f, 1.0f};
    kit::addImage(scene, strip, "Replay Caption Back", kit::centredAt(kFoot, {0.0f, -56.0f}, {420.0f, 76.0f}),
                  SpriteShape::RoundedBox, Colour{0.03f, 0.02f, 0.08f, 0.8f}, 22.0f, kOrder);
    Label& title = kit::addText(scene, strip, "Replay Caption Title", "", kit::centredAt(kFoot, {0.0f, -70.0f}, {380.0f, 32.0f}),
                                24.0f, Colour(C::Pink), kOrder + 1, true);
    title.oneLine = true;
    Label& hint = kit::addText(scene, strip, "Replay Caption Hint", "", kit::centredAt(kFoot, {0.0f, -40.0f}, {380.0f, 26.0f}),
                               18.0f, Colour{1.0f, 1.0f, 1.0f, 0.85f}, kOrder + 1);
    hint.oneLine = true;
    script.wiring = {&strip, &title, &hint};
}

}  // namespace lv

// The shop screen's layout on the 540 x 960 canvas: the balance at the top, then the ball colours, the patterns and
// the pattern colours, each button drawn as the ball it would give, then the six power-ups, and the leave button.
#include <string>
#include <utility>

#include "colours/ColourScript.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Widgets.h"
#include "scene/BallPatterns.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "scene/WidgetKit.h"
#include "screens/ShopScript.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

using C = ColourScript;

// Every shop widget stands above the other screens.
constexpr int kDepth = 100;
// These four are opaque; where the shop needs a see-through plate it wraps the colour in Colour
// and lowers the alpha there.
constexpr Colour32 kPanel{8, 6, 24, 255};
constexpr Colour32 kCard{30, 24, 64, 255};
constexpr Colour32 kHeading{190, 180, 235, 255};
constexpr Colour32 kTag{255, 214, 64, 255};

using kit::addText;

// A rectangle placed by its centre, in canvas pixels from the top-left corner.
RectTransform at(Vec2 centre, Vec2 size) {
    // The position is the centre only while the pivot keeps its default. A caller that moves the
    // pivot afterwards changes what the position means: with pivot x at 0 it becomes the left
    // edge.
    RectTransform r;
    r.anchor = {0.0f, 0.0f};
    r.position = centre;
    r.size = size;
    return r;
}

// Touches are switched off here so that pictures lying over a button do not take its presses. A
// caller whose image should catch touches, such as a tile, a plate or the panel, turns
// raycastTarget back on afterwards.
Image& addImage(GameObject& o, SpriteShape picture, RectTransform rect, Colour colour, int depth, float param = 0.0f) {
    Image& i = o.add<Image>();
    i.picture = picture;
    i.rect = rect;
    i.colour = colour;
    i.sortingOrder = depth;
    i.param = param;
    i.raycastTarget = false;
    return i;
}

// A section's heading; its line also carries the section's refusals, on its right.
void heading(Scene& scene, GameObject& shop, Text text, float y) {
    if (ShopScript* script = shop.get<ShopScript>()) script->wiring.headingRows.push_back(y);
    Label& l =
        addText(scene, shop, "Heading", std::move(text), at({30.0f, y}, {480.0f, 30.0f}), 21.0f, kHeading, kDepth + 1, true);
    l.rect.pivot = {0.0f, 0.5f};
    l.align = TextAlign::Left;
    l.glow = false;
}

// A small gem, the currency's sign.
void gemSign(GameObject& o, Vec2 centre, float size, int depth) {
    // The width is 0.8 of the height: a size of 30 gives a gem 24 wide and 30 high.
    addImage(o, SpriteShape::Diamond, at(centre, {size * 0.8f, size}), C::Cyan, depth);
}

// A button drawn as a ball with its pattern, named by its index, with its selection outline; returns the button.
Button& lookButton(Scene& scene, GameObject& shop, int index, Vec2 centre, float across, ShopScript::LookButton& look,
                   Outline*& outline) {
    // The name is data: the press handlers turn it back into an index with
    // ShopScript::indexFromName, so renaming the object breaks the choice. Indices restart at 0
    // for balls, patterns and colours, so the same name occurs several times under the shop, and
    // it is the handler that tells the sets apart.
    GameObject& o = scene.create(std::to_string(index), &shop);
    // A round tile under the ball: the selection outline goes round it.
    Image& tile = addImage(o, SpriteShape::RoundedBox, at(centre, {across + 10.0f, across + 10.0f}), kCard, kDepth + 1, 1.0f);
    tile.raycastTarget = true;
    // The caller's look receives pointers to the ball and pattern images, not copies, so both
    // images must live as long as the script that keeps them.
    look.ball = &addImage(o, SpriteShape::Circle, at(centre, {across, across}), C::White, kDepth + 2);
    Outline& ring = o.add<Outline>();
    ring.colour = C::White;
    ring.thickness = 4.0f;
    // No look starts out marked; the outline is handed back through the reference parameter for
    // the script to switch.
    ring.setEnabled(false);
    outline = &ring;
    Button& b = o.add<Button>();
    // This copies the tile's rectangle, so moving the tile later would leave the touch area
    // behind.
    b.rect = tile.rect;
    GameObject& pattern = scene.create("Pattern", &o);
    look.pattern = &addImage(pattern, SpriteShape::Stripes, look.ball->rect, C::White, kDepth + 3);
    return b;
}

// The price tag on the foot of a look's button: a dark plate with the price and a gem, part of the button.
GameObject& lookTag(Scene& scene, GameObject& button, Vec2 centre) {
    GameObject& tag = scene.create("Price Tag", &button);
    addImage(tag, SpriteShape::RoundedBox, at(centre, {58.0f, 24.0f}), Colour(kPanel).withAlpha(0.9f), kDepth + 4, 10.0f);
    Label& price = tag.add<Label>();
    price.say(Text::number(ShopScript::lookPrice));
    price.oneLine = true;
    price.rect = at(centre + Vec2{-7.0f, 0.0f}, {40.0f, 24.0f});
    price.fontSize = 18.0f;
    price.bold = true;
    price.colour = kTag;
    price.sortingOrder = kDepth + 5;
    GameObject& sign = scene.create("Gem", &tag);
    gemSign(sign, centre + Vec2{18.0f, 0.0f}, 14.0f, kDepth + 5);
    return tag;
}

// Builds a template for the ring that bursts when something is bought. The ring grows from 0.5 to
// 1.9 in 0.45 seconds, while the fade starts at 0.1 and lasts 0.35, so both finish together.
GameObject& buyEffect(Scene& scene, const char* name, Colour colour) {
    GameObject& o = scene.createTemplate(name);
    Image& ring = addImage(o, SpriteShape::Ring, at({0.0f, 0.0f}, {80.0f, 80.0f}), colour, kDepth + 20, 6.0f);
    ring.rect.anchor = {0.0f, 0.0f};
    Animator& a = o.add<Animator>();
    AnimClip pop = kit::clip({{AnimProperty::Scale, 0.5f, 1.9f, 0.0f, 0.45f, Ease::OutQuad},
                              {AnimProperty::Alpha, 1.0f, 0.0f, 0.1f, 0.35f, Ease::InQuad}});
    // The object whose animator played the clip destroys itself at the end. The lambda captures
    // nothing and works from the animator it is given, so it does not depend on which copy is
    // playing.
    pop.onEnd = [](Animator& an) { an.scene().destroy(an.object()); };
    a.clips[std::string(triggers::Bought)] = std::move(pop);
    return o;
}

}  // namespace

GameObject& buildShop(Scene& scene, SceneParts& parts, RunScreen& runScreen) {
    GameObject& shop = scene.create("Shop Canvas");
    ShopScript& script = shop.add<ShopScript>();
    script.wiring.shopCanvas = &shop;

    // The whole screen: a touch anywhere in the shop never reaches the ball waiting in the shop slingshot.
    Image& panel = addImage(shop, SpriteShape::Box, at(kCanvasSize * 0.5f, kCanvasSize), kPanel, kDepth);
    panel.raycastTarget = true;
    Animator& shopAnimator = shop.add<Animator>();
    shopAnimator.clips[std::string(triggers::Leave)] =
        kit::clip({{AnimProperty::Alpha, 1.0f, 0.0f, 0.0f, 0.3f, Ease::InQuad},
                   {AnimProperty::OffsetY, 0.0f, 120.0f, 0.0f, 0.3f, Ease::InQuad}});
    shopAnimator.clips[std::string(triggers::Leave)].onEnd = [](Animator& a) {
        if (auto* s = a.object().get<ShopScript>()) s->Hide();
    };
    script.wiring.shopAnimator = &shopAnimator;

    addText(scene, shop, "Shop Title", "SHOP", at({270.0f, 50.0f}, {300.0f, 60.0f}), 50.0f, C::Pink, kDepth + 1, true);
    // The balance, under the title, with the gem sign before it.
    GameObject& balance = scene.create("Shop Gems", &shop);
    Label& figure = balance.add<Label>();
    figure.rect = at({222.0f, 106.0f}, {220.0f, 46.0f});
    figure.rect.pivot = {0.0f, 0.5f};
    figure.align = TextAlign::Left;
    figure.fontSize = 36.0f;
    figure.bold = true;
    figure.colour = script.blue;
    figure.sortingOrder = kDepth + 1;
    GameObject& sign = scene.create("Gem", &balance);
    gemSign(sign, {200.0f, 106.0f}, 30.0f, kDepth + 1);
    Animator& notEnough = balance.add<Animator>();
    notEnough.clips[std::string(triggers::NotEnough)] =
        kit::clip({{AnimProperty::OffsetX, 0.0f, 14.0f, 0.0f, 0.05f, Ease::Linear},
                   {AnimProperty::OffsetX, 14.0f, -14.0f, 0.05f, 0.1f, Ease::Linear},
                   {AnimProperty::OffsetX, -14.0f, 10.0f, 0.15f, 0.1f, Ease::Linear},
                   {AnimProperty::OffsetX, 10.0f, 0.0f, 0.25f, 0.1f, Ease::Linear},
                   {AnimProperty::Scale, 1.0f, 1.15f, 0.0f, 0.1f, Ease::OutQuad},
                   {AnimProperty::Scale, 1.15f, 1.0f, 0.1f, 0.25f, Ease::OutQuad}});
    script.wiring.scoreText = &figure;
    script.wiring.scoreAnimation = &notEnough;

    for (const PatternLook& look : kPatterns)
        script.wiring.patternPictures.push_back({look.shape, look.size / kPatternBallDiameter,
                                                 look.shape == SpriteShape::Ring ? look.param / kPatternBallDiameter : look.param,
                                                 look.shape == SpriteShape::Ring});

    // Ball colours: two rows of five and four.
    heading(scene, shop, "BALL", 150.0f);
    constexpr float ballAcross = 64.0f;
    for (int i = 0; i < C::ballColourCount; ++i) {
        const int row = i / 5, col = i % 5;
        const float rowWidth = row == 0 ? 5.0f : 4.0f;
        const Vec2 centre{270.0f + (static_cast<float>(col) - (rowWidth - 1.0f) / 2.0f) * 96.0f, 205.0f + 96.0f * row};
        ShopScript::LookButton look;
        Outline* outline = nullptr;
        Button& b = lookButton(scene, shop, i, centre, ballAcross, look, outline);
        b.onPress = [centre](Button& pressed) {
            if (auto* s = pressed.scene().find<ShopScript>())
                s->ChooseBall(ShopScript::indexFromName(pressed.object().name()), centre);
        };
        script.wiring.ballButtons.push_back(look);
        script.wiring.ballOutlines.push_back(outline);
        if (i > 0) script.wiring.BuyBalls.push_back(&lookTag(scene, b.object(), centre + Vec2{0.0f, 40.0f}));
    }

    // Patterns: one row, each on the chosen ball.
    heading(scene, shop, "PATTERN", 366.0f);
    for (int i = 0; i < static_cast<int>(kPatterns.size()); ++i) {
        const Vec2 centre{270.0f + (static_cast<float>(i) - 2.5f) * 82.0f, 414.0f};
        ShopScript::LookButton look;
        Outline* outline = nullptr;
        Button& b = lookButton(scene, shop, i, centre, ballAcross, look, outline);
        b.onPress = [centre](Button& pressed) {
            if (auto* s = pressed.scene().find<ShopScript>())
                s->ChoosePattern(ShopScript::indexFromName(pressed.object().name()), centre);
        };
        script.wiring.patternButtons.push_back(look);
        script.wiring.patternOutlines.push_back(outline);
        if (i > 0) script.wiring.BuyPatterns.push_back(&lookTag(scene, b.object(), centre + Vec2{0.0f, 40.0f}));
    }

    // Pattern colours, free: one row of smaller balls.
    heading(scene, shop, "PATTERN COLOUR", 478.0f);
    for (int i = 0; i < C::patternColourCount; ++i) {
        const Vec2 centre{270.0f + (static_cast<float>(i) - 4.0f) * 56.0f, 528.0f};
        ShopScript::LookButton look;
        Outline* outline = nullptr;
        Button& b = lookButton(scene, shop, i, centre, 46.0f, look, outline);
        b.onPress = [](Button& pressed) {
            if (auto* s = pressed.scene().find<ShopScript>()) s->ChooseColour(ShopScript::indexFromName(pressed.object().name()));
        };
        script.wiring.colourButtons.push_back(look);
        script.wiring.colourOutlines.push_back(outline);
    }

    // Power-ups: cards of three by two, each with its icon, name, stock and price.
    heading(scene, shop, "POWER-UPS", 586.0f);
    for (int k = 0; k < static_cast<int>(kPowerUpCount); ++k) {
        const PowerUpDef& card = powerUp(atPlace(k));
        const Vec2 centre{98.0f + 172.0f * static_cast<float>(k % 3), 666.0f + 124.0f * static_cast<float>(k / 3)};
        GameObject& o = scene.create(card.name, &shop);
        Image& plate = addImage(o, SpriteShape::RoundedBox, at(centre, {160.0f, 114.0f}), kCard, kDepth + 2, 14.0f);
        plate.raycastTarget = true;
        Button& b = o.add<Button>();
        b.rect = plate.rect;
        b.onPress = [kind = card.kind, centre](Button& pressed) {
            if (auto* s = pressed.scene().find<ShopScript>()) s->ChoosePowerUp(kind, centre);
        };
        GameObject& icon = scene.create("Icon", &o);
        addImage(icon, SpriteShape::Glow, at(centre + Vec2{-44.0f, -22.0f}, {64.0f, 64.0f}), Colour(card.colour).withAlpha(0.5f),
                 kDepth + 3);
        addImage(icon, card.icon, at(centre + Vec2{-44.0f, -22.0f}, {34.0f, 34.0f}), card.colour, kDepth + 3, card.iconParam);
        Label& stock = addText(scene, o, "Stock", "X 0", at(centre + Vec2{26.0f, -22.0f}, {84.0f, 30.0f}), 24.0f, C::White,
                               kDepth + 3, true);
        stock.align = TextAlign::Left;
        stock.rect.pivot = {0.3f, 0.5f};
        addText(scene, o, "Name", card.name, at(centre + Vec2{0.0f, 12.0f}, {150.0f, 24.0f}), 17.0f, kHeading, kDepth + 3)
            .oneLine = true;
        GameObject& tag = scene.create("Price", &o);
        addImage(tag, SpriteShape::RoundedBox, at(centre + Vec2{0.0f, 38.0f}, {100.0f, 28.0f}), Colour(kPanel).withAlpha(0.9f),
                 kDepth + 3, 12.0f);
        Label& price = tag.add<Label>();
        price.say(Text::number(card.price));
        price.oneLine = true;  // "FREE!" is longer in other languages: drawn smaller, never wrapped
        price.rect = at(centre + Vec2{-9.0f, 38.0f}, {78.0f, 28.0f});
        price.fontSize = 20.0f;
        price.bold = true;
        price.colour = kTag;
        price.sortingOrder = kDepth + 4;
        script.wiring.stockTexts[k] = &stock;
        script.wiring.priceTexts[k] = &price;
        // The gem sign after the price, as the looks' tags have it; the shop hides it while the unit is free.
        GameObject& sign = scene.create("Gem", &tag);
        gemSign(sign, centre + Vec2{33.0f, 38.0f}, 16.0f, kDepth + 4);
        script.wiring.priceGems[k] = &sign;
    }

    // What a refused press says: on the right of the pressed button's section heading, beside what was pressed.
    GameObject& refusal = scene.create("Shop Not Enough", &shop);
    Label& refusalText = refusal.add<Label>();
    refusalText.rect = at({382.0f, 0.0f}, {240.0f, 30.0f});
    refusalText.align = TextAlign::Right;
    refusalText.fontSize = 22.0f;
    refusalText.bold = true;
    refusalText.colour = Colour32{255, 70, 95, 255};
    refusalText.sortingOrder = kDepth + 11;
    refusalText.oneLine = true;
    refusal.setActive(false);
    script.wiring.notEnoughText = &refusalText;
    script.wiring.tagReady = kTag;
    script.wiring.tagShort = Colour(0.55f, 0.56f, 0.62f, 1.0f);  // a grey: out of reach

    // The leave button.
    GameObject& back = scene.create("Shop Back", &shop);
    Image& backPlate = addImage(back, SpriteShape::RoundedBox, at({270.0f, 906.0f}, {240.0f, 60.0f}),
                                Colour(C::Pink).withAlpha(0.85f), kDepth + 2, 16.0f);
    backPlate.raycastTarget = true;
    Button& backButton = back.add<Button>();
    backButton.rect = backPlate.rect;
    backButton.onPress = [](Button& pressed) {
        if (auto* s = pressed.scene().find<ShopScript>()) s->HideShop();
    };
    backButton.answers = Button::kBack;
    addText(scene, back, "Shop Back Label", "PLAY", at({270.0f, 906.0f}, {220.0f, 50.0f}), 30.0f, C::White, kDepth + 3, true);

    GameObject& sounds = scene.create("Shop Sounds", &shop);
    script.wiring.buttonSound = &sounds.add<AudioSource>(std::string(sounds::button));
    script.wiring.invalidSound = &sounds.add<AudioSource>(std::string(sounds::invalid));
    script.wiring.particles = {&buyEffect(scene, "Look Bought", C::Cyan), &buyEffect(scene, "Double Bought", C::Orange),
                               &buyEffect(scene, "Guard Bought", C::LightBlue)};

    // The pause button went when the shop opened; it comes back, live, as the shop is left.
    script.wiring.runScreen = &runScreen;

    shop.setActive(false);
    parts.shopCanvas = &shop;
    return shop;
}

}  // namespace lv

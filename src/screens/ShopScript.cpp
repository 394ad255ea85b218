// The shop: what each button buys or chooses, what it costs, what is stored at once, and what the screen shows.
#include "screens/ShopScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "colours/ColourScript.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "shared/Haptics.h"
#include "shared/PrefKeys.h"
#include "shared/StoredIndex.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

// The buy effects' places in `particles`.
constexpr int kLookEffect = 0;  // the power-ups' own bursts follow, as their table says

}  // namespace

// Ball colours and patterns are bought and chosen alike, each with its own lists and keys.
struct ShopScript::LookKind {
    // Joined with the index to name the item in the record: "ball" and 3 give "ball3".
    std::string_view item;
    // Pointers to members rather than to the lists themselves, so one LookKind serves any
    // ShopScript; chooseLook() applies them to its own object.
    std::vector<int> ShopScript::*owned;
    std::vector<GameObject*> Wiring::*tags;
    int ShopScript::*current;
    std::string_view currentKey;
    std::string_view boughtWord;
};

// Accepts a name only if all of it is a number of 0 or more that fits an int: "12" gives 12, while
// "", "12a" and "-3" give -1.
int ShopScript::indexFromName(std::string_view name) {
    int value = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // from_chars stops at the first character it cannot use and reports no error for what it read,
    // so without the test of `end` "12a" would pass as 12.
    if (error != std::errc{} || end != name.data() + name.size() || value < 0) return -1;
    return value;
}

void ShopScript::start() {
    // The number of outlines decides how many looks there are: chooseLook() turns away an index
    // beyond these lists.
    BoughtBalls_.assign(wiring.ballOutlines.size(), 0);
    BoughtPatterns_.assign(wiring.patternOutlines.size(), 0);
    // Starting from the real balance keeps the figure from counting when the shop first shows.
    previousScore_ = static_cast<float>(runState(scene()).wallet().balance());
    showFigure();
    // Has to come before showChoice(), which marks whatever the current indices name.
    readChoice();
    showChoice(true);
    showStocks();

    PrefStore& store = scene().prefs();
    for (const PowerUpDef& d : kPowerUps) {
        const std::size_t i = place(d.kind);
        gotFree_[i] = store.getInt(d.freeKey);
        // A free unit already taken leaves the tag as the layout wrote it: the price.
        if (gotFree_[i] != 1 && wiring.priceTexts[i]) wiring.priceTexts[i]->say("FREE!");
        // The gem belongs to a price, so it stays hidden while the tag offers the free unit.
        if (wiring.priceGems[i]) wiring.priceGems[i]->setActive(gotFree_[i] == 1);
    }
    // The first colour and the first pattern belong to every player; the others as stored.
    if (!BoughtBalls_.empty()) BoughtBalls_[0] = 1;
    if (!BoughtPatterns_.empty()) BoughtPatterns_[0] = 1;
    // Begins at 1, so whatever is stored for index 0 cannot take the first look away.
    for (std::size_t i = 1; i < BoughtBalls_.size(); ++i)
        BoughtBalls_[i] = store.getInt(indexedKey(keys::boughtBall, static_cast<int>(i)));
    for (std::size_t i = 1; i < BoughtPatterns_.size(); ++i)
        BoughtPatterns_[i] = store.getInt(indexedKey(keys::boughtPattern, static_cast<int>(i)));
    hideOwnedTags();
    paintLooks();
}

void ShopScript::update() {
    // Tested before change_ because refresh() raises this flag: the tag of a look just bought goes
    // on the update after the one that redraws the rest.
    if (BuyText_) {
        hideOwnedTags();
        BuyText_ = false;
    }
    if (change_) {
        change_ = false;
        refresh();
    }
    paintPrices();
    // A refusal reddens the balance for as long as it shakes.
    if (wiring.scoreText && wiring.scoreText->colour != Colour(blue) &&
        !(wiring.scoreAnimation && wiring.scoreAnimation->isPlaying()))
        wiring.scoreText->colour = blue;
}

// Spending makes the shown figure run down at countPerSecond, while a gain shows at once. A step
// may carry the figure past the balance, and the second branch then sets it right: with a balance
// of 50, 50.2 less 0.5 gives 49.7, and the next step shows 50.
void ShopScript::fixedUpdate() {
    const float balance = static_cast<float>(runState(scene()).wallet().balance());
    if (previousScore_ > balance) {
        previousScore_ -= countPerSecond * scene().time().fixedDeltaTime;
        showFigure();
    } else if (previousScore_ < balance) {
        previousScore_ = balance;
        showFigure();
    }
}

void ShopScript::showFigure() {
    // Drops the fraction the count leaves, so 50.8 shows as 50.
    if (wiring.scoreText) wiring.scoreText->say(Text::number(static_cast<long long>(std::trunc(previousScore_))));
}

void ShopScript::refresh() {
    if (wiring.scoreText && !(wiring.scoreAnimation && wiring.scoreAnimation->isPlaying())) wiring.scoreText->colour = blue;
    BuyText_ = true;
    // The old outlines must go while the indices still name them. After readChoice() they name the
    // new choice, and the old outline would stay lit beside it.
    showChoice(false);
    readChoice();
    showChoice(true);
    showStocks();
    paintLooks();
}

// The indices follow the store, not the press. Each goes through storedIndexOrFirst() with the
// number of outlines, as a stored number need not fit the looks there are.
void ShopScript::readChoice() {
    PrefStore& store = scene().prefs();
    currentBall_ = storedIndexOrFirst(store.getInt(keys::currentBall), wiring.ballOutlines.size());
    currentPattern_ = storedIndexOrFirst(store.getInt(keys::currentPattern), wiring.patternOutlines.size());
    currentColour_ = storedIndexOrFirst(store.getInt(keys::currentColour), wiring.colourOutlines.size());
}

void ShopScript::showChoice(bool shown) {
    auto mark = [shown](const std::vector<Outline*>& outlines, int i) {
        // An index past the list is passed over, and so is a negative one, which becomes a huge
        // number in the cast.
        if (static_cast<std::size_t>(i) < outlines.size() && outlines[i]) outlines[i]->setEnabled(shown);
    };
    mark(wiring.ballOutlines, currentBall_);
    mark(wiring.patternOutlines, currentPattern_);
    mark(wiring.colourOutlines, currentColour_);
}

void ShopScript::hideOwnedTags() {
    auto hide = [](const std::vector<int>& owned, const std::vector<GameObject*>& tags) {
        // Look 0 is never sold and has no tag, so the tags lie one place lower: owning look 3
        // hides tags[2].
        for (std::size_t i = 1; i < owned.size(); ++i)
            if (owned[i] == 1 && i - 1 < tags.size() && tags[i - 1]) tags[i - 1]->setActive(false);
    };
    hide(BoughtBalls_, wiring.BuyBalls);
    hide(BoughtPatterns_, wiring.BuyPatterns);
}

void ShopScript::showStocks() {
    for (const PowerUpDef& d : kPowerUps)
        if (Label* stock = wiring.stockTexts[place(d.kind)])
            stock->say(Text("X {0}").with(runState(scene()).items().count(d.kind)));
}

// Each group of buttons varies one part of the look and takes the other parts from the current
// choice, so a button previews what pressing it would give. That is why a change to any part
// repaints all three groups, and why readChoice() must have run first.
void ShopScript::paintLooks() {
    for (std::size_t i = 0; i < wiring.ballButtons.size(); ++i) {
        const LookButton& b = wiring.ballButtons[i];
        if (!b.ball) continue;
        b.ball->colour = ColourScript::GetBallColour(static_cast<int>(i));
        if (b.pattern) paintPattern(*b.pattern, *b.ball, currentPattern_, currentColour_);
    }
    for (std::size_t i = 0; i < wiring.patternButtons.size(); ++i) {
        const LookButton& b = wiring.patternButtons[i];
        if (!b.ball) continue;
        b.ball->colour = ColourScript::GetBallColour(currentBall_);
        if (b.pattern) paintPattern(*b.pattern, *b.ball, static_cast<int>(i), currentColour_);
    }
    for (std::size_t i = 0; i < wiring.colourButtons.size(); ++i) {
        const LookButton& b = wiring.colourButtons[i];
        if (!b.ball) continue;
        b.ball->colour = ColourScript::GetBallColour(currentBall_);
        if (b.pattern) paintPattern(*b.pattern, *b.ball, currentPattern_, static_cast<int>(i));
    }
}

void ShopScript::paintPattern(Image& picture, const Image& ball, int pattern, int colour) const {
    // Set before the range test, so a pattern without a picture still takes the colour but keeps
    // its old shape and size.
    picture.colour = ColourScript::GetPatternColour(colour);
    if (static_cast<std::size_t>(pattern) >= wiring.patternPictures.size()) return;
    const PatternPicture& p = wiring.patternPictures[pattern];
    const float across = ball.rect.size.x;
    picture.picture = p.shape;
    picture.rect = ball.rect;
    // The size is a share of the ball's width: 0.5 on a ball 80 across gives 40.
    picture.rect.size = p.sizeOnBall * across;
    // A length has to grow with the ball as the size does; any other parameter is passed on as it
    // is.
    picture.param = p.paramIsLength ? p.param * across : p.param;
}

// An owned look is only chosen. One not yet owned is paid for first, and the same press then marks
// it owned and chooses it.
void ShopScript::chooseLook(const LookKind& kind, int index, Vec2 buttonCentre) {
    std::vector<int>& owned = this->*kind.owned;
    if (index < 0 || static_cast<std::size_t>(index) >= owned.size()) return;
    PrefStore& store = scene().prefs();
    const PrefStore::Batch batch = store.batch();  // the price and what it bought, together
    GemWallet& wallet = runState(scene()).wallet();
    const std::string item = std::string(kind.item) + std::to_string(index);
    if (owned[index] == 1) {
        play(wiring.buttonSound);
        store.setInt(kind.currentKey, index);
    } else if (!wallet.spend(lookPrice, GemWallet::Reason::Purchase)) {
        // Leaves before anything is marked owned or chosen, and without raising change_, so the
        // player's look stays as it was.
        refuse(item, buttonCentre);
        return;
    } else {
        effect(kLookEffect, buttonCentre);
        play(wiring.buttonSound);
        // Set in memory as well as in the store: the next press and hideOwnedTags() read this
        // list, while the stored flag is what start() reads.
        owned[index] = 1;
        store.setInt(kind.currentKey, index);
        store.setInt(indexedKey(kind.boughtWord, index), 1);
        scene().recorder().record("purchase", [&] {
            return nlohmann::json{{"item", item}, {"price", lookPrice}, {"balance", wallet.balance()}};
        });
    }
    // The member still holds the choice from before the press, since only readChoice() moves it.
    // Pressing the look already in use therefore records no change.
    if (this->*kind.current != index) {
        scene().recorder().record("look_change", [&] {
            PrefStore& s = scene().prefs();
            return nlohmann::json{{"ball", s.getInt(keys::currentBall)},
                                  {"pattern", s.getInt(keys::currentPattern)},
                                  {"colour", s.getInt(keys::currentColour)}};
        });
    }
    // The redraw waits for the next update(), which calls refresh().
    change_ = true;
}

void ShopScript::ChooseBall(int index, Vec2 buttonCentre) {
    static const LookKind kind{
        "ball", &ShopScript::BoughtBalls_, &Wiring::BuyBalls, &ShopScript::currentBall_, keys::currentBall, keys::boughtBall};
    chooseLook(kind, index, buttonCentre);
}

void ShopScript::ChoosePattern(int index, Vec2 buttonCentre) {
    static const LookKind kind{"pattern",
                               &ShopScript::BoughtPatterns_,
                               &Wiring::BuyPatterns,
                               &ShopScript::currentPattern_,
                               keys::currentPattern,
                               keys::boughtPattern};
    chooseLook(kind, index, buttonCentre);
}

// Pattern colours cost nothing and have no owned list, so a valid index is stored straight away.
void ShopScript::ChooseColour(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= wiring.colourOutlines.size()) return;
    play(wiring.buttonSound);
    scene().prefs().setInt(keys::currentColour, index);
    if (index != currentColour_) {
        scene().recorder().record("look_change", [&] {
            PrefStore& s = scene().prefs();
            return nlohmann::json{
                {"ball", s.getInt(keys::currentBall)}, {"pattern", s.getInt(keys::currentPattern)}, {"colour", index}};
        });
    }
    change_ = true;
}

// gotFree_ picks the path: the first unit of each kind is free, and later ones must be paid for
// before they are given. Both paths save the stock at once.
void ShopScript::ChoosePowerUp(PowerUp kind, Vec2 buttonCentre) {
    const PowerUpDef& o = powerUp(kind);
    const std::size_t offer = place(kind);
    PrefStore& store = scene().prefs();
    RunState& state = runState(scene());
    GemWallet& wallet = state.wallet();
    // Stays 0 for the free unit, so the record tells what was really paid.
    int price = 0;
    const PrefStore::Batch batch = store.batch();  // the balance and the stock, together
    if (gotFree_[offer] == 1) {
        // Nothing is given until the wallet has agreed; a refusal leaves the stock alone.
        if (!wallet.spend(o.price, GemWallet::Reason::Purchase)) {
            refuse(o.shopItem, buttonCentre);
            return;
        }
        play(wiring.buttonSound);
        effect(o.shopEffect, buttonCentre);
        state.items().give(kind);
        state.items().saveOne(store, kind);
        price = o.price;
    } else {
        effect(o.shopEffect, buttonCentre);
        // Remembered here for the next press and in the store for the next start(), so the free
        // unit is given once.
        gotFree_[offer] = 1;
        store.setInt(o.freeKey, 1);
        play(wiring.buttonSound);
        state.items().give(kind);
        state.items().saveOne(store, kind);
        // From the moment the free unit is taken the tag shows what the next one costs.
        if (wiring.priceTexts[offer]) wiring.priceTexts[offer]->say(Text::number(o.price));
        if (wiring.priceGems[offer]) wiring.priceGems[offer]->setActive(true);
    }
    scene().recorder().record("purchase", [&] {
        return nlohmann::json{{"item", o.shopItem}, {"price", price}, {"balance", wallet.balance()}};
    });
    change_ = true;
}

// Tells the player in several ways that the gems do not suffice: sound, message, shaking red
// balance and a buzz. The purchase itself is left to the callers, which return right after.
void ShopScript::refuse(std::string_view item, Vec2 buttonCentre) {
    play(wiring.invalidSound);
    if (wiring.notEnoughText) {
        // On the heading line of the pressed button's section: beside what the player is looking at, over nothing.
        float row = wiring.notEnoughText->rect.position.y;
        // The last heading below the button's y wins, so the rows must be listed in rising order:
        // with 100, 400 and 700, a button at 520 gives 400. If none is lower, the message stays on
        // its present line.
        for (const float y : wiring.headingRows)
            if (y < buttonCentre.y) row = y;
        wiring.notEnoughText->rect.position.y = row;
        wiring.notEnoughText->object().setActive(true);
        // An earlier message may still be waiting to end; left running, it would wipe the new one
        // too soon.
        stopRoutine(notEnough_);
        notEnough_ = startRoutine(SayNotEnough());
    }
    if (wiring.scoreAnimation) wiring.scoreAnimation->setTrigger(triggers::NotEnough);
    // Not set back here: update() restores the blue once the animation has stopped.
    if (wiring.scoreText) wiring.scoreText->colour = refusedRed;
    scene().recorder().record("refused", [&] { return nlohmann::json{{"item", item}, {"reason", "notEnoughGems"}}; });
    buzz(scene(), Buzz::Refused);
}

// Started only by refuse(), which has already made sure the label is there; the pointer is not
// tested again.
Routine ShopScript::SayNotEnough() {
    wiring.notEnoughText->say(notEnoughGems);
    co_await waitSeconds(notEnoughSeconds);
    wiring.notEnoughText->text.clear();
    wiring.notEnoughText->object().setActive(false);
}

// Runs on every update, so the tags follow the balance however it changes. It reads the wallet and
// not the figure still counting down, so a tag can turn before the count ends.
void ShopScript::paintPrices() {
    const int balance = runState(scene()).wallet().balance();
    const auto paint = [&](Label* label, int price) {
        // A balance equal to the price is enough: 50 gems make a tag of 50 ready.
        if (label) label->colour = balance >= price ? wiring.tagReady : wiring.tagShort;
    };
    for (const std::vector<GameObject*>* tags : {&wiring.BuyBalls, &wiring.BuyPatterns})
        for (GameObject* tag : *tags)
            if (tag && tag->activeSelf()) paint(tag->get<Label>(), lookPrice);
    // A power-up's first unit is free: its price counts once that one is taken.
    for (const PowerUpDef& o : kPowerUps)
        if (gotFree_[place(o.kind)] == 1) paint(wiring.priceTexts[place(o.kind)], o.price);
}

void ShopScript::HideShop() {
    play(wiring.buttonSound);
    // Raised before the run screen takes over again, so the request is already up by then.
    runState(scene()).requests().changeBall.raise();
    if (wiring.runScreen) wiring.runScreen->ReturnFromShop();
    // With an animator the shop is only told to leave, and its canvas is not switched off here.
    // Without one there is nothing to wait for, and it is hidden at once.
    if (wiring.shopAnimator)
        wiring.shopAnimator->setTrigger(triggers::Leave);
    else
        Hide();
}

void ShopScript::Hide() {
    if (wiring.shopCanvas) wiring.shopCanvas->setActive(false);
}

void ShopScript::effect(int entry, Vec2 at) {
    // An effect is decoration: if its entry is out of range or not set, it is left out and the
    // purchase goes on.
    if (entry < 0 || entry >= static_cast<int>(wiring.particles.size()) || !wiring.particles[entry] || !wiring.shopCanvas) return;
    GameObject& burst = scene().spawn(*wiring.particles[entry], Vec3{}, 0.0f, wiring.shopCanvas);
    // The burst is spawned at zero under the canvas, and its picture is then moved to the pressed
    // button.
    if (Image* picture = burst.get<Image>()) {
        picture->rect.anchor = {0.0f, 0.0f};
        picture->rect.position = at;
    }
    if (Animator* animator = burst.get<Animator>()) animator->setTrigger(triggers::Bought);
}

void ShopScript::play(AudioSource* sound) {
    if (sound) sound->play();
}

}  // namespace lv

// The shop: what each choice costs and stores, the free first power-up units, the balance counting down after a
// purchase and up after a reward, and the shop slingshot that opens it, hides and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "colours/ColourScript.h"
#include "platform/PhysicsWorld.h"
#include "platform/Widgets.h"
#include "run/BallWorld.h"
#include "screens/GemCanvas.h"
#include "screens/ShopScript.h"
#include "shared/PrefKeys.h"
#include "shared/Triggers.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/shopSlingshotScript.h"

namespace lv {
namespace {

using test::BallWorld;

// The real scene's screens and shop slingshot around the ball, with the shop opened on a stored state.
struct ShopWorld {
    // The setup lambda runs while the scene is being built, so gravity is already off and the shop
    // slingshot already exists when the first frame runs. With no gravity, nothing falls during
    // the waits.
    BallWorld b{[](Scene& s, SceneParts& parts) {
        s.physics().setGravity({0.0f, 0.0f});
        buildShopSlingshot(s, parts);
    }};

    explicit ShopWorld(int balance = 0, const std::function<void(PrefStore&)>& stored = {}) {
        PrefStore& store = b.s().prefs();
        store.setInt(keys::currentScore, balance);
        store.setInt(keys::overallScore, 100);
        if (stored) stored(store);
        b.w.frames(1);
        open();
    }
    void open() {
        b.parts.shopCanvas->setActive(true);
        b.w.frames(1);
    }
    ShopScript& shop() { return *b.parts.shopCanvas->get<ShopScript>(); }
    PrefStore& store() { return b.s().prefs(); }
    int played(std::string_view clip) { return b.timesPlayed(clip); }
    std::string shown() { return shop().wiring.scoreText->text; }
};

TEST(Shop, AFreshInstallOwnsTheFirstColourAndPatternWithNoTag) {
    ShopWorld f;
    ShopScript& shop = f.shop();
    ASSERT_EQ(shop.boughtBalls().size(), 9u);
    ASSERT_EQ(shop.boughtPatterns().size(), 6u);
    // Tags belong to items from 1 on: the first colour and pattern have none.
    ASSERT_EQ(shop.wiring.BuyBalls.size(), 8u);
    ASSERT_EQ(shop.wiring.BuyPatterns.size(), 5u);
    for (std::size_t i = 0; i < shop.boughtBalls().size(); ++i) {
        EXPECT_EQ(shop.boughtBalls()[i], i == 0 ? 1 : 0) << i;
        if (i > 0) {
            EXPECT_TRUE(shop.wiring.BuyBalls[i - 1]->activeSelf()) << i;
        }
        EXPECT_EQ(shop.wiring.ballOutlines[i]->enabled(), i == 0) << i;
    }
    for (std::size_t i = 0; i < shop.boughtPatterns().size(); ++i) EXPECT_EQ(shop.boughtPatterns()[i], i == 0 ? 1 : 0) << i;
    for (const Label* tag : shop.wiring.priceTexts) EXPECT_EQ(tag->text, "FREE!");
}

TEST(Shop, AColourCostsFiftyGemsOnceAndIsRefusedBelowThat) {
    struct Case {
        int balance;
        bool bought;
    };
    for (const Case c : {Case{49, false}, Case{50, true}, Case{51, true}}) {
        ShopWorld f(c.balance);
        f.shop().ChooseBall(4, {100.0f, 200.0f});
        f.b.w.frames(2);
        const int left = c.bought ? c.balance - 50 : c.balance;
        EXPECT_EQ(f.b.w.state().wallet().balance(), left) << c.balance;
        EXPECT_EQ(f.store().getInt(keys::currentScore), c.bought ? left : c.balance);
        EXPECT_EQ(f.store().getInt("boughtBall4"), c.bought ? 1 : 0);
        EXPECT_EQ(f.store().getInt(keys::currentBall), c.bought ? 4 : 0);
        EXPECT_EQ(f.played(sounds::invalid), c.bought ? 0 : 1);
        EXPECT_EQ(f.b.triggers(f.shop().wiring.scoreAnimation, triggers::NotEnough), c.bought ? 0 : 1);
        EXPECT_EQ(f.shop().wiring.BuyBalls[3]->activeSelf(), !c.bought) << "an owned colour shows no tag";
        EXPECT_EQ(f.shop().wiring.ballOutlines[4]->enabled(), c.bought);
        EXPECT_EQ(f.shop().wiring.ballOutlines[0]->enabled(), !c.bought);
    }
}

// A price the balance does not cover is written in grey; a refused press says why on the heading line of the
// section pressed, for a second and a half, at any frame rate.
TEST(Shop, PricesOutOfReachAreGreyAndARefusalSaysWhyBesideTheButton) {
    const Colour yellow = Colour32{255, 214, 64, 255};  // a price tag's own colour
    for (const float dt : {1.0f / 30.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(std::to_string(1.0f / dt) + " frames/s");
        ShopWorld f(49);
        f.b.w.dt = dt;
        f.b.w.frames(1);
        const Label& tag = *f.shop().wiring.BuyBalls[0]->get<Label>();
        EXPECT_NE(tag.colour, yellow) << "49 gems do not cover 50";
        EXPECT_LT(std::max({tag.colour.r, tag.colour.g, tag.colour.b}) - std::min({tag.colour.r, tag.colour.g, tag.colour.b}),
                  0.15f)
            << "a grey";
        const Label& notice = *f.shop().wiring.notEnoughText;
        EXPECT_FALSE(notice.isActiveAndEnabled());

        struct Press {
            Vec2 at;
            float row;  // the heading line of its section
        };
        for (const Press p : {Press{{174.0f, 301.0f}, 150.0f}, Press{{188.0f, 414.0f}, 366.0f}}) {
            if (p.row == 150.0f)
                f.shop().ChooseBall(5, p.at);
            else
                f.shop().ChoosePattern(2, p.at);
            f.b.w.frames(1);
            EXPECT_TRUE(notice.isActiveAndEnabled());
            EXPECT_EQ(notice.text, "Not enough gems");
            EXPECT_FLOAT_EQ(notice.canvasRect().centre().y, p.row);
            f.b.w.seconds(1.4f);
            EXPECT_EQ(notice.text, "Not enough gems");
            f.b.w.seconds(0.2f);
            EXPECT_FALSE(notice.isActiveAndEnabled());
        }
        f.b.w.storeBalance(50);
        f.b.w.frames(1);
        EXPECT_EQ(tag.colour, yellow) << "covered now";
    }
}

TEST(Shop, TheShownBalanceCountsDownFromFiftyToNothingInTwoAndAHalfSeconds) {
    ShopWorld f(50);
    EXPECT_EQ(f.shown(), "50");
    f.shop().ChooseBall(1, {});
    f.b.w.seconds(1.25f);
    EXPECT_NEAR(f.shop().shownBalance(), 25.0f, 0.5f);
    f.b.w.seconds(1.15f);
    EXPECT_GT(f.shop().shownBalance(), 0.5f) << "still counting at 2.4 s";
    f.b.w.seconds(0.15f);
    EXPECT_EQ(f.shown(), "0");
    EXPECT_FLOAT_EQ(f.shop().shownBalance(), 0.0f);
}

// A purchase reaches the store in one commit, the price with what it bought: a kill can never keep one without
// the other.
TEST(Shop, EachPurchaseIsSavedInOneCommit) {
    struct Case {
        const char* name;
        int balance;
        bool freeShieldTaken;
        std::function<void(ShopScript&)> buy;
        PrefStore::Values saved;
    };
    const Case cases[] = {
        {"a ball colour",
         60,
         false,
         [](ShopScript& s) { s.ChooseBall(4, {}); },
         {{"boughtBall4", 1}, {"currentBall", 4}, {"currentScore", 10}}},
        {"a pattern",
         50,
         false,
         [](ShopScript& s) { s.ChoosePattern(2, {}); },
         {{"boughtPattern2", 1}, {"currentPattern", 2}, {"currentScore", 0}}},
        {"the free first shield",
         0,
         false,
         [](ShopScript& s) { s.ChoosePowerUp(PowerUp::Shield, {}); },
         {{"amountOfShields", 1}, {"gotFreeShield", 1}}},
        {"a paid shield",
         40,
         true,
         [](ShopScript& s) { s.ChoosePowerUp(PowerUp::Shield, {}); },
         {{"amountOfShields", 1}, {"currentScore", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWorld f(c.balance, [&](PrefStore& s) { s.setInt("gotFreeShield", c.freeShieldTaken ? 1 : 0); });
        std::vector<PrefStore::Values> saves;
        f.store().onSave = [&](const PrefStore::Values& values) { saves.push_back(values); };
        c.buy(f.shop());
        f.b.w.frames(2);
        EXPECT_EQ(saves, std::vector<PrefStore::Values>{c.saved});
        f.store().onSave = nullptr;
    }
}

TEST(Shop, AnOwnedColourCostsNothingAndOnlyChangesTheChoice) {
    ShopWorld f(100, [](PrefStore& s) { s.setInt("boughtBall3", 1); });
    EXPECT_FALSE(f.shop().wiring.BuyBalls[2]->activeSelf());
    f.shop().ChooseBall(3, {});
    f.b.w.frames(2);
    EXPECT_EQ(f.b.w.state().wallet().balance(), 100);
    EXPECT_EQ(f.store().getInt(keys::currentScore), 100);
    EXPECT_EQ(f.store().getInt(keys::currentBall), 3);
    EXPECT_EQ(f.played(sounds::button), 1);
    EXPECT_TRUE(f.shop().wiring.ballOutlines[3]->enabled());
    // The button shows the colour itself, and every other row shows the chosen ball.
    EXPECT_EQ(f.shop().wiring.ballButtons[3].ball->colour, Colour(ColourScript::GetBallColour(3)));
    EXPECT_EQ(f.shop().wiring.patternButtons[2].ball->colour, Colour(ColourScript::GetBallColour(3)));
    EXPECT_EQ(f.shop().wiring.colourButtons[5].pattern->colour, Colour(ColourScript::GetPatternColour(5)));
}

TEST(Shop, PatternsAreBoughtLikeColoursAndPatternColoursAreFree) {
    ShopWorld f(60);
    f.shop().ChoosePattern(2, {});
    f.shop().ChooseColour(7);
    f.b.w.frames(2);
    EXPECT_EQ(f.b.w.state().wallet().balance(), 10);
    EXPECT_EQ(f.store().getInt("boughtPattern2"), 1);
    EXPECT_EQ(f.store().getInt(keys::currentPattern), 2);
    EXPECT_EQ(f.store().getInt(keys::currentColour), 7);
    EXPECT_TRUE(f.shop().wiring.patternOutlines[2]->enabled());
    EXPECT_TRUE(f.shop().wiring.colourOutlines[7]->enabled());
    EXPECT_FALSE(f.shop().wiring.colourOutlines[0]->enabled());
}

TEST(Shop, TheFirstUnitOfEachPowerUpIsFreeAndTheTagThenShowsThePrice) {
    struct Case {
        PowerUp kind;
        std::size_t card;  // its card, in the reading order the pause panel's buttons have too
        const char* item;
        int price;
        const char* stockKey;
        const char* freeKey;
    };
    const Case cases[] = {
        {PowerUp::Aim, 0, "aimer", 10, "amountOfAimers", "gotFreeAimer"},
        {PowerUp::Double, 1, "double", 25, "amountOfDoubles", "gotFreeDouble"},
        {PowerUp::Shield, 2, "shield", 35, "amountOfShields", "gotFreeShield"},
        {PowerUp::Magnet, 3, "magnet", 35, "amountOfMagnets", "gotFreeMagnet"},
        {PowerUp::Gravity, 4, "gravity", 50, "amountOfGravitys", "gotFreeGravity"},
        {PowerUp::Safety, 5, "safety", 50, "amountOfSafetys", "gotFreeSafety"},
    };
    for (const Case& c : cases) {
        ShopWorld f(0);
        EXPECT_EQ(f.shop().wiring.priceTexts[c.card]->text, "FREE!") << c.item;
        EXPECT_FALSE(f.shop().wiring.priceGems[c.card]->activeSelf()) << "no gem sign on a free unit";
        f.shop().ChoosePowerUp(c.kind, {});
        EXPECT_TRUE(f.shop().wiring.priceGems[c.card]->activeSelf()) << c.item;
        EXPECT_EQ(f.b.w.state().items().count(c.kind), 1) << c.item;
        EXPECT_EQ(f.store().getInt(c.stockKey), 1) << c.item;
        EXPECT_EQ(f.store().getInt(c.freeKey), 1) << c.item;
        EXPECT_EQ(f.shop().wiring.priceTexts[c.card]->text, std::to_string(c.price)) << "at once, not on the next frame";
        f.b.w.frames(1);
        // The second unit costs the price: refused with nothing, bought with just enough.
        f.shop().ChoosePowerUp(c.kind, {});
        EXPECT_EQ(f.b.w.state().items().count(c.kind), 1) << c.item;
        EXPECT_EQ(f.played(sounds::invalid), 1);
        f.b.w.storeBalance(c.price);
        f.shop().ChoosePowerUp(c.kind, {});
        EXPECT_EQ(f.b.w.state().items().count(c.kind), 2) << c.item;
        EXPECT_EQ(f.b.w.state().wallet().balance(), 0);
        EXPECT_EQ(f.store().getInt(c.stockKey), 2);
        EXPECT_EQ(f.store().getInt(keys::currentScore), 0);
        f.b.w.frames(1);
        EXPECT_EQ(f.shop().wiring.stockTexts[c.card]->text, "X 2");
    }
}

// A power-up looks the same and stands in the same place on the pause panel and in the shop: its name, its
// colour, its place in reading order.
TEST(Shop, EachPowerUpHasOneLookAndOnePlaceOnThePanelAndInTheShop) {
    struct Case {
        const char* name;
        Colour32 colour;
    };
    const Case places[] = {
        {"AIMER", {17, 245, 216, 255}}, {"x2 GEMS", {255, 200, 40, 255}}, {"SHIELD", {60, 150, 255, 255}},
        {"MAGNET", {255, 70, 95, 255}}, {"GRAVITY", {176, 90, 255, 255}}, {"SAFETY NET", {67, 255, 140, 255}},
    };
    ShopWorld f(0);
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const Case& c = places[i];
        EXPECT_EQ(f.b.ui().wiring.stockTexts[i]->object().name(), std::string(c.name) + " Stock") << i;
        EXPECT_EQ(f.b.ui().wiring.buttonArt[i], Colour(c.colour)) << c.name;
        EXPECT_EQ(f.shop().wiring.stockTexts[i]->object().parent()->name(), c.name) << i;
    }
}

TEST(Shop, APurchaseSurvivesARestart) {
    ShopWorld f(50);
    f.shop().ChooseBall(6, {});
    f.shop().ChoosePowerUp(PowerUp::Shield, {});
    f.b.w.frames(1);
    f.b.s().requestReload();
    f.b.w.frames(1);
    f.b.w.services.game.reset();  // a new launch: only the store is left
    f.open();
    EXPECT_EQ(f.store().getInt("boughtBall6"), 1);
    EXPECT_EQ(f.shop().boughtBalls()[6], 1);
    EXPECT_FALSE(f.shop().wiring.BuyBalls[5]->activeSelf());
    EXPECT_TRUE(f.shop().wiring.ballOutlines[6]->enabled());
    EXPECT_EQ(f.shop().gotFree()[2], 1);
    EXPECT_NE(f.shop().wiring.priceTexts[2]->text, "FREE!");
}

TEST(Shop, StoredChoicesOutsideTheirListsShowTheFirstEntry) {
    ShopWorld f(0, [](PrefStore& s) {
        s.setInt(keys::currentBall, 9);
        s.setInt(keys::currentPattern, -2);
        s.setInt(keys::currentColour, 1000);
    });
    EXPECT_TRUE(f.shop().wiring.ballOutlines[0]->enabled());
    EXPECT_TRUE(f.shop().wiring.patternOutlines[0]->enabled());
    EXPECT_TRUE(f.shop().wiring.colourOutlines[0]->enabled());
    EXPECT_EQ(f.shop().wiring.patternButtons[1].ball->colour, Colour(ColourScript::GetBallColour(0)));
}

TEST(Shop, LeavingGivesTheBallTheChosenLookAndHidesTheScreen) {
    ShopWorld f(50);
    f.shop().ChooseBall(2, {});
    f.shop().HideShop();
    f.b.w.frames(1);
    EXPECT_EQ(f.b.ball().ballColour(), 2);
    EXPECT_EQ(f.b.ball().wiring.ballImage->colour, Colour(ColourScript::GetBallColour(2)));
    EXPECT_EQ(f.b.triggers(f.b.ui().wiring.pauseButtonAnimator, triggers::Start), 1);
    f.b.w.seconds(0.5f);
    EXPECT_FALSE(f.b.parts.shopCanvas->activeSelf());
}

// The shop takes the pause button away while it is open; leaving it gives the button back, live: a press on it
// after a shop visit opens the panel instead of reaching the field.
TEST(Shop, ThePauseButtonTakesPressesAgainAfterTheShopIsLeft) {
    ShopWorld f;
    f.b.ui().ShowShop();
    EXPECT_FALSE(f.b.ui().wiring.pauseButton->interactable);
    f.shop().HideShop();
    f.b.w.seconds(0.5f);
    // As in a run: the menu has gone and the in-game screen shows.
    f.b.parts.menu->setActive(false);
    f.b.parts.gameCanvas->setActive(true);
    const Vec2 at = f.b.s().ui().canvasToScreen(f.b.ui().wiring.pauseButton->canvasRect().centre());
    f.b.w.finger.down(at);
    f.b.w.frames(1);
    f.b.w.finger.up();
    f.b.w.frames(1);
    EXPECT_TRUE(f.b.ui().paused());
    EXPECT_TRUE(f.b.ui().wiring.pauseUI->activeSelf());
}

TEST(Shop, LeavingTheShopPutsTheMenuAwaySoItCannotCoverTheHeldBall) {
    // Every touch of this run so far was a button's (the start, the shop's cards, PLAY): the menu is still up.
    ShopWorld f;
    f.b.parts.gameCanvas->setActive(false);
    f.b.ui().ShowShop();
    f.b.w.frames(2);
    EXPECT_FALSE(f.b.parts.gameCanvas->activeSelf()) << "the menu stays while the shop is open";
    f.shop().HideShop();
    f.b.w.frames(2);
    EXPECT_TRUE(f.b.parts.gameCanvas->activeSelf()) << "the in-game screen shows once the shop is left";
}

TEST(Shop, ButtonsReadTheirIndexFromTheirName) {
    EXPECT_EQ(ShopScript::indexFromName("0"), 0);
    EXPECT_EQ(ShopScript::indexFromName("12"), 12);
    // The whole name has to be digits. A lenient parser would take 3 from "3a" and 2 from " 2",
    // and would then pick an item for a button that has no proper index.
    for (const char* bad : {"", "-1", "3a", "Ball", " 2"}) EXPECT_EQ(ShopScript::indexFromName(bad), -1) << bad;
}

TEST(GemCanvas, ARewardOfFiftyCountsUpInTwoAndAHalfSeconds) {
    test::TestWorld w;
    w.state().wallet().earn(30, GemWallet::Reason::AdReward);
    w.dt = kPhysicsStep;
    GemCanvas* gems = nullptr;
    w.load([&](Scene& s) {
        GameObject& o = s.create("Gems Panel");
        gems = &o.add<GemCanvas>();
        gems->wiring.scoreText = &o.add<Label>();
    });
    w.frames(1);
    EXPECT_EQ(gems->wiring.scoreText->text, "30");
    w.state().wallet().earn(50, GemWallet::Reason::AdReward);
    w.seconds(1.25f);
    EXPECT_NEAR(gems->shownBalance(), 55.0f, 0.5f);
    w.seconds(1.15f);
    EXPECT_LT(gems->shownBalance(), 79.5f);
    w.seconds(0.15f);
    EXPECT_EQ(gems->wiring.scoreText->text, "80");
}

// The shop slingshot.

struct ShopSlingshotWorld {
    BallWorld b;
    std::uint64_t id = 0;
    // The total is stored before the scene wakes: the slingshot reads it at its creation.
    explicit ShopSlingshotWorld(int overallScore)
        : b([overallScore](Scene& s, SceneParts& parts) {
              s.physics().setGravity({0.0f, 0.0f});
              s.prefs().setInt(keys::overallScore, overallScore);
              buildShopSlingshot(s, parts);
          }) {
        // The id is taken before the first frame, because a slingshot that is not offered is gone
        // after it and the pointer in `parts` could no longer be followed.
        id = b.parts.shopSlingshot->id();
        b.w.frames(1);
    }
    // Resolving the id gives null once the object is destroyed, so tests can ask whether the
    // slingshot is still there without touching a dead pointer.
    GameObject* shopSlingshot() { return b.s().resolve(id); }
};

TEST(ShopSlingshot, IsOfferedFromTwentyGemsEverEarned) {
    // 19 and 20 lie on either side of the threshold, so the total itself must count as enough.
    for (int total : {0, 19, 20, 24}) {
        ShopSlingshotWorld f(total);
        EXPECT_EQ(f.shopSlingshot() != nullptr, total >= 20) << total;
    }
}

TEST(ShopSlingshot, HidesAndGoesOnceTheBallHasClimbedPastIt) {
    ShopSlingshotWorld f(30);
    f.b.parkBall({0.0f, 4.0f});
    f.b.w.frames(2);
    ASSERT_NE(f.shopSlingshot(), nullptr);
    EXPECT_EQ(f.b.triggers(f.shopSlingshot()->get<Animator>(), triggers::HideShop), 1);
    f.b.w.seconds(0.6f);
    EXPECT_EQ(f.shopSlingshot(), nullptr);
    EXPECT_EQ(f.b.ball().wiring.shopSlingshot.get(f.b.s()), nullptr);
}

// Mended: gems earned in the scene can lift a player past the hiding total after the slingshot was not offered.
TEST(ShopSlingshot, ASlingshotNeverOfferedIsOnlyMarkedHidden) {
    ShopSlingshotWorld f(19);
    ASSERT_EQ(f.shopSlingshot(), nullptr);
    f.b.w.state().wallet().earn(40, GemWallet::Reason::AdReward);  // a gems video in this scene
    f.b.parkBall({0.0f, 4.0f});
    f.b.w.frames(2);
    EXPECT_TRUE(f.b.ball().hidShop());
}

TEST(ShopSlingshot, TheBallLaunchedIntoItOpensTheShopAndPacksTheTrolley) {
    ShopSlingshotWorld f(30);
    const Vec2 at = f.shopSlingshot()->position().xy();
    f.b.freeBall(at - Vec2{0.0f, 0.8f}, {0.0f, 3.0f});
    ASSERT_TRUE(f.b.w.until([&] { return f.b.w.state().hold().inSlingshot(); }, 100));
    EXPECT_TRUE(f.b.parts.shopCanvas->activeSelf());
    EXPECT_FALSE(f.shopSlingshot()->get<shopSlingshotScript>()->wiring.trolley->activeSelf());
    EXPECT_TRUE(f.shopSlingshot()->get<shopSlingshotScript>()->holdsBall());
}

// Mended: a ball that rose past the hiding height and fell back into the shrinking slingshot is not dropped.
TEST(ShopSlingshot, ItWaitsForTheBallToLeaveBeforeItGoes) {
    ShopSlingshotWorld f(30);
    const Vec2 at = f.shopSlingshot()->position().xy();
    Animator* animator = f.shopSlingshot()->get<Animator>();
    animator->setTrigger(triggers::HideShop);
    f.b.freeBall(at - Vec2{0.0f, 0.8f}, {0.0f, 3.0f});
    ASSERT_TRUE(f.b.w.until([&] { return f.b.w.state().hold().inSlingshot(); }, 100));
    f.b.w.seconds(1.0f);
    ASSERT_NE(f.shopSlingshot(), nullptr) << "still there while it holds the ball";
    EXPECT_TRUE(f.shopSlingshot()->get<shopSlingshotScript>()->holdsBall());
    // A hide clip that runs to its end while the slingshot holds the ball leaves it where it is.
    animator->setTrigger(triggers::HideShop);
    f.b.w.seconds(0.6f);
    ASSERT_NE(f.shopSlingshot(), nullptr);
    EXPECT_EQ(f.b.triggers(animator, triggers::HideShop), 2);
    // The launch lets the ball go; the slingshot then hides anew and goes.
    f.shopSlingshot()->get<SlingshotScript>()->setEnabled(false);
    f.b.w.frames(1);
    EXPECT_EQ(f.b.triggers(animator, triggers::HideShop), 3);
    f.b.w.seconds(0.6f);
    EXPECT_EQ(f.shopSlingshot(), nullptr);
}

}  // namespace
}  // namespace lv

// The safety net: where it stands under the ball, the ball stopped at the bottom edge, a new net replacing one
// that has not caught, the fading of an untouched net, its badge, and the catch that fixes the net
// and clears around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BallWorld.h"
#include "TestFiles.h"
#include "course/MovingWallScript.h"
#include "course/WallScript.h"
#include "hazards/LaserBeamCycle.h"
#include "hazards/SpikeTouch.h"
#include "platform/PlayerSettings.h"
#include "platform/Widgets.h"
#include "run/PowerUpBadges.h"
#include "run/SafetyNetScript.h"
#include "scene/Sounds.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {
namespace {

using test::BallWorld;

// The view is 10 units tall around the origin: its bottom edge is at y = -5.
constexpr float kBottom = -5.0f;

struct NetWorld : BallWorld {
    NetWorld() {
        s().prefs().setInt(keys::highScore, 50);
        s().requestReload();
        w.frames(2);
    }
    std::vector<GameObject*> nets() { return s().findAllWithTag(tags::SafetyNet); }
    SafetyNetScript& net() { return *nets().at(0)->get<SafetyNetScript>(); }
    GameObject& tagged(std::string_view tag, Vec2 at, GameObject* parent = nullptr) {
        GameObject& o = s().create(std::string(tag), parent);
        o.setTag(std::string(tag));
        o.setPosition(at);
        return o;
    }
};

TEST(SafetyNet, TheNetStandsUnderTheBallAboveTheBottomEdgeOrAtItWhenTheBallIsLower) {
    struct Case {
        float ballY;
        float netY;
        bool fast;
    };
    const Case cases[] = {
        {0.0f, kBottom + 1.35f, false}, {kBottom + 2.0f, kBottom + 1.35f, false}, {kBottom + 1.2f, kBottom, true}};
    for (const Case& c : cases) {
        NetWorld b;
        b.parkBall({1.2f, c.ballY});
        b.ball().SetSafety();
        b.w.frames(1);
        ASSERT_EQ(b.nets().size(), 1u) << c.ballY;
        GameObject& net = *b.nets()[0];
        EXPECT_NEAR(net.position().x, 1.2f, 1e-4f) << c.ballY;
        EXPECT_NEAR(net.position().y, c.netY, 1e-4f) << c.ballY;
        EXPECT_EQ(b.triggers(b.net().wiring.fastAnimator, "Fast"), c.fast ? 1 : 0) << c.ballY;
        EXPECT_TRUE(b.w.state().safetyNet().on());
        // It follows the ball sideways, and down to the edge once the ball is lower than the net.
        b.body().setPosition({-0.7f, 0.0f});
        b.w.frames(1);
        EXPECT_NEAR(net.position().x, -0.7f, 1e-4f);
        EXPECT_NEAR(net.position().y, kBottom + 1.35f, 1e-4f);
        b.body().setPosition({-0.7f, kBottom + 0.6f});  // clear of the net, so not caught on the way
        b.w.frames(1);
        EXPECT_NEAR(net.position().y, kBottom, 1e-4f);
    }
}

TEST(SafetyNet, ABallAtMostOneUnitAboveTheBottomEdgeIsStoppedForTheNet) {
    const std::pair<float, bool> cases[] = {{kBottom + 1.0f, true}, {kBottom + 0.2f, true}, {kBottom + 1.05f, false}};
    for (auto [y, stopped] : cases) {
        NetWorld b;
        b.freeBall({0.0f, y}, {1.0f, -6.0f});
        b.ball().SetSafety();
        EXPECT_EQ(b.body().velocity() == Vec2(0.0f, 0.0f), stopped) << y;
    }
}

TEST(SafetyNet, ANewNetReplacesOneThatHasNotCaughtButNeverOneThatHas) {
    NetWorld b;
    b.parkBall({0.0f, 0.0f});
    b.ball().SetSafety();
    b.w.frames(1);
    const std::uint64_t first = b.nets().at(0)->id();
    b.ball().SetSafety(PowerUpSource::Panel);
    b.w.frames(1);
    ASSERT_EQ(b.nets().size(), 1u);
    EXPECT_NE(b.nets()[0]->id(), first);
    // The new one lives its own full 20 s.
    b.w.seconds(19.9f);
    EXPECT_EQ(b.nets().size(), 1u);

    b.net().onTriggerEnter(*b.ballObject().get<CircleShape>());  // the ball falls into it
    b.ball().SetSafety();
    b.w.frames(1);
    EXPECT_EQ(b.nets().size(), 2u);
}

// The badge of the net follows what the scene holds: a net spawned, a replacement, a fade-out, a net that has
// caught the ball (no badge), a new one beside it.
TEST(SafetyNet, TheBadgeShowsTheNetWaitingUnderTheBallAndNoOther) {
    NetWorld b;
    b.parkBall({0.0f, 0.0f});
    b.parts.gameCanvas->setActive(true);
    const PowerUpBadges* badges = b.s().find<PowerUpBadges>();
    ASSERT_NE(badges, nullptr);
    ASSERT_FALSE(badges->wiring.lines.empty());
    auto netLines = [&] {
        int n = 0;
        for (const Label* line : badges->wiring.lines) n += line && line->text.rfind("NET", 0) == 0;
        return n;
    };
    b.w.frames(1);
    EXPECT_EQ(netLines(), 0) << "the template is no net";
    b.ball().SetSafety();
    b.w.frames(1);
    EXPECT_EQ(netLines(), 1);
    EXPECT_EQ(badges->wiring.lines[0]->text, "NET  20s");
    b.w.seconds(3.0f);
    b.ball().SetSafety();  // replaces the waiting net: its time starts again
    b.w.frames(1);
    EXPECT_EQ(netLines(), 1);
    EXPECT_EQ(badges->wiring.lines[0]->text, "NET  20s");
    b.w.seconds(20.2f);
    ASSERT_TRUE(b.nets().empty());
    EXPECT_EQ(netLines(), 0) << "faded out";
    b.ball().SetSafety();
    b.w.frames(1);
    b.net().onTriggerEnter(*b.ballObject().get<CircleShape>());  // it has caught the ball
    b.w.frames(1);
    EXPECT_EQ(netLines(), 0);
    b.ball().SetSafety();
    b.w.frames(1);
    EXPECT_EQ(b.nets().size(), 2u);
    EXPECT_EQ(netLines(), 1);
}

TEST(SafetyNet, AnUntouchedNetFadesAtFifteenSecondsAndIsGoneAtTwenty) {
    NetWorld b;
    b.parkBall({0.0f, 0.0f});
    b.ball().SetSafety();
    b.w.frames(1);
    b.s().audio().clearPlayLog();
    const Animator* fade = b.net().wiring.fastAnimator;
    b.w.seconds(14.9f);
    EXPECT_EQ(b.triggers(fade, "Fade"), 0);
    EXPECT_NEAR(b.net().secondsLeft(), 5.1f, 0.05f);
    b.w.seconds(0.2f);
    EXPECT_EQ(b.triggers(fade, "Fade"), 1);
    b.w.seconds(4.8f);
    EXPECT_EQ(b.nets().size(), 1u);
    EXPECT_TRUE(b.w.state().safetyNet().on());
    EXPECT_EQ(b.timesPlayed(sounds::powerDown), 0);
    b.w.seconds(0.2f);
    EXPECT_TRUE(b.nets().empty());
    EXPECT_FALSE(b.w.state().safetyNet().on());
    EXPECT_EQ(b.timesPlayed(sounds::powerDown), 1) << "it ran out as a timed power-up does, and sounds so";
}

TEST(SafetyNet, WithReducedMotionTheNetFadesOnceWithoutBlinkingAndGoesWhenItAlwaysDoes) {
    NetWorld b;
    playerSettings(b.s()).setReducedMotion(true);
    b.parkBall({0.0f, 0.0f});
    b.ball().SetSafety();
    b.w.frames(1);
    const Animator* fade = b.net().wiring.fastAnimator;
    b.w.seconds(15.1f);
    EXPECT_EQ(b.triggers(fade, "Fade"), 0) << "no blinking fade";
    EXPECT_EQ(b.triggers(fade, "FadeSteady"), 1);
    ASSERT_TRUE(fade->clips.contains("FadeSteady")) << "the net has the clip it is sent";
    b.w.seconds(5.0f);
    EXPECT_TRUE(b.nets().empty());
}

// The record of a net replaced, then of a run ended while a net waits and a magnet runs: the replaced net's end
// comes before the new net's start (as for the timed kinds), and what runs when the scene is built anew ends with
// the reason "reload".
TEST(SafetyNet, TheRecordEndsAReplacedNetBeforeTheNewStartAndWhatRunsAtAReload) {
    test::TempDir dir("lv-net-record");
    const std::filesystem::path file = dir.path() / "events.jsonl";
    NetWorld b;
    std::string error;
    ASSERT_TRUE(b.w.services.recorder.start(file, error)) << error;
    b.parkBall({0.0f, 0.0f});
    b.ball().SetSafety();
    b.w.frames(1);
    b.ball().SetSafety(PowerUpSource::Panel);
    b.ball().SetMagnet();
    b.w.frames(1);
    b.ball().StopGame();
    b.ball().EndGame();
    b.w.frames(1);
    b.w.services.recorder.flush();

    std::vector<std::string> seen;
    std::istringstream lines(test::readFile(file));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        const std::string name = e["event"];
        if (name == "powerup_start") seen.push_back("start " + e["kind"].get<std::string>());
        if (name == "powerup_end") seen.push_back("end " + e["kind"].get<std::string>() + " " + e["reason"].get<std::string>());
        if (name == "scene_reload") seen.push_back("reload");
    }
    const std::vector<std::string> expected{"start safety",      "end safety replaced", "start safety", "start magnet",
                                            "end magnet reload", "end safety reload",   "reload"};
    EXPECT_EQ(seen, expected);
}

// A falling ball is caught: the net stays where it caught, a slingshot waits 5 units above, and spikes (also one
// orbiting a slingshot) and static walls within 10 units and moving walls within 10 units of height are gone; a
// laser stays. Each object carries what the game's own of its kind carries.
TEST(SafetyNet, TheCatchFixesTheNetAndClearsAroundItToItsLimits) {
    NetWorld b;
    b.freeBall({0.0f, -1.0f}, {0.0f, -3.0f});
    b.ball().SetSafety();
    b.w.frames(1);
    const Vec2 net = b.nets().at(0)->position().xy();
    ASSERT_NEAR(net.y, kBottom + 1.35f, 1e-4f);

    struct Case {
        std::string_view tag;
        Vec2 offset;
        bool child;
        bool cleared;
    };
    const Case cases[] = {
        {tags::Spike, {9.99f, 0.0f}, false, true},
        {tags::Spike, {6.0f, 8.0f}, false, true},
        {tags::Spike, {10.01f, 0.0f}, false, false},
        {tags::Spike, {0.0f, 9.99f}, true, true},
        {tags::Wall, {0.0f, 9.99f}, false, true},
        {tags::Wall, {0.0f, 10.01f}, false, false},
        {tags::WallBounce, {-9.99f, 0.0f}, false, true},
        {tags::WallBounce, {-7.1f, 7.1f}, false, false},
        {tags::Wall, {0.0f, 5.0f}, true, false},
        {tags::RectangleWall, {30.0f, 9.99f}, false, true},
        {tags::RectangleWall, {0.0f, 10.01f}, false, false},
        {tags::RectangleWallBounce, {-30.0f, -9.99f}, false, true},
        {tags::Laser, {-3.0f, 0.0f}, false, false},
    };
    std::vector<std::uint64_t> ids;
    GameObject& holder = b.tagged("Holder", net + Vec2{0.0f, 50.0f});
    for (const Case& c : cases) {
        GameObject& o = b.tagged(c.tag, net + c.offset, c.child ? &holder : nullptr);
        if (c.tag == tags::Spike) o.add<SpikeTouch>();
        if (c.tag == tags::Wall || c.tag == tags::WallBounce) o.add<WallScript>().setEnabled(false);
        if (c.tag == tags::RectangleWall || c.tag == tags::RectangleWallBounce) o.add<MovingWallScript>().setEnabled(false);
        if (c.tag == tags::Laser) o.add<LaserBeamCycle>().setEnabled(false);
        ids.push_back(o.id());
    }
    // The holder moves its children out there while keeping them where they stand.
    holder.setPosition(net + Vec2{0.0f, 60.0f});
    for (std::size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].child) b.s().resolve(ids[i])->setPosition(net + cases[i].offset);

    ASSERT_TRUE(b.w.until([&] { return b.w.state().hold().inSlingshot(); }, 200));
    b.w.frames(1);
    SafetyNetScript& script = b.net();
    EXPECT_TRUE(script.usedSlingshot());
    EXPECT_FALSE(b.w.state().safetyNet().on());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(b.s().resolve(ids[i]) == nullptr, cases[i].cleared)
            << cases[i].tag << " at " << cases[i].offset.x << ", " << cases[i].offset.y;
    // The net stays where it caught, even with the ball moved away; the new slingshot waits above the ball.
    const Vec2 caughtAt = b.nets()[0]->position().xy();
    EXPECT_NEAR(caughtAt.x, net.x, 1e-4f);
    bool slingshotAbove = false;
    for (GameObject* o : b.s().findAllWithTag(tags::Slingshot))
        slingshotAbove |= std::abs(o->position().y - (b.ballObject().position().y + 5.0f)) < 0.5f;
    EXPECT_TRUE(slingshotAbove);
    b.w.seconds(25.0f);
    ASSERT_EQ(b.nets().size(), 1u);  // a net that has caught never fades
    EXPECT_NEAR(b.nets()[0]->position().y, caughtAt.y, 1e-4f);
}

}  // namespace
}  // namespace lv

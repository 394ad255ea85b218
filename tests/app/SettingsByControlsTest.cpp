// Every choice of the settings screen can be set with the focus ring alone, by the keyboard (Tab and Enter) and by a
// pad (the d-pad and A), in the whole game, where the keys and the stick also pull the ball; and while the screen is
// up neither pulls the ball waiting behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/UiSystem.h"
#include "screens/SettingsScript.h"
#include "shared/RunState.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {
namespace {

struct Game {
    GameSession session{SessionConfig{.inMemoryStore = true, .seed = 3}};
    Game() { frames(30); }
    Scene& s() { return session.scene(); }
    void frames(int n, std::vector<ControlEvent> first = {}) {
        for (int i = 0; i < n; ++i) {
            FrameInput in;
            if (i == 0) in.controls = first;
            session.frame(in, 1.0f / 60.0f);
        }
    }
    void key(Key k) {
        frames(1, {ControlEvent::keyDown(k)});
        frames(3, {ControlEvent::keyUp(k)});
    }
    void pad(PadButton b) {
        frames(1, {ControlEvent::padDown(b)});
        frames(3, {ControlEvent::padUp(b)});
    }
    std::string focused() {
        const Button* b = s().ui().focused();
        return b ? b->object().name() : "";
    }
    Vec2 centreOf(const std::string& name) {
        GameObject* o = s().findByName(name);
        return o ? o->get<Button>()->canvasRect().centre() : Vec2{};
    }
    // Tab until the ring stands on the button; false if a whole round never found it.
    bool tabTo(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            if (focused() == name) return true;
            key(Key::Tab);
        }
        return false;
    }
    // The d-pad towards the button as a person walks a grid: up or down to its row, then along the row; the other
    // way if a press did not move the ring. False if it never got there.
    bool padTo(const std::string& name) {
        if (focused().empty()) pad(PadButton::DpadDown);  // the first press only brings the ring out
        for (int i = 0; i < 40 && focused() != name; ++i) {
            const Vec2 d = centreOf(name) - centreOf(focused());
            const PadButton vertical = d.y > 0 ? PadButton::DpadDown : PadButton::DpadUp;
            const PadButton along = d.x > 0 ? PadButton::DpadRight : PadButton::DpadLeft;
            const bool otherRow = std::abs(d.y) > 20.0f;
            const std::string before = focused();
            pad(otherRow ? vertical : along);
            if (focused() == before) pad(otherRow ? along : vertical);
        }
        return focused() == name;
    }
    std::string shown(const std::string& tile) {
        GameObject* o = s().findByName(tile + " Value");
        return o ? o->get<Label>()->text : "";
    }
    bool ballPulled() {
        GameObject* ball = s().findByName("Ball");
        const StartingSlingshot* start = ball ? ball->get<StartingSlingshot>() : nullptr;
        return start && start->pull().grabbed();
    }
};

TEST(SettingsByControls, EveryChoiceIsSetByTabAndEnterAndByTheDpadAndA) {
    for (const bool byPad : {false, true}) {
        SCOPED_TRACE(byPad ? "pad" : "keys");
        Game g;
        if (byPad) g.frames(1, {ControlEvent::padAdded()});
        ASSERT_TRUE(byPad ? g.padTo("Settings Button") : g.tabTo("Settings Button"));
        byPad ? g.pad(PadButton::A) : g.key(Key::Enter);
        ASSERT_NE(g.s().findByName("Settings"), nullptr) << "the gear opened the screen";
        std::vector<std::string> tiles;
        for (const SettingRow& row : kSettingRows) tiles.push_back("Setting " + std::string(row.name));
        tiles.push_back("Setting language");
        for (const std::string& tile : tiles) {
            SCOPED_TRACE(tile);
            ASSERT_TRUE(byPad ? g.padTo(tile) : g.tabTo(tile));
            const std::string before = g.shown(tile);
            byPad ? g.pad(PadButton::A) : g.key(Key::Enter);
            EXPECT_NE(g.shown(tile), before) << "the press changed the choice";
        }
        // The arrows walk the screen as the d-pad does; they and the stick, pushed while it is up, leave the ball
        // behind it where it waits.
        ASSERT_EQ(g.focused(), "Setting language");
        g.key(Key::Up);
        EXPECT_EQ(g.focused(), "Setting colourBlindHazards");
        g.frames(1, {ControlEvent::keyDown(Key::Down), ControlEvent::padStick({0.3f, 0.9f})});
        g.frames(20);
        EXPECT_FALSE(g.ballPulled());
        g.frames(1, {ControlEvent::keyDown(Key::Space), ControlEvent::keyUp(Key::Down), ControlEvent::padStick({})});
        g.frames(20);
        EXPECT_FALSE(runState(g.s()).ball().started) << "no run was launched from under the screen";
    }
}

}  // namespace
}  // namespace lv

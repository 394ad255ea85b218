// The focus ring: Tab, Shift-Tab and the d-pad walk the buttons a press could reach now in reading order, the first
// key only brings the ring out, Enter or A presses, the back and pause keys press the frontmost button answering
// them, a covered or faded button is never walked to, and a finger puts the ring away again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/UiSystem.h"

namespace lv {
namespace {

struct Screen {
    test::TestWorld w;
    std::vector<std::string> pressed;

    // A button of `size` centred on a canvas point.
    Button& button(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size = {100, 60}, int order = 0) {
        GameObject& o = w.s().create(name, &parent);
        Button& b = o.add<Button>();
        b.rect.position = centre;
        b.rect.size = size;
        b.sortingOrder = order;
        b.onPress = [this, name](Button&) { pressed.push_back(name); };
        return b;
    }
    void frame(std::vector<ControlEvent> controls) {
        FrameInput in = w.finger.next();
        in.controls = std::move(controls);
        w.s().frame(in, w.dt);
    }
    void key(Key k) {
        frame({ControlEvent::keyDown(k)});
        frame({ControlEvent::keyUp(k)});
    }
    void pad(PadButton b) {
        frame({ControlEvent::padDown(b)});
        frame({ControlEvent::padUp(b)});
    }
    std::string focused() {
        const Button* b = w.s().ui().focused();
        return b ? b->object().name() : "";
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (const Button* b : w.s().ui().focusOrder()) names.push_back(b->object().name());
        return names;
    }
};

// A menu of two rows, made out of reading order, and a panel that covers the lower row when it is shown.
struct Menu : Screen {
    GameObject* panel = nullptr;
    Button* sound = nullptr;
    Menu() {
        w.load([this](Scene& s) {
            GameObject& menu = s.create("Menu");
            button(menu, "Play", {270, 700}, {200, 80});
            button(menu, "Rate", {150, 400});
            sound = &button(menu, "Sound", {390, 410});  // a little lower, still the top row
            button(menu, "Share", {270, 405});
            panel = &s.create("Panel");
            GameObject& card = s.create("Card", panel);
            Image& cover = card.add<Image>();
            cover.rect.position = {270, 700};
            cover.rect.size = {540, 300};
            cover.sortingOrder = 5;
            button(*panel, "Panel Back", {270, 780}, {200, 60}, 6).answers = Button::kBack;
            panel->setActive(false);
        });
    }
};

TEST(FocusRing, WalksTheReachableButtonsInReadingOrderAndTheFirstKeyOnlyShowsTheRing) {
    Menu m;
    m.frame({});
    EXPECT_EQ(m.order(), (std::vector<std::string>{"Rate", "Share", "Sound", "Play"}));
    EXPECT_EQ(m.focused(), "") << "hidden until a key is used";

    m.key(Key::Tab);
    EXPECT_EQ(m.focused(), "Rate");
    for (const char* next : {"Share", "Sound", "Play", "Rate"}) {
        m.key(Key::Tab);
        EXPECT_EQ(m.focused(), next);
    }
    m.frame({ControlEvent::keyDown(Key::Shift)});
    m.key(Key::Tab);
    EXPECT_EQ(m.focused(), "Play") << "Shift-Tab walks back, round the end";
    m.frame({ControlEvent::keyUp(Key::Shift)});
    EXPECT_TRUE(m.pressed.empty());
    m.key(Key::Enter);
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(m.w.s().ui().lastPressed(), "Play");
}

TEST(FocusRing, TheDpadGoesToTheNearestButtonThatWayAndStaysAtTheEdge) {
    struct Step {
        PadButton way;
        const char* lands;
    };
    Menu m;
    m.pad(PadButton::DpadDown);  // brings the ring out on the first button
    ASSERT_EQ(m.focused(), "Rate");
    for (const Step s :
         {Step{PadButton::DpadRight, "Share"}, Step{PadButton::DpadRight, "Sound"}, Step{PadButton::DpadRight, "Sound"},
          Step{PadButton::DpadDown, "Play"}, Step{PadButton::DpadDown, "Play"}, Step{PadButton::DpadUp, "Share"},
          Step{PadButton::DpadLeft, "Rate"}}) {
        m.pad(s.way);
        EXPECT_EQ(m.focused(), s.lands);
    }
    m.pad(PadButton::A);
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"Rate"}));
}

TEST(FocusRing, APanelTakesTheRingAndBackPressesItsBackButtonWhileNothingUnderItIsWalked) {
    Menu m;
    m.key(Key::Tab);
    m.key(Key::Tab);
    m.frame({ControlEvent::keyDown(Key::Escape)});
    EXPECT_TRUE(m.pressed.empty());
    EXPECT_TRUE(m.w.s().ui().backUnanswered()) << "nothing to go back from: the window may quit";
    m.frame({ControlEvent::keyUp(Key::Escape)});
    EXPECT_FALSE(m.w.s().ui().backUnanswered()) << "only in the frame of the press";

    m.panel->setActive(true);
    m.frame({});
    EXPECT_EQ(m.order(), (std::vector<std::string>{"Rate", "Share", "Sound", "Panel Back"})) << "Play lies under the card";
    EXPECT_EQ(m.focused(), "Share") << "still reachable: the ring stays";
    m.key(Key::Tab);
    m.key(Key::Tab);
    EXPECT_EQ(m.focused(), "Panel Back");
    m.frame({ControlEvent::padDown(PadButton::B)});
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"Panel Back"}));
    EXPECT_FALSE(m.w.s().ui().backUnanswered());

    // The focused button fades out or goes: the ring moves to the first that can be pressed.
    m.panel->setActive(false);
    m.frame({});
    EXPECT_EQ(m.focused(), "Rate");
    m.key(Key::Tab);
    Animator& fade = m.sound->object().add<Animator>();
    fade.visualAlpha = 0.0f;
    m.key(Key::Tab);
    EXPECT_EQ(m.focused(), "Play") << "a faded-out button is stepped over";
}

TEST(FocusRing, PauseKeysPressTheFrontmostPauseButtonAndAFingerPutsTheRingAway) {
    Screen s;
    s.w.load([&s](Scene& scene) {
        GameObject& game = scene.create("Game");
        s.button(game, "Pause Button", {480, 60}, {76, 76}, 1).answers = Button::kBack | Button::kPause;
        s.button(game, "Other", {100, 60}, {76, 76}, 1);
    });
    for (const PadButton b : {PadButton::Start, PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::B}) s.pad(b);
    s.key(Key::Escape);
    EXPECT_EQ(s.pressed, std::vector<std::string>(5, "Pause Button"));
    ASSERT_TRUE(s.w.s().ui().focusShown());

    s.w.finger.down({270, 800});
    s.frame({});
    EXPECT_FALSE(s.w.s().ui().focusShown());
    EXPECT_EQ(s.focused(), "");
}

TEST(FocusRing, EnterOrAWhileTheControlsPullTheBallIsThePullsNotAPress) {
    Screen s;
    s.w.load([&s](Scene& scene) { s.button(scene.create("Game"), "Pause Button", {480, 60}); });
    s.key(Key::Tab);
    ASSERT_EQ(s.focused(), "Pause Button");
    FrameInput pulling;
    pulling.pointer = {{480, 60}, true, true, false, true};  // steered, right over the button
    pulling.controls = {ControlEvent::padDown(PadButton::A)};
    s.w.s().frame(pulling, s.w.dt);
    EXPECT_TRUE(s.pressed.empty()) << "neither the steered finger nor A pressed it";
    EXPECT_FALSE(s.w.s().ui().focusShown()) << "a pull puts the ring away, as a finger does";
    EXPECT_FALSE(s.w.s().ui().isOverWidget({240, 900}));
}

}  // namespace
}  // namespace lv

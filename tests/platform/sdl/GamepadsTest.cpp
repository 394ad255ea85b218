// Game controllers through SDL's own virtual pads, with no hardware: a pad plugged in while the game runs is seen,
// its buttons, triggers and left stick become the game's control events, and the last pad taken away lets go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/Gamepads.h"

namespace lv {
namespace {

struct GamepadsTest : ::testing::Test {
    std::unique_ptr<sdl::Gamepads> pads;
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        pads = std::make_unique<sdl::Gamepads>();
    }
    void TearDown() override {
        pads.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // A virtual pad laid out as a game controller; its device index.
    int plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    std::vector<ControlEvent> frame() {
        SDL_PumpEvents();
        std::vector<ControlEvent> out;
        for (SDL_Event e; SDL_PollEvent(&e);) pads->handle(e, out);
        pads->endFrame(out);
        return out;
    }
    static SDL_Joystick* joystickAt(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }
};

TEST_F(GamepadsTest, APadPluggedInWhileRunningPlaysAndUnpluggedLetsGo) {
    EXPECT_TRUE(frame().empty());
    const int index = plugIn();
    ASSERT_GE(index, 0) << SDL_GetError();
    EXPECT_EQ(frame(), (std::vector<ControlEvent>{ControlEvent::padAdded()}));
    ASSERT_EQ(pads->connected(), 1);
    SDL_Joystick* stick = joystickAt(index);
    ASSERT_TRUE(stick);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // A virtual trigger's whole range maps onto the controller's 0 to 1.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickUpdate();
    std::vector<ControlEvent> events = frame();
    ControlState held;
    held.apply(events);
    EXPECT_TRUE(held.held(PadButton::A));
    EXPECT_TRUE(held.held(PadButton::DpadDown));
    EXPECT_TRUE(held.held(PadButton::RightTrigger));
    EXPECT_NEAR(held.stick().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(held.stick().y, -1.0f);
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const ControlEvent& e) { return e.kind == ControlEvent::Kind::PadStick; }),
        1)
        << "one stick event a frame, however many axis moves";

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -6554);  // 0.4, between the marks: still pressed
    SDL_JoystickUpdate();
    held.apply(frame());
    EXPECT_FALSE(held.held(PadButton::A));
    EXPECT_TRUE(held.held(PadButton::RightTrigger));
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SDL_JoystickUpdate();
    held.apply(frame());
    EXPECT_FALSE(held.held(PadButton::RightTrigger));
    EXPECT_TRUE(frame().empty()) << "nothing moved, nothing sent";

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    events = frame();
    held.apply(events);
    EXPECT_EQ(events.back(), ControlEvent::padRemoved());
    EXPECT_FALSE(held.padConnected());
    EXPECT_FALSE(held.held(PadButton::DpadDown)) << "a pad taken away holds nothing";
    EXPECT_EQ(held.stick(), (Vec2{}));
    EXPECT_EQ(pads->connected(), 0);
}

// A browser's pad reports an axis only when it moves, and SDL takes the first report for the axis's rest without
// an event. Axes SDL has taken without an event (here: their events ignored) still steer, once.
TEST_F(GamepadsTest, AnAxisMovedWithoutItsEventStillSteers) {
    const int index = plugIn();
    ASSERT_GE(index, 0) << SDL_GetError();
    frame();
    SDL_Joystick* stick = joystickAt(index);
    ASSERT_TRUE(stick);
    SDL_EventState(SDL_CONTROLLERAXISMOTION, SDL_IGNORE);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 29490);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickUpdate();
    std::vector<ControlEvent> events = frame();
    SDL_EventState(SDL_CONTROLLERAXISMOTION, SDL_ENABLE);
    ControlState held;
    held.apply(events);
    EXPECT_NEAR(held.stick().y, 0.9f, 1e-3f);
    EXPECT_TRUE(held.held(PadButton::LeftTrigger));
    EXPECT_TRUE(frame().empty()) << "seen once, not again every frame";
    SDL_JoystickDetachVirtual(index);
}

TEST(GameKeys, TheGamesKeysAndOnlyThemAreMapped) {
    struct Case {
        SDL_Keycode sdl;
        std::optional<Key> game;
    };
    for (const Case c : {Case{SDLK_LEFT, Key::Left}, Case{SDLK_SPACE, Key::Space}, Case{SDLK_RETURN, Key::Enter},
                         Case{SDLK_KP_ENTER, Key::Enter}, Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_RSHIFT, Key::Shift},
                         Case{SDLK_a, std::nullopt}, Case{SDLK_F11, std::nullopt}})
        EXPECT_EQ(sdl::gameKey(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
}

}  // namespace
}  // namespace lv

// The keyboard's and the gamepad's input: the few keys and pad controls the game answers, as the events of a frame
// and as what is held. The window, the scripts and the flight recorder all speak these events, under one set of
// names, so a keyboard or pad run recorded or scripted replays exactly.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace lv {

enum class Key : std::uint8_t { Left, Right, Up, Down, Space, Enter, Tab, Escape, Shift };
inline constexpr int kKeyCount = 9;

// As SDL's game controller names them (a pad of another layout has its buttons mapped onto these places).
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,  // a trigger counts as a button once pulled half way
    RightTrigger,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int kPadButtonCount = 14;

struct ControlEvent {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, PadDown, PadUp, PadStick, PadAdded, PadRemoved };
    Kind kind = Kind::KeyDown;
    std::uint8_t code = 0;  // the Key or the PadButton
    Vec2 stick{};           // PadStick: the left stick, each axis -1 to 1, x to the right and y downward as pushed

    static ControlEvent keyDown(Key k) { return {Kind::KeyDown, static_cast<std::uint8_t>(k), {}}; }
    static ControlEvent keyUp(Key k) { return {Kind::KeyUp, static_cast<std::uint8_t>(k), {}}; }
    static ControlEvent padDown(PadButton b) { return {Kind::PadDown, static_cast<std::uint8_t>(b), {}}; }
    static ControlEvent padUp(PadButton b) { return {Kind::PadUp, static_cast<std::uint8_t>(b), {}}; }
    static ControlEvent padStick(Vec2 s) { return {Kind::PadStick, 0, s}; }
    static ControlEvent padAdded() { return {Kind::PadAdded, 0, {}}; }
    static ControlEvent padRemoved() { return {Kind::PadRemoved, 0, {}}; }

    bool isKeyDown(Key k) const { return kind == Kind::KeyDown && code == static_cast<std::uint8_t>(k); }
    bool isPadDown(PadButton b) const { return kind == Kind::PadDown && code == static_cast<std::uint8_t>(b); }
    bool operator==(const ControlEvent&) const = default;
};

std::string_view keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);
std::string_view padButtonName(PadButton button);
std::optional<PadButton> padButtonNamed(std::string_view name);

// The flight recorder's line for an event: its name ("key" or "pad") and its fields.
std::string_view controlEventName(const ControlEvent& e);
nlohmann::json controlEventFields(const ControlEvent& e);

// What the events so far leave held: the keys, the pad's buttons and its stick. A pad taken away lets go of all.
class ControlState {
public:
    void apply(const ControlEvent& e);
    void apply(const std::vector<ControlEvent>& events) {
        for (const ControlEvent& e : events) apply(e);
    }
    bool held(Key k) const { return (keys_ >> static_cast<int>(k)) & 1u; }
    bool held(PadButton b) const { return (pad_ >> static_cast<int>(b)) & 1u; }
    Vec2 stick() const { return stick_; }
    bool padConnected() const { return padConnected_; }

private:
    std::uint32_t keys_ = 0;
    std::uint32_t pad_ = 0;
    Vec2 stick_{};
    bool padConnected_ = false;
};

}  // namespace lv

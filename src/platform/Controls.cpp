// The keys' and pad buttons' names, their recorder lines and what a run of events leaves held.
#include "platform/Controls.h"

#include <array>
#include <nlohmann/json.hpp>

namespace lv {

namespace {

// Both tables are indexed by the enum's value, so their order must follow Key and PadButton. A
// missing entry still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kKeyCount> kKeyNames{"left",  "right", "up",     "down", "space",
                                                            "enter", "tab",   "escape", "shift"};
constexpr std::array<std::string_view, kPadButtonCount> kPadNames{
    "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger",
    "dpup", "dpdown", "dpleft", "dpright"};

// Scans for an exact, case-sensitive match and turns its index back into the enum value; an
// unknown name gives nullopt.
template <class E, std::size_t N>
std::optional<E> named(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

// The value is not range-checked: it must be below kKeyCount, or the read runs past the table.
std::string_view keyName(Key key) {
    return kKeyNames[static_cast<std::size_t>(key)];
}

std::optional<Key> keyNamed(std::string_view name) {
    return named<Key>(kKeyNames, name);
}

std::string_view padButtonName(PadButton button) {
    return kPadNames[static_cast<std::size_t>(button)];
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
    return named<PadButton>(kPadNames, name);
}

// Stick moves and a pad coming or going count as "pad" too, so a reader tells those lines apart by
// their fields.
std::string_view controlEventName(const ControlEvent& e) {
    return e.kind == ControlEvent::Kind::KeyDown || e.kind == ControlEvent::Kind::KeyUp ? "key" : "pad";
}

nlohmann::json controlEventFields(const ControlEvent& e) {
    using K = ControlEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
        case K::KeyUp:
            return {{"key", keyName(static_cast<Key>(e.code))}, {"down", e.kind == K::KeyDown}};
        case K::PadDown:
        case K::PadUp:
            return {{"button", padButtonName(static_cast<PadButton>(e.code))}, {"down", e.kind == K::PadDown}};
        case K::PadStick:
            // The inner braces start with a number, not a string, so they become an array: a stick
            // at (0.5, -1) gives {"stick": [0.5, -1.0]}.
            return {{"stick", {e.stick.x, e.stick.y}}};
        case K::PadAdded:
        case K::PadRemoved:
            return {{"connected", e.kind == K::PadAdded}};
    }
    return nlohmann::json::object();
}

void ControlState::apply(const ControlEvent& e) {
    using K = ControlEvent::Kind;
    // One bit per code, the same one held() tests: Space is 4, so its mask is 16. Codes must stay
    // below 32. Stick and connection events carry code 0 and leave the mask unused.
    const std::uint32_t bit = 1u << e.code;
    switch (e.kind) {
        case K::KeyDown:
            keys_ |= bit;
            break;
        case K::KeyUp:
            keys_ &= ~bit;
            break;
        case K::PadDown:
            pad_ |= bit;
            break;
        case K::PadUp:
            pad_ &= ~bit;
            break;
        case K::PadStick:
            stick_ = e.stick;
            break;
        case K::PadAdded:
            padConnected_ = true;
            break;
        // Buttons held at this moment may never send their PadUp, so they are cleared here with
        // the stick; keyboard keys stay held.
        case K::PadRemoved:
            padConnected_ = false;
            pad_ = 0;
            stick_ = {};
            break;
    }
}

}  // namespace lv

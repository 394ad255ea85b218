// SDL's key and game controller events, made the game's control events.
#include "platform/sdl/Gamepads.h"

#include <cmath>

namespace lv::sdl {

namespace {

// A trigger counts as pressed past this share of its travel, and as let go again below the lower mark.
constexpr float kTriggerDown = 0.5f;
// The gap between the marks keeps a trembling finger from pressing again and again: 0.52, 0.45,
// 0.51 is one press, which ends only at 0.3 or less.
constexpr float kTriggerUp = 0.3f;

// Buttons without a counterpart here give no value, and handle then sends nothing for them.
std::optional<PadButton> padButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// SDL's axis range is lopsided, -32768 to 32767. Dividing by 32767 makes the top exactly 1 and the
// bottom slightly less than -1, which the lower limit brings back to -1.
float axisShare(Sint16 value) {
    return std::fmax(-1.0f, static_cast<float>(value) / 32767.0f);
}

}  // namespace

// Works on key codes, which follow the keyboard layout, not on key positions. Both Enter keys and
// both Shift keys are folded into one game key each.
std::optional<Key> gameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key
            return Key::Escape;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            return std::nullopt;
    }
}

// The result is remembered because SDL counts subsystem starts: only a start that succeeded may be
// paired with a quit in the destructor.
Gamepads::Gamepads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

// The pads are closed first, while the subsystem that owns them is still running. The map holds
// plain pointers and would not close them itself.
Gamepads::~Gamepads() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad.pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes a device index, which is only good for opening; the pad is kept under its instance id,
// which stays the same while it is plugged in and is what later events carry.
void Gamepads::add(int deviceIndex, std::vector<ControlEvent>& out) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (open_.count(id)) {
        // SDL counts the opens of a controller, so this close gives back only the second one and
        // the pad already in open_ stays usable.
        SDL_GameControllerClose(pad);  // SDL reports the pads present at start twice
        return;
    }
    Open& opened = open_[id];
    opened.pad = pad;
    // The positions at opening are the baseline endFrame compares with, so a pad that rests
    // slightly off centre sends nothing until an axis changes.
    for (std::size_t i = 0; i < std::size(kAxes); ++i) opened.axes[i] = SDL_GameControllerGetAxis(pad, kAxes[i]);
    // Only the first pad is announced, as all pads count as one.
    if (open_.size() == 1) out.push_back(ControlEvent::padAdded());
}

// A device that was never opened here, such as a joystick that is no game controller, is ignored.
void Gamepads::remove(SDL_JoystickID id, std::vector<ControlEvent>& out) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second.pad);
    open_.erase(it);
    if (!open_.empty()) return;
    out.push_back(ControlEvent::padRemoved());
    // Setting both to rest keeps endFrame from sending a stick event after the pad is gone. Held
    // triggers get no release event of their own either: padRemoved stands for all of it.
    stick_ = sentStick_ = {};
    triggers_[0] = triggers_[1] = false;
}

void Gamepads::handle(const SDL_Event& e, std::vector<ControlEvent>& out) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (const std::optional<Key> key = gameKey(e.key.keysym.sym))
                out.push_back(e.type == SDL_KEYDOWN ? ControlEvent::keyDown(*key) : ControlEvent::keyUp(*key));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id, so the two are not interchangeable.
            add(e.cdevice.which, out);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            remove(e.cdevice.which, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Events from a pad that is not open are dropped, including late ones that arrive
            // after its removal.
            if (!open_.count(e.cbutton.which)) break;
            if (const std::optional<PadButton> b = padButton(e.cbutton.button))
                out.push_back(e.type == SDL_CONTROLLERBUTTONDOWN ? ControlEvent::padDown(*b) : ControlEvent::padUp(*b));
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (!open_.count(e.caxis.which)) break;
            // Which pad moved is not passed on: all pads write to the same stick and triggers, and
            // the latest movement wins.
            axisMoved(static_cast<SDL_GameControllerAxis>(e.caxis.axis), axisShare(e.caxis.value), out);
            break;
        default:
            break;
    }
}

// Stick movements are only stored, to be sent once by endFrame, while a trigger crossing a mark
// sends its event at once. Calling this again with the same share changes nothing, which matters
// because an axis can reach it twice in a frame, from its event and from endFrame. Axes other than
// the left stick and the triggers fall through without effect.
void Gamepads::axisMoved(SDL_GameControllerAxis axis, float share, std::vector<ControlEvent>& out) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = share;
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = share;
    const bool left = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    if (left || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        bool& down = triggers_[left ? 0 : 1];
        const PadButton which = left ? PadButton::LeftTrigger : PadButton::RightTrigger;
        if (!down && share >= kTriggerDown) {
            down = true;
            out.push_back(ControlEvent::padDown(which));
        } else if (down && share <= kTriggerUp) {
            down = false;
            out.push_back(ControlEvent::padUp(which));
        }
    }
}

void Gamepads::endFrame(std::vector<ControlEvent>& out) {
    // The pads' axes are read as well as their events: a browser's pad reports an axis only when it moves, and SDL
    // takes the first report after a pad comes for the axis's rest, with no event, so the first push of a stick
    // or a trigger would go unseen until it moved again. An axis that moved since the last frame counts.
    for (auto& [id, pad] : open_)
        for (std::size_t i = 0; i < std::size(kAxes); ++i) {
            const Sint16 now = SDL_GameControllerGetAxis(pad.pad, kAxes[i]);
            if (now == pad.axes[i]) continue;
            // Only this loop updates the stored position after opening; axis events do not.
            // Without it the same movement would count again every frame.
            pad.axes[i] = now;
            axisMoved(kAxes[i], axisShare(now), out);
        }
    // However many movements a frame brought, at most one stick event goes out, with the final
    // position. A stick that moved and came back to the position last sent gives none.
    if (stick_ == sentStick_) return;
    sentStick_ = stick_;
    out.push_back(ControlEvent::padStick(stick_));
}

}  // namespace lv::sdl

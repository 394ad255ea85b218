// The keyboard's and the game controllers' SDL events as the game's control events. Pads come and go while the
// game runs (SDL's game controller API, hot-plugged): every pad plugged in counts as the one pad, and the last
// one taken away lets go of everything it held.
#pragma once
#include <SDL.h>

#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "platform/Controls.h"

namespace lv::sdl {

// The game's key for an SDL key, if it answers that key at all.
std::optional<Key> gameKey(SDL_Keycode key);

class Gamepads {
public:
    // Opens the game controller subsystem; without it (no such driver) no pad is ever seen.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Turns one SDL event into control events, if it is a pad's or a key's the game answers. Key repeats are
    // not new presses.
    void handle(const SDL_Event& e, std::vector<ControlEvent>& out);
    // Called once the frame's events are handled: the stick's last position, when it moved.
    void endFrame(std::vector<ControlEvent>& out);
    int connected() const { return static_cast<int>(open_.size()); }

private:
    void add(int deviceIndex, std::vector<ControlEvent>& out);
    void remove(SDL_JoystickID id, std::vector<ControlEvent>& out);
    void axisMoved(SDL_GameControllerAxis axis, float share, std::vector<ControlEvent>& out);

    // The axes the game reads, as each pad's were last seen (see endFrame).
    static constexpr SDL_GameControllerAxis kAxes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY,
                                                       SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    struct Open {
        SDL_GameController* pad = nullptr;
        Sint16 axes[std::size(kAxes)] = {};
    };

    bool started_ = false;
    std::map<SDL_JoystickID, Open> open_;
    Vec2 stick_{}, sentStick_{};
    bool triggers_[2] = {false, false};
};

}  // namespace lv::sdl

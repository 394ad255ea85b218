// The slot in the engine's services where the game keeps the state that outlives a scene reload. The engine
// owns it with the services and knows nothing of what is inside.
#pragma once

namespace lv {

class GameState {
public:
    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    virtual ~GameState() = default;
};

}  // namespace lv

// Watching a replay in place of the game.
#include "app/ReplayWatch.h"

#include <nlohmann/json.hpp>

#include "platform/Scene.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {

void ReplayWatch::poll(GameSession& live, const Settings& settings) {
    RunState& state = live.state();
    const auto& best = live.replays().best();
    state.replays().bestScore = best ? best->score : -1;
    if (!state.replays().watch.take() || !best || watching()) return;
    const ReplayCheck check = checkReplay(*best, settings);
    if (!check.same) {
        state.replays().notice = "Your best climb was recorded by another version and no longer plays the same";
        live.scene().log().debug("replay: " + check.message);
        return;
    }
    const int stored = live.store().getInt(keys::replaySpeed);
    start(std::make_shared<const Replay>(*best), settings, stored == 2 || stored == 4 ? stored : 1);
    live.scene().recorder().record("replay_watch", {{"score", best->score}, {"speed", speed_}});
}

void ReplayWatch::start(std::shared_ptr<const Replay> replay, const Settings& settings, int speed) {
    replay_ = std::move(replay);
    player_ = std::make_unique<ReplayPlayer>(*replay_, settings);
    speed_ = speed;
    owed_ = 0.0;
}

Scene* ReplayWatch::beginFrame(const FrameInput& input, double dt) {
    if (!player_) return nullptr;
    // A touch stops it: the press that began this frame is the viewer's, not the replayed game's.
    if (input.pointer.pressedThisFrame) {
        player_.reset();
        replay_.reset();
        return nullptr;
    }
    Scene& scene = player_->session().scene();
    owed_ += dt * speed_;
    begun_ = false;
    while (!player_->finished() && owed_ + 1e-9 >= replay_->frames[player_->played()].dt) {
        if (begun_) player_->endFrame();
        owed_ -= replay_->frames[player_->played()].dt;
        player_->beginFrame();
        begun_ = true;
    }
    // Once it has ended, its last picture stays until a touch.
    if (player_->finished()) owed_ = 0.0;
    return &scene;
}

void ReplayWatch::endFrame() {
    if (player_ && begun_) player_->endFrame();
    begun_ = false;
}

}  // namespace lv

// Watching a replay in place of the game.
#include "app/ReplayWatch.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Scene.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {

namespace {

const char* causeName(ReplayPlayer::Cause cause) {
    switch (cause) {
        case ReplayPlayer::Cause::None:
            return "none";
        case ReplayPlayer::Cause::Version:
            return "version";
        case ReplayPlayer::Cause::Platform:
            return "platform";
        case ReplayPlayer::Cause::Rules:
            return "rules";
    }
    return "rules";
}

// What stops a watch: a touch or a click, Escape, or the pad's B (the ways back everywhere else in the game).
bool isStop(const ControlEvent& e) {
    return e.isKeyDown(Key::Escape) || e.isPadDown(PadButton::B);
}

bool stopsTheWatch(const FrameInput& input) {
    if (input.pointer.pressedThisFrame && !input.pointer.steered) return true;
    for (const ControlEvent& e : input.controls)
        if (isStop(e)) return true;
    return false;
}

}  // namespace

std::string refusalNotice(ReplayPlayer::Cause cause) {
    switch (cause) {
        case ReplayPlayer::Cause::Version:
            return "Your best climb was recorded by another version and no longer plays the same";
        case ReplayPlayer::Cause::Platform:
            return "Your best climb was recorded on another kind of device and does not play the same here";
        case ReplayPlayer::Cause::None:
        case ReplayPlayer::Cause::Rules:
            break;
    }
    return "Your best climb no longer plays the same and cannot be shown";
}

void ReplayWatch::poll(GameSession& live, const Settings& settings) {
    RunState& state = live.state();
    const auto& best = live.replays().best();
    state.replays().bestScore = best ? best->score : -1;
    const std::optional<std::pair<int, int>> which =
        best ? std::optional<std::pair<int, int>>(std::pair{best->game, best->score}) : std::nullopt;
    // The menu says why the best climb cannot be shown for as long as that one is the best.
    state.replays().notice = which && refused_ == which ? refusedNotice_ : std::string();
    if (!state.replays().watch.take() || !best || watching()) return;
    if (refused_ != which) {
        const ReplayCheck check = checkReplay(*best, settings, {}, live.scene().language());
        if (!check.same) {
            refused_ = which;
            refusedNotice_ = refusalNotice(check.cause);
            live.scene().log().debug("replay: " + check.message);
            live.scene().recorder().record("replay_refused", {{"score", best->score}, {"cause", causeName(check.cause)}});
        }
    }
    if (refused_ == which) {
        state.replays().notice = refusedNotice_;
        state.replays().refused.raise();
        return;
    }
    const int stored = live.store().getInt(keys::replaySpeed);
    start(std::make_shared<const Replay>(*best), settings, stored == 2 || stored == 4 ? stored : 1, live.scene().language());
    recorder_ = &live.scene().recorder();
    recorder_->record("replay_watch", {{"score", best->score}, {"speed", speed_}});
}

void ReplayWatch::start(std::shared_ptr<const Replay> replay, const Settings& settings, int speed, Language language) {
    stop();
    replay_ = std::move(replay);
    player_ = std::make_unique<ReplayPlayer>(*replay_, settings, std::filesystem::path{}, language);
    speed_ = speed;
    owed_ = 0.0;
    afterLeft_ = kAfterTheEnd;
    toldTheEnd_ = false;
    GameSession& session = player_->session();
    session.state().replays().watchedAt = speed_;
    session.state().replays().watchEnded = replay_->frames.empty();
    // A sound device that plays the replay's sounds moves them on as they come, no longer the replay's frames.
    if (hearing_) session.setDeviceDriven(hearing_(&session.mixer()));
}

void ReplayWatch::tellTheEnd() {
    if (toldTheEnd_ || !player_) return;
    toldTheEnd_ = true;
    if (!recorder_) return;
    const bool finished = player_->finished();
    recorder_->record("replay_end", {{"score", player_->session().state().ball().score},
                                     {"recorded", replay_->score},
                                     {"finished", finished},
                                     {"asRecorded", finished && player_->endedAsRecorded()},
                                     {"frames", player_->played()}});
}

void ReplayWatch::stop() {
    if (!player_) return;
    tellTheEnd();
    recorder_ = nullptr;
    if (hearing_) hearing_(nullptr);
    player_.reset();
    replay_.reset();
    begun_ = false;
}

Scene* ReplayWatch::beginFrame(const FrameInput& input, double dt) {
    stoppedThisFrame_ = false;
    if (!player_) return nullptr;
    // A touch stops it: the press that began this frame is the viewer's, not the replayed game's.
    if (stopsTheWatch(input)) {
        stop();
        stoppedThisFrame_ = true;
        swallowing_ = input.pointer.held && !input.pointer.steered;
        return nullptr;
    }
    Scene& scene = player_->session().scene();
    owed_ += dt * speed_;
    begun_ = false;
    // The frames after the end are as long as the last one (never none, so that they come to an end).
    const float lastDt = std::max(1.0f / 240.0f, replay_->frames.empty() ? 0.0f : replay_->frames.back().dt);
    for (;;) {
        const bool recorded = !player_->finished();
        if (!recorded && afterLeft_ <= 0.0) break;
        const float due = recorded ? replay_->frames[player_->played()].dt : lastDt;
        if (owed_ + 1e-9 < due) break;
        if (begun_) player_->endFrame();
        owed_ -= due;
        if (recorded) {
            // From the last recorded frame on, the caption says the replay has ended.
            if (player_->played() + 1 == replay_->frames.size()) player_->session().state().replays().watchEnded = true;
            player_->beginFrame();
        } else {
            tellTheEnd();
            afterLeft_ -= due;
            player_->beginFrameAfterTheEnd(due);
        }
        begun_ = true;
    }
    // Once it has ended, its last picture stays until a touch.
    if (ended()) owed_ = 0.0;
    return &scene;
}

void ReplayWatch::endFrame() {
    if (player_ && begun_) player_->endFrame();
    begun_ = false;
}

FrameInput ReplayWatch::forTheGame(const FrameInput& input) {
    const bool stopped = stoppedThisFrame_;
    stoppedThisFrame_ = false;
    if (!stopped && !swallowing_) return input;
    // The keys and the pad still count for what is held; the press that stopped the watch acts on nothing.
    FrameInput rest;
    rest.controlsCovered = input.controlsCovered;
    for (const ControlEvent& e : input.controls)
        if (!stopped || !isStop(e)) rest.controls.push_back(e);
    if (!input.pointer.held) swallowing_ = false;
    return rest;
}

}  // namespace lv

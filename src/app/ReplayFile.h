// A replay: everything a run needs to play again exactly (the state it started from, every frame's time, screen
// and input, what the ad network told the game) and how it ended, in a small versioned file with a checksum.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Random.h"

namespace lv {

// A file past these limits is not a replay the game wrote: the recorder keeps no run that would pass them, so
// the data dir holds at most 21 files of at most kMaxReplayBytes each.
constexpr std::size_t kMaxReplayBytes = 1024 * 1024;
constexpr std::size_t kMaxReplayFrames = 400000;

struct ReplayFrame {
    float dt = 0.0f;
    Vec2 screen;  // the view's size in pixels: touches are pixels of it
    FrameInput input;
};

// What the ad network told the game, at the frame it reached the game (the service step of that frame).
struct ReplayAdEvent {
    enum class Kind : std::uint8_t {
        Loaded,
        FailedToLoad,
        Opening,
        Started,
        Closed,
        Rewarded,
        LeftApplication,
        InterstitialClosed
    };
    std::uint32_t frame = 0;
    Kind kind = Kind::Loaded;
    std::string text;     // the failure's message, the reward's type
    double amount = 0.0;  // the reward's amount
};

// The answer the game got to an "is an ad loaded?" question, kept whenever it changed: at the frame's `call`th
// question of that kind (the answer can change between two questions of one frame).
struct ReplayAdAnswer {
    enum class Query : std::uint8_t { RewardedVideo, Interstitial };
    std::uint32_t frame = 0;
    std::uint32_t call = 0;
    Query query = Query::RewardedVideo;
    bool loaded = false;
};

struct Replay {
    static constexpr std::uint32_t kFormat = 1;

    std::string gameVersion;     // the build that recorded it
    std::string platform;        // where floating point may differ: "desktop-x86_64", "web-wasm32", ...
    std::int64_t startedAt = 0;  // UTC seconds at the run's start: the wall clock of the whole replay
    std::int32_t game = 0;       // the game's number, as the store counts them
    std::int32_t dailyDay = 0;   // the course of this day (days from 2001-01-01), or 0 for a course of chance
    std::int32_t badScore = 0;   // short runs in a row before this one (they decide a free aimer)
    std::uint32_t carried = 0;   // the flags the last run left in the session's state (GameSession lists them)
    Random::State random{};
    Random::State fxRandom{};
    double realtime = 0.0;  // real time since start-up at the run's start (the camera's shake counts by it)
    float timeScale = 1.0f;
    Vec2 screen;  // the view's size in pixels while the scene was built (the camera measures the view then)
    std::vector<ControlEvent> heldControls;     // the keys and pad held as the run began, as the events that hold them
    std::map<std::string, std::int32_t> store;  // every saved value at the run's start
    std::vector<ReplayFrame> frames;
    std::vector<ReplayAdEvent> adEvents;
    std::vector<ReplayAdAnswer> adAnswers;
    // Frames after which something outside the game stopped the run as the game stops one (the autoplay runs
    // stop a run that goes on for ever): a replay stops it there too.
    std::vector<std::uint32_t> outsideStops;
    // How it ended: the score at its last stop, and how many stops it had (one more than its continues).
    std::int32_t score = 0;
    std::int32_t stops = 0;
};

std::vector<std::uint8_t> encodeReplay(const Replay& replay);
// False with a message saying why: not a replay, a damaged one (its checksum disagrees), a newer format.
bool decodeReplay(const std::vector<std::uint8_t>& bytes, Replay& out, std::string& error);

bool readReplayFile(const std::filesystem::path& path, Replay& out, std::string& error);
// Written whole or not at all: into a file beside it, then renamed over the old one, so a killed game leaves
// either the old replay or the new one, never half of one.
bool writeReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& error);

// This build's platform, as replays name it.
std::string replayPlatform();

}  // namespace lv

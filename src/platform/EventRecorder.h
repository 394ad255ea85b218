// The flight recorder: what happens in play, written as one JSON object per line (--events FILE), and the
// half-second samples of a provider the game registers. It outlives scene reloads, like the other services.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace lv {

class EventRecorder;

// Keeps a sample provider registered while it lives: a component holds it as a member, so the provider can never
// be called after its component is gone. A copy (a component copied from a template) registers nothing.
class SampleSource {
public:
    SampleSource() = default;
    ~SampleSource() { release(); }
    SampleSource(const SampleSource&) {}
    SampleSource& operator=(const SampleSource&) {
        release();
        return *this;
    }
    SampleSource(SampleSource&& o) noexcept : recorder_(std::exchange(o.recorder_, nullptr)), id_(o.id_) {}
    SampleSource& operator=(SampleSource&& o) noexcept {
        if (this != &o) {
            release();
            recorder_ = std::exchange(o.recorder_, nullptr);
            id_ = o.id_;
        }
        return *this;
    }
    explicit operator bool() const { return recorder_ != nullptr; }
    // Unregisters the provider now.
    void release();

private:
    friend class EventRecorder;
    SampleSource(EventRecorder* recorder, std::uint64_t id) : recorder_(recorder), id_(id) {}
    EventRecorder* recorder_ = nullptr;
    std::uint64_t id_ = 0;
};

// Used from the game loop's thread only. Every line is {"t": seconds, "frame": N, "event": name, ...fields}, where t
// is game time (scaled, so it stands still while the game is paused) summed over every frame since the program
// started: it does not restart at a scene reload. Lines are buffered and written at each run_stop, when the buffer
// fills, at flush() and when the recorder goes; into a pipe, a terminal or /dev/stdout each line is written at
// once. Without a file it records nothing: every call is one branch.
class EventRecorder {
public:
    // Samples are due every this many seconds of game time, at the first frame at or after each multiple.
    static constexpr double kSampleInterval = 0.5;

    EventRecorder() = default;
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Starts recording into `file`, replacing what it held. On failure returns false with `error` naming the path
    // and the reason, and records nothing.
    bool start(const std::filesystem::path& file, std::string& error);
    bool recording() const { return file_ != nullptr; }

    // Field names are lower camel case; a field named t, frame or event is dropped (the stamp wins), and fields
    // that are not a JSON object are ignored.
    void record(std::string_view event);
    void record(std::string_view event, const nlohmann::json& fields);
    // The fields are built only when recording: record("launch", [&] { return nlohmann::json{...}; }).
    template <class MakeFields>
    requires std::is_invocable_v<MakeFields&>
    void record(std::string_view event, MakeFields&& makeFields) {
        if (counting_) count(event);
        if (file_) {
            const nlohmann::json& fields = makeFields();
            writeLine(event, &fields);
        }
    }

    // Counts every event by name from now on, with or without a file (the autoplayer's coverage summary).
    void countEvents() { counting_ = true; }
    const std::map<std::string, long, std::less<>>& counts() const { return counts_; }
    // Writes the buffered lines now.
    void flush();

    // Registers what a sample holds (the ball, its velocity, the camera...), replacing any provider before it. The
    // provider stays registered while the returned source lives.
    [[nodiscard]] SampleSource provideSamples(std::function<nlohmann::json()> provider);

    // The frame loop's calls: the start of every frame, with its scaled time, and the point where samples are taken.
    void beginFrame(float gameDeltaSeconds, std::uint64_t frame) {
        seconds_ += gameDeltaSeconds;
        frame_ = frame;
    }
    void sampleIfDue() {
        if ((file_ || counting_) && seconds_ >= static_cast<double>(nextSample_) * kSampleInterval - kSlackSeconds) takeSample();
    }

    double seconds() const { return seconds_; }
    std::uint64_t frame() const { return frame_; }
    // The write failure that stopped recording, or empty.
    const std::string& problem() const { return problem_; }

private:
    friend class SampleSource;
    // Frame times are floats: thirty frames of 1/60 s may sum a hair under half a second. A multiple counts as
    // reached within this slack, as the scene's timed waits do.
    static constexpr double kSlackSeconds = 1e-5;
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    struct CloseFile {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void takeSample();
    void count(std::string_view event);
    void writeLine(std::string_view event, const nlohmann::json* fields);
    void writeFailed(int error);
    void stopSamples(std::uint64_t id);

    std::unique_ptr<std::FILE, CloseFile> file_;
    std::filesystem::path path_;
    std::string buffer_;
    bool live_ = false;  // the file is not a regular file: lines are not held back
    std::string problem_;
    double seconds_ = 0.0;
    std::uint64_t frame_ = 0;
    std::uint64_t nextSample_ = 1;  // the multiple of the interval the next sample waits for
    std::function<nlohmann::json()> sampler_;
    std::uint64_t samplerId_ = 0;
    std::uint64_t nextSamplerId_ = 1;
    bool counting_ = false;
    std::map<std::string, long, std::less<>> counts_;
};

}  // namespace lv

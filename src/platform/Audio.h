// Sound: clips of synthesized samples, the mixer interface the engine plays through, and sound sources.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Component.h"

namespace lv {

constexpr int kSampleRate = 44100;

struct SoundClip {
    std::string name;
    std::vector<float> samples;  // mono, -1 to 1, at kSampleRate
    float duration() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

// The clips by name. A clip can be given as a recipe: threads of the bank make the recipes in the order they came,
// and a find of a clip not made yet waits for it (or makes it there and then, if no thread has begun it), so
// start-up does not wait for every sound. A recipe must make the same clip on whichever thread runs it.
class SoundBank {
public:
    SoundBank() = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    // Stops the threads: a recipe they have begun is finished, the others are never made.
    ~SoundBank();

    void add(SoundClip clip);
    void addRecipe(std::string name, std::function<SoundClip()> recipe);
    // Starts `threads` threads on the recipes; with none, every recipe is made now, on this thread.
    void startMaking(unsigned threads);
    // Makes the next recipe nobody has taken, on this thread; false when none is left. A page without threads
    // makes its sounds so, one a frame, rather than all in its start.
    bool makeNext();

    const SoundClip* find(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

private:
    // Made on demand by a const find, hence mutable; the mutex guards the recipe, and the clip is written once,
    // before `ready`.
    struct Entry {
        mutable SoundClip clip;
        mutable std::function<SoundClip()> recipe;  // empty once taken
        mutable std::atomic<bool> ready{true};
    };
    // Takes the entry's recipe if nobody has, makes it and says so; otherwise waits for whoever took it.
    void make(const Entry& e) const;
    void makeQueued();

    std::map<std::string, Entry, std::less<>> clips_;
    std::vector<Entry*> queue_;  // recipes in the order they came
    mutable std::mutex mutex_;
    mutable std::condition_variable made_;
    std::size_t nextInQueue_ = 0;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

using VoiceId = std::uint64_t;

// What the engine plays sounds through. A device-driven mixer is pulled by the sound card; without a
// device, advance() lets time pass so "is this sound playing" still answers as it would with sound.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    virtual VoiceId play(std::string_view clip, float volume, float pitch, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // The global pause: silences every sound until lifted.
    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    // The player's two volumes, 0 to 1: one-shot effects, and the loops (a bomb's timer, electricity, the
    // stretching band). They apply at once, to the sounds already playing too.
    virtual void setGroupVolumes(float effects, float loops) = 0;
    virtual void advance(float seconds) = 0;
    virtual void stopAll() = 0;

    // The clips started, in order, with their pitch: for tests. Only the latest kPlayLogKept are sure to be
    // there: a session that plays for hours must not keep every sound it ever made.
    struct Played {
        std::string clip;
        float pitch;
    };
    static constexpr std::size_t kPlayLogKept = 4096;
    const std::vector<Played>& playLog() const { return playLog_; }
    void clearPlayLog() { playLog_.clear(); }

protected:
    void logPlay(std::string_view clip, float pitch) {
        // The oldest half goes once the log holds twice what is kept, so a play costs no more than a push.
        if (playLog_.size() >= 2 * kPlayLogKept)
            playLog_.erase(playLog_.begin(), playLog_.begin() + static_cast<std::ptrdiff_t>(kPlayLogKept));
        playLog_.push_back({std::string(clip), pitch});
    }

private:
    std::vector<Played> playLog_;
};

class AudioSource : public ComponentOf<AudioSource> {
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;
    float pitch() const { return pitch_; }
    void setPitch(float p);

    AudioSource() = default;
    explicit AudioSource(std::string clipName, float vol = 1.0f) : clip(std::move(clipName)), volume(vol) {}
    AudioSource(const AudioSource& o)
        : ComponentOf(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnAwake(o.playOnAwake), pitch_(o.pitch_) {}
    ~AudioSource() override;
    void awake() override;

private:
    float pitch_ = 1.0f;
    VoiceId voice_ = 0;
    AudioSystem* audio_ = nullptr;
};

}  // namespace lv

// Sound: clips of synthesized samples, the mixer interface the engine plays through, and sound sources.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace lv {

constexpr int kSampleRate = 44100;

struct SoundClip {
    std::string name;
    std::vector<float> samples;  // mono, -1 to 1, at kSampleRate
    float duration() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

class SoundBank {
public:
    void add(SoundClip clip);
    const SoundClip* find(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, SoundClip, std::less<>> clips_;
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
    virtual void advance(float seconds) = 0;
    virtual void stopAll() = 0;

    // Every clip started, in order, with its pitch: for tests and the autoplayer's report.
    struct Played {
        std::string clip;
        float pitch;
    };
    const std::vector<Played>& playLog() const { return playLog_; }
    void clearPlayLog() { playLog_.clear(); }

protected:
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

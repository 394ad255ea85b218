// The software mixer: voices that play clips of a sound bank with pitch (by resampling), volume and loop,
// pulled by a sound device through mix(), or moved on by advance() when there is no device. A stopped voice and a
// paused mix fade out over a few milliseconds instead of cutting (a cut clicks), and a resumed mix fades back in.
#pragma once
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Limiter.h"

namespace lv {

class Mixer final : public AudioSystem {
public:
    // The bank must outlive the mixer and must not change while sounds play.
    explicit Mixer(const SoundBank& bank, int maxVoices = 32);

    // Unknown clip names play nothing and return a voice that never reports playing.
    VoiceId play(std::string_view clip, float volume, float pitch, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setPitch(VoiceId voice, float pitch) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(bool paused) override;
    bool paused() const override;
    void setGroupVolumes(float effects, float loops) override;
    // Without a device: lets this much time pass for every voice, as the sound card would have.
    void advance(float seconds) override;
    void stopAll() override;

    // The device callback: writes `frames` mono samples at kSampleRate into `out`, always within [-1, 1]: the
    // mix passes a soft limiter, so a pile-up of loud sounds is turned down rather than clipped.
    // Called from the device thread; everything else is called from the game thread.
    void mix(float* out, int frames);

    // How long a stop or a pause takes to fade out: a few milliseconds, too short to hear as a fade.
    static constexpr int kFadeSamples = kSampleRate / 200;

    // Overall loudness (the sound switch of the menu sets it through pause, this is for the mix level).
    void setMasterVolume(float volume);
    int playingVoices() const;

private:
    struct Voice {
        VoiceId id = 0;
        const SoundClip* clip = nullptr;
        double position = 0.0;  // in samples of the clip
        float pitch = 1.0f;
        float volume = 1.0f;
        bool loop = false;
        int fadeLeft = -1;  // samples left of its fade out once stopped; -1 while it plays on
        bool stopping() const { return fadeLeft >= 0; }
    };

    Voice* findLocked(VoiceId id);
    const Voice* findLocked(VoiceId id) const;
    // Moves a voice on by `samples` output samples; false once a one-shot voice has ended.
    static bool step(Voice& v, double samples);

    const SoundBank& bank_;
    const int maxVoices_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;   // guarded by mutex_
    bool paused_ = false;         // guarded by mutex_
    float pauseGain_ = 1.0f;      // guarded by mutex_: 1 playing, 0 paused, between while the pause fades
    float masterVolume_ = 0.8f;   // guarded by mutex_
    float effectsVolume_ = 1.0f;  // guarded by mutex_
    float loopsVolume_ = 1.0f;    // guarded by mutex_
    Limiter limiter_;             // guarded by mutex_
    VoiceId nextId_ = 1;          // game thread only
};

}  // namespace lv

// Voices are resampled with linear interpolation: a pitch of 2 reads the clip twice as fast, so it sounds an
// octave up and ends in half the time, exactly as the game's rising catch sound expects.
#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"

namespace lv {
namespace {

// Lowest pitch a voice takes: a zero pitch would hold a one-shot voice forever.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxVolume = 4.0f;

// The fade's gain with `left` of its samples to go: a half cosine from 1 down to 0.
float fadeGain(int left) {
    return 0.5f - 0.5f * std::cos(kPi * static_cast<float>(left) / static_cast<float>(Mixer::kFadeSamples));
}

}  // namespace

Mixer::Mixer(const SoundBank& bank, int maxVoices) : bank_(bank), maxVoices_(std::max(1, maxVoices)) {
    voices_.reserve(static_cast<std::size_t>(maxVoices_));
}

VoiceId Mixer::play(std::string_view clipName, float volume, float pitch, bool loop) {
    // Every request is logged, known clip or not: a misspelt sound name then shows in the log.
    logPlay(clipName, pitch);
    VoiceId id = nextId_++;
    const SoundClip* clip = bank_.find(clipName);
    if (!clip || clip->samples.empty()) return id;  // an id no voice carries: never playing

    Voice v;
    v.id = id;
    v.clip = clip;
    v.pitch = std::max(kMinPitch, pitch);
    v.volume = std::clamp(volume, 0.0f, kMaxVolume);
    v.loop = loop;

    std::lock_guard lock(mutex_);
    if (static_cast<int>(voices_.size()) >= maxVoices_) {
        // Too many at once: a voice fading out goes first, then the oldest one-shot (loops are usually the sounds
        // someone waits to stop).
        auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return x.stopping(); });
        if (victim == voices_.end())
            victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.loop; });
        if (victim == voices_.end()) victim = voices_.begin();
        voices_.erase(victim);
    }
    voices_.push_back(v);
    return id;
}

// A voice fading out after its stop is no longer found: for the game it has stopped.
Mixer::Voice* Mixer::findLocked(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id && !v.stopping()) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::findLocked(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id && !v.stopping()) return &v;
    return nullptr;
}

void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = findLocked(voice)) v->fadeLeft = kFadeSamples;
}

bool Mixer::isPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return findLocked(voice) != nullptr;
}

void Mixer::setPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (auto* v = findLocked(voice)) v->pitch = std::max(kMinPitch, pitch);
}

void Mixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (auto* v = findLocked(voice)) v->volume = std::clamp(volume, 0.0f, kMaxVolume);
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::setGroupVolumes(float effects, float loops) {
    std::lock_guard lock(mutex_);
    effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
    loopsVolume_ = std::clamp(loops, 0.0f, 1.0f);
}

int Mixer::playingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping(); }));
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (!v.stopping()) v.fadeLeft = kFadeSamples;
}

bool Mixer::step(Voice& v, double samples) {
    const double length = static_cast<double>(v.clip->samples.size());
    v.position += samples * v.pitch;
    if (v.position < length) return true;
    if (!v.loop) return false;
    v.position = std::fmod(v.position, length);
    return true;
}

void Mixer::advance(float seconds) {
    if (seconds <= 0.0f) return;
    std::lock_guard lock(mutex_);
    if (paused_) return;  // paused voices hold their place
    const double samples = static_cast<double>(seconds) * kSampleRate;
    // Without a device a stopped voice's few milliseconds of fade are over by the next frame.
    std::erase_if(voices_, [samples](Voice& v) { return v.stopping() || !step(v, samples); });
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    // Paused, the voices play on only through the pause's fade, then hold their place.
    const float pauseStep = 1.0f / static_cast<float>(kFadeSamples);
    const int live = paused_ ? std::min(frames, static_cast<int>(std::ceil(pauseGain_ / pauseStep))) : frames;
    if (live <= 0) return;

    for (auto& v : voices_) {
        const float group = v.loop ? loopsVolume_ : effectsVolume_;
        const float* s = v.clip->samples.data();
        const std::size_t n = v.clip->samples.size();
        const double len = static_cast<double>(n);
        const double inc = v.pitch;
        double pos = v.position;
        for (int f = 0; f < live; ++f) {
            if (pos >= len) {
                if (!v.loop) break;
                pos = std::fmod(pos, len);
            }
            if (v.fadeLeft == 0) {
                v.fadeLeft = -2;  // faded out: gone below
                break;
            }
            const float gain = group * (v.stopping() ? v.volume * fadeGain(v.fadeLeft--) : v.volume);
            const std::size_t i = static_cast<std::size_t>(pos);
            const float frac = static_cast<float>(pos - static_cast<double>(i));
            // The sample after the last one is the first again for a loop, silence for a one-shot.
            const float next = i + 1 < n ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            out[f] += gain * (s[i] + (next - s[i]) * frac);
            pos += inc;
        }
        v.position = pos;
    }
    std::erase_if(voices_, [](const Voice& v) {
        return v.fadeLeft == -2 || (!v.loop && v.position >= static_cast<double>(v.clip->samples.size()));
    });

    // The pause fades the whole mix out, and the resume back in, a sample at a time.
    for (int f = 0; f < live; ++f) {
        pauseGain_ = paused_ ? std::max(0.0f, pauseGain_ - pauseStep) : std::min(1.0f, pauseGain_ + pauseStep);
        out[f] *= masterVolume_ * pauseGain_;
    }
    limiter_.process(out, frames);
}

}  // namespace lv

// The synthesized sound set. Each clip is a few oscillators, envelopes and filtered noise, written out as
// straight loops: the whole set takes a few milliseconds, so it is made at every start-up. It is long because it is
// data, one recipe per clip read side by side; splitting it would only scatter the recipes.
#include "scene/Sounds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "platform/Math.h"

namespace lv {
namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kDt = 1.0f / kRate;

using Buffer = std::vector<float>;

Buffer makeBuffer(float seconds) {
    return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f);
}
int sampleAt(float seconds) {
    return static_cast<int>(seconds * kRate);
}

// Sine of a phase given in cycles, by a refined parabola (error under 0.1 %: inaudible, and far cheaper
// than std::sin for the hundreds of thousands of samples of the set).
// Phases are never negative here, so truncation is the floor.
float wrap(float phase) {
    return phase - static_cast<float>(static_cast<int>(phase));
}

float sinCycles(float phase) {
    float t = 2.0f * wrap(phase) - 1.0f;  // -1..1 stands for -pi..pi
    float y = 4.0f * t - 4.0f * t * std::fabs(t);
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;  // sin(2 pi p) = -sin(pi (2p - 1))
}

// A square-ish wave from one sine, squashed twice: buzzy like a square, with none of the harsh aliasing of a
// true one, at the cost of a single sine.
float softSquare(float phase) {
    float y = sinCycles(phase);
    y = y * (1.5f - 0.5f * y * y);
    return y * (1.5f - 0.5f * y * y);
}

float triangleCycles(float phase) {
    float p = wrap(phase);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

float sawCycles(float phase) {
    return 2.0f * wrap(phase) - 1.0f;
}

// A phase accumulator kept within one cycle, so long notes keep their pitch exact.
class Osc {
public:
    // The phase of this sample; then moves on at the given frequency.
    float next(float freqHz) {
        float p = phase_;
        phase_ = wrap(phase_ + freqHz * kDt);
        return p;
    }

private:
    float phase_ = 0.0f;
};

// An exponential decay with time constant tau, one multiplication per sample.
class Decay {
public:
    explicit Decay(float tau) : k_(std::exp(-kDt / tau)) {}
    float next() {
        float v = v_;
        v_ *= k_;
        return v;
    }

private:
    float v_ = 1.0f;
    float k_;
};

// Seeded white noise: the same every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float unit() { return 0.5f * (next() + 1.0f); }

private:
    std::uint32_t state_;
};

class LowPass {
public:
    float process(float x, float cutoffHz) {
        float w = 2.0f * kPi * cutoffHz * kDt;
        float a = w / (1.0f + w);  // close to 1 - exp(-w), without the exp per sample
        z_ += a * (x - z_);
        return z_;
    }

private:
    float z_ = 0.0f;
};

class HighPass {
public:
    float process(float x, float cutoffHz) { return x - low_.process(x, cutoffHz); }

private:
    LowPass low_;
};

// A state-variable filter; the band output gives the resonant "whoosh" of swept noise.
class BandPass {
public:
    float process(float x, float cutoffHz, float q) {
        float f = 2.0f * kPi * std::min(cutoffHz, kRate * 0.12f) * kDt;  // small-angle sine
        float damp = 1.0f / std::max(0.5f, q);
        low_ += f * band_;
        float high = x - low_ - damp * band_;
        band_ += f * high;
        return band_;
    }

private:
    float low_ = 0.0f, band_ = 0.0f;
};

// A short rise at the start avoids the click of a wave that starts at full height.
float attack(float t, float seconds) {
    return t < seconds ? t / seconds : 1.0f;
}

void normalise(Buffer& b, float peak) {
    float m = 0.0f;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m < 1e-9f) return;
    float g = peak / m;
    for (float& s : b) s *= g;
}

void fadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    int in = std::min<int>(sampleAt(inSeconds), static_cast<int>(b.size()));
    int out = std::min<int>(sampleAt(outSeconds), static_cast<int>(b.size()));
    for (int i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

// A bell-like note: a few partials, each dying away faster the higher it is. Each partial is a decaying
// resonator, y[n] = 2 r cos(w) y[n-1] - r^2 y[n-2]: an exact damped sine for two multiplications a sample.
void addBell(Buffer& b, float start, float freq, float decay, float gain, std::initializer_list<float> partials) {
    const int first = sampleAt(start);
    const int n = static_cast<int>(b.size());
    const int attackSamples = sampleAt(0.002f);
    int idx = 0;
    for (float ratio : partials) {
        const float amp = gain / (1.0f + idx * 1.6f);
        const float tau = decay / (1.0f + idx * 0.8f);
        const double w = 2.0 * 3.14159265358979 * freq * ratio / kSampleRate;
        const double r = std::exp(-1.0 / (tau * kSampleRate));
        const float c1 = static_cast<float>(2.0 * r * std::cos(w)), c2 = static_cast<float>(-r * r);
        float y1 = static_cast<float>(std::sin(w)) * amp, y2 = 0.0f;                 // y[-1] = sin(w), y[-2] = 0
        const int last = std::min(n, first + static_cast<int>(6.9f * tau * kRate));  // to -60 dB
        for (int i = first; i < last; ++i) {
            float y = c1 * y1 + c2 * y2;
            y2 = y1;
            y1 = y;
            int k = i - first;
            b[i] += k < attackSamples ? y * static_cast<float>(k) / attackSamples : y;
        }
        ++idx;
    }
}

Buffer makeCatch() {
    // A plucked "bloop": a bright tone that drops into its note, with a tick of noise for the pluck.
    Buffer b = makeBuffer(0.24f);
    Noise noise(11);
    HighPass hp;
    Osc osc;
    Decay drop(0.014f), env(0.065f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float p = osc.next(700.0f + 650.0f * drop.next());
        float tone = sinCycles(p) + 0.35f * sinCycles(2.0f * p) + 0.12f * triangleCycles(3.0f * p);
        float pluck = t < 0.006f ? hp.process(noise.next(), 3000.0f) * (1.0f - t / 0.006f) : 0.0f;
        b[i] = tone * attack(t, 0.002f) * env.next() + 0.5f * pluck;
    }
    normalise(b, 0.85f);
    return b;
}

Buffer makeGem() {
    // A sparkly two-note chime, the second a fourth above.
    Buffer b = makeBuffer(0.55f);
    addBell(b, 0.0f, 1568.0f, 0.12f, 0.8f, {1.0f, 2.0f, 4.2f});
    addBell(b, 0.075f, 2093.0f, 0.20f, 1.0f, {1.0f, 2.0f, 4.2f});
    normalise(b, 0.8f);
    fadeEdges(b, 0.0f, 0.02f);
    return b;
}

Buffer makeLaserBurn() {
    // Sizzle: bright noise chopped by a random crackle, over a falling buzz.
    Buffer b = makeBuffer(0.6f);
    Noise noise(23);
    HighPass hp;
    LowPass lp;
    Osc osc;
    Decay env(0.25f);
    float hold = 1.0f;
    int holdLeft = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        if (--holdLeft <= 0) {
            hold = 0.25f + 0.75f * noise.unit();
            holdLeft = 100 + static_cast<int>(noise.unit() * 250);
        }
        float sizzle = hp.process(noise.next(), 2500.0f) * hold;
        float buzz = lp.process(sawCycles(osc.next(240.0f - 120.0f * t / 0.6f)), 1200.0f);
        b[i] = attack(t, 0.004f) * env.next() * (sizzle + 0.5f * buzz);
    }
    normalise(b, 0.75f);
    fadeEdges(b, 0.0f, 0.03f);
    return b;
}

Buffer makeHighScore() {
    // A short fanfare: an arpeggio up to the octave, the top note held with vibrato.
    Buffer b = makeBuffer(1.0f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int n = 0; n < 4; ++n) {
        const bool last = n == 3;
        const int first = sampleAt(n * 0.09f);
        Decay env(last ? 0.3f : 0.1f);
        Osc osc, vibrato;
        for (std::size_t i = first; i < b.size(); ++i) {
            float t = (i - first) * kDt;
            float e = env.next();
            if (e < 3e-3f) break;  // -50 dB, under the notes that follow
            float vib = last ? 1.0f + 0.006f * sinCycles(vibrato.next(6.0f)) * std::min(1.0f, t * 4.0f) : 1.0f;
            float p = osc.next(notes[n] * vib);
            b[i] += attack(t, 0.004f) * e * (0.6f * softSquare(p) + 0.4f * sinCycles(2.0f * p));
        }
    }
    normalise(b, 0.8f);
    fadeEdges(b, 0.0f, 0.05f);
    return b;
}

Buffer makeItem() {
    // Power-up: a bright upward sweep (two octaves) with a shimmer of tremolo and a fifth above.
    Buffer b = makeBuffer(0.38f);
    Osc osc, trem;
    const float rise = std::exp(std::log(4.0f) * kDt / 0.28f);  // per-sample factor of the sweep
    float f = 480.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float p = osc.next(f);
        if (t < 0.28f) f *= rise;
        float shimmer = 0.75f + 0.25f * sinCycles(trem.next(28.0f));
        float env = attack(t, 0.01f) * (t < 0.25f ? 1.0f : 1.0f - (t - 0.25f) / 0.13f);
        b[i] = env * shimmer * (sinCycles(p) + 0.4f * sinCycles(1.5f * p) + 0.15f * triangleCycles(2.0f * p));
    }
    normalise(b, 0.75f);
    fadeEdges(b, 0.0f, 0.01f);
    return b;
}

Buffer makePowerDown() {
    // A power-up running out: the pick-up's sweep turned over, falling an octave and a fifth, softer and dimming.
    Buffer b = makeBuffer(0.42f);
    Osc osc, trem;
    const float fall = std::exp(std::log(1.0f / 3.0f) * kDt / 0.34f);
    float f = 1100.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float p = osc.next(f);
        if (t < 0.34f) f *= fall;
        float shimmer = 0.8f + 0.2f * sinCycles(trem.next(18.0f));
        float env = attack(t, 0.01f) * (1.0f - t / 0.42f);
        b[i] = env * shimmer * (sinCycles(p) + 0.3f * triangleCycles(0.5f * p));
    }
    normalise(b, 0.6f);
    fadeEdges(b, 0.0f, 0.02f);
    return b;
}

Buffer makeSpike() {
    // A metallic stab: inharmonic partials that ring briefly, a noise hit, and a low knock underneath.
    Buffer b = makeBuffer(0.42f);
    addBell(b, 0.0f, 420.0f, 0.16f, 1.0f, {1.0f, 2.59f, 4.19f, 6.17f});
    Noise noise(37);
    HighPass hp;
    Osc osc;
    Decay drop(0.02f), knock(0.07f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float hit = t < 0.025f ? hp.process(noise.next(), 1500.0f) * (1.0f - t / 0.025f) : 0.0f;
        float p = osc.next(60.0f + 90.0f * drop.next());
        b[i] += 0.9f * hit + 0.8f * sinCycles(p) * knock.next() * attack(t, 0.002f);
    }
    normalise(b, 0.85f);
    fadeEdges(b, 0.0f, 0.02f);
    return b;
}

Buffer makeBounce() {
    // Boing: a low tone that springs down into its note with a wobble.
    Buffer b = makeBuffer(0.36f);
    Osc osc, wob;
    Decay wobbleFade(0.12f), drop(0.04f), env(0.11f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float wobble = 1.0f + 0.12f * wobbleFade.next() * sinCycles(wob.next(17.0f));
        float p = osc.next((170.0f + 160.0f * drop.next()) * wobble);
        b[i] = attack(t, 0.003f) * env.next() * (sinCycles(p) + 0.3f * sinCycles(2.0f * p) + 0.1f * sinCycles(3.0f * p));
    }
    normalise(b, 0.85f);
    fadeEdges(b, 0.0f, 0.02f);
    return b;
}

Buffer makeExplosion() {
    // A burst of noise whose brightness falls away, a low thump, and a few crackles in the tail.
    Buffer b = makeBuffer(1.0f);
    Noise noise(41);
    LowPass lp, lp2;
    Osc osc;
    Decay bright(0.09f), env(0.28f), drop(0.05f), thumpEnv(0.2f), crackleEnv(0.3f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float cutoff = 180.0f + 3200.0f * bright.next();
        float rumble = lp2.process(lp.process(noise.next(), cutoff), cutoff * 1.5f);
        float thump = sinCycles(osc.next(34.0f + 60.0f * drop.next())) * thumpEnv.next() * attack(t, 0.002f);
        float ce = crackleEnv.next();
        float crackle = 0.0f;
        if (t > 0.05f && t < 0.6f && noise.unit() > 0.9985f) crackle = noise.next() * ce;
        b[i] = 2.2f * rumble * attack(t, 0.003f) * env.next() + 0.9f * thump + crackle;
    }
    normalise(b, 0.95f);
    fadeEdges(b, 0.0f, 0.08f);
    return b;
}

Buffer makeWoosh() {
    // Air moving past: noise through a resonant band that sweeps up and back down.
    Buffer b = makeBuffer(0.5f);
    Noise noise(53);
    BandPass bp;
    const float T = 0.5f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float u = i * kDt / T;
        float arch = sinCycles(0.5f * u);                                  // 0 -> 1 -> 0
        float cutoff = 350.0f + 2600.0f * sinCycles(0.5f * std::sqrt(u));  // rises early, falls late
        b[i] = arch * std::sqrt(arch) * bp.process(noise.next(), cutoff, 2.5f);
    }
    normalise(b, 0.7f);
    return b;
}

Buffer makeGameOver() {
    // Four falling tones; the last one sags and wobbles like a machine winding down.
    Buffer b = makeBuffer(1.35f);
    const float notes[] = {392.0f, 329.63f, 261.63f, 196.0f};
    for (int n = 0; n < 4; ++n) {
        const bool last = n == 3;
        const float start = n * 0.2f;
        const int first = sampleAt(start);
        const int end = last ? static_cast<int>(b.size()) : sampleAt(start + 0.19f);
        const float len = (end - first) * kDt;
        Osc osc, vibrato;
        Decay tail(0.45f);
        for (int i = first; i < end; ++i) {
            float t = (i - first) * kDt;
            float f = notes[n];
            if (last) f *= (1.0f - 0.12f * std::min(1.0f, t / 0.55f)) * (1.0f + 0.012f * sinCycles(vibrato.next(5.5f)));
            float p = osc.next(f);
            float env = attack(t, 0.006f) * std::min(1.0f, (len - t) / 0.03f) * (last ? tail.next() : 1.0f);
            b[i] += env * (0.7f * triangleCycles(p) + 0.3f * softSquare(p));
        }
    }
    normalise(b, 0.8f);
    return b;
}

Buffer makeSwipe() {
    // A quick flick of bright air.
    Buffer b = makeBuffer(0.22f);
    Noise noise(67);
    BandPass bp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float u = i * kDt / 0.22f;
        float env = sinCycles(0.5f * std::sqrt(u));
        b[i] = env * env * bp.process(noise.next(), 1200.0f + 4500.0f * u, 1.8f);
    }
    normalise(b, 0.6f);
    return b;
}

Buffer makeShieldPop() {
    // A bubble popping: a fast upward chirp, a click, and a glassy ping.
    Buffer b = makeBuffer(0.22f);
    Noise noise(71);
    HighPass hp;
    Osc osc;
    Decay env(0.045f);
    const float rise = std::exp(std::log(5.5f) * kDt / 0.06f);
    float f = 250.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float chirp = sinCycles(osc.next(f)) * attack(t, 0.002f) * env.next();
        if (t < 0.06f) f *= rise;
        float click = t < 0.003f ? hp.process(noise.next(), 2000.0f) : 0.0f;
        b[i] = chirp + 0.6f * click;
    }
    addBell(b, 0.01f, 2480.0f, 0.06f, 0.35f, {1.0f, 2.7f});
    normalise(b, 0.8f);
    fadeEdges(b, 0.0f, 0.01f);
    return b;
}

Buffer makeElectricity() {
    // A crackling hum. Whole numbers of cycles of every hum fit the clip and no spark crosses its ends,
    // so it loops without a seam for as long as the magnet lasts.
    const float T = 1.0f;
    Buffer b = makeBuffer(T);
    Noise noise(79);
    HighPass hp;
    float hold = 0.5f;
    int holdLeft = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        if (--holdLeft <= 0) {
            hold = 0.4f + 0.6f * noise.unit();
            holdLeft = 200 + static_cast<int>(noise.unit() * 600);
        }
        float hum = 0.5f * sawCycles(100.0f * t) + 0.3f * sawCycles(150.0f * t) + 0.2f * softSquare(50.0f * t);
        b[i] = 0.35f * hum * hold + 0.15f * hp.process(noise.next(), 4000.0f) * hold;
    }
    // Sparks: short bright bursts at seeded places.
    for (int s = 0; s < 26; ++s) {
        int at = static_cast<int>(noise.unit() * (b.size() - sampleAt(0.02f)));
        int len = sampleAt(0.002f + 0.008f * noise.unit());
        float amp = 0.4f + 0.6f * noise.unit();
        for (int i = 0; i < len; ++i) b[at + i] += amp * noise.next() * (1.0f - static_cast<float>(i) / len);
    }
    normalise(b, 0.55f);
    return b;
}

Buffer makeWallHit(float base, float woodiness, float grit, std::uint32_t seed) {
    // A thud: a low knock dropping into its note, coloured per variant so repeated hits do not sound stamped.
    Buffer b = makeBuffer(0.16f);
    Noise noise(seed);
    LowPass lp;
    Osc osc, osc2;
    Decay drop(0.008f), env(0.045f), woodEnv(0.02f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float f = base * (1.0f + 1.2f * drop.next());
        float body = sinCycles(osc.next(f)) + woodiness * sinCycles(osc2.next(f * 2.31f)) * woodEnv.next();
        float click = t < 0.012f ? lp.process(noise.next(), 2500.0f) * (1.0f - t / 0.012f) : 0.0f;
        b[i] = attack(t, 0.0015f) * env.next() * body + grit * click;
    }
    normalise(b, 0.8f);
    fadeEdges(b, 0.0f, 0.01f);
    return b;
}

Buffer makeStretch() {
    // A rubber band creaking tighter: a buzzy pulse whose rate climbs, through a resonance that opens up.
    // Soft ends let it loop while the player keeps pulling.
    Buffer b = makeBuffer(0.6f);
    Noise noise(83);
    BandPass bp;
    LowPass lp;
    Osc osc;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float u = i * kDt / 0.6f;
        float jitter = 1.0f + 0.64f * lp.process(noise.next(), 30.0f);
        float ramp = 1.0f - osc.next((65.0f + 95.0f * u) * jitter);
        float pulse = ramp * ramp * ramp;  // a sharp tick per cycle
        pulse *= pulse;
        b[i] = bp.process(pulse, 700.0f + 700.0f * u, 4.0f) * (0.6f + 0.4f * u);
    }
    normalise(b, 0.6f);
    fadeEdges(b, 0.02f, 0.02f);
    return b;
}

Buffer makeBombTimer() {
    // Three seconds of ticking beeps that come faster and faster, as long as the bomb's fuse. Every beep
    // starts and ends in silence, so the clip also loops cleanly.
    const float T = 3.0f;
    Buffer b = makeBuffer(T);
    float gap = 0.5f;
    for (float at = 0.02f; at < T - 0.1f; at += gap, gap = std::max(0.11f, gap * 0.84f)) {
        const int first = sampleAt(at);
        const int len = sampleAt(0.055f);
        Osc osc, tickOsc;
        for (int i = 0; i < len && first + i < static_cast<int>(b.size()); ++i) {
            float t = i * kDt;
            float p = osc.next(1320.0f);
            float env = attack(t, 0.003f) * std::min(1.0f, (len - i) * kDt / 0.01f);
            float tick = t < 0.004f ? (1.0f - t / 0.004f) * sinCycles(tickOsc.next(3000.0f)) : 0.0f;
            b[first + i] += env * (0.7f * sinCycles(p) + 0.3f * softSquare(p)) + 0.5f * tick;
        }
    }
    normalise(b, 0.6f);
    return b;
}

Buffer makeLaser() {
    // The classic zap: a buzzy tone diving from high to low with a fast vibrato.
    Buffer b = makeBuffer(0.45f);
    Noise noise(97);
    Osc osc, vibrato;
    Decay dive(0.1f), env(0.16f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float f = (230.0f + 1900.0f * dive.next()) * (1.0f + 0.04f * sinCycles(vibrato.next(38.0f)));
        float p = osc.next(f);
        b[i] = attack(t, 0.002f) * env.next() * (0.7f * softSquare(p) + 0.3f * sawCycles(p) + 0.05f * noise.next());
    }
    normalise(b, 0.7f);
    fadeEdges(b, 0.0f, 0.02f);
    return b;
}

Buffer makeButton() {
    // A soft tap.
    Buffer b = makeBuffer(0.08f);
    Noise noise(101);
    HighPass hp;
    Osc osc;
    Decay drop(0.006f), env(0.018f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float p = osc.next(820.0f + 380.0f * drop.next());
        float click = t < 0.002f ? hp.process(noise.next(), 3000.0f) : 0.0f;
        b[i] = attack(t, 0.001f) * env.next() * sinCycles(p) + 0.3f * click;
    }
    normalise(b, 0.6f);
    fadeEdges(b, 0.0f, 0.005f);
    return b;
}

Buffer makeInvalid() {
    // "Uh-uh": two low buzzes, the second lower.
    Buffer b = makeBuffer(0.34f);
    LowPass lp;
    const float notes[] = {196.0f, 147.0f};
    for (int n = 0; n < 2; ++n) {
        const int first = sampleAt(n * 0.17f);
        const int len = sampleAt(0.13f);
        Osc osc;
        for (int i = 0; i < len; ++i) {
            float t = i * kDt;
            float p = osc.next(notes[n]);
            float env = attack(t, 0.005f) * std::min(1.0f, (len - i) * kDt / 0.015f);
            b[first + i] += env * lp.process(softSquare(p) + 0.4f * sawCycles(p), 1800.0f);
        }
    }
    normalise(b, 0.7f);
    return b;
}

Buffer makeContinue() {
    // A hopeful rising chime: the run goes on.
    Buffer b = makeBuffer(0.7f);
    const float notes[] = {523.25f, 783.99f, 1046.5f, 1318.5f};
    for (int n = 0; n < 4; ++n) addBell(b, n * 0.065f, notes[n], n == 3 ? 0.3f : 0.14f, 0.8f + 0.1f * n, {1.0f, 2.0f, 3.0f});
    normalise(b, 0.8f);
    fadeEdges(b, 0.0f, 0.03f);
    return b;
}

using Recipe = Buffer (*)();

Buffer makeWallHit1() {
    return makeWallHit(150.0f, 0.3f, 0.5f, 103);
}
Buffer makeWallHit2() {
    return makeWallHit(185.0f, 0.6f, 0.35f, 107);
}
Buffer makeWallHit3() {
    return makeWallHit(120.0f, 0.15f, 0.8f, 109);
}

struct Entry {
    std::string_view name;
    Recipe recipe;
};

constexpr Entry kRecipes[] = {
    {sounds::catchSound, makeCatch},
    {sounds::gem, makeGem},
    {sounds::laserBurn, makeLaserBurn},
    {sounds::highScore, makeHighScore},
    {sounds::item, makeItem},
    {sounds::spike, makeSpike},
    {sounds::bounce, makeBounce},
    {sounds::explosion, makeExplosion},
    {sounds::woosh, makeWoosh},
    {sounds::gameOver, makeGameOver},
    {sounds::swipe, makeSwipe},
    {sounds::shieldPop, makeShieldPop},
    {sounds::electricity, makeElectricity},
    {sounds::wallHit1, makeWallHit1},
    {sounds::wallHit2, makeWallHit2},
    {sounds::wallHit3, makeWallHit3},
    {sounds::stretch, makeStretch},
    {sounds::bombTimer, makeBombTimer},
    {sounds::laser, makeLaser},
    {sounds::button, makeButton},
    {sounds::invalid, makeInvalid},
    {sounds::continueSound, makeContinue},
    {sounds::powerDown, makePowerDown},
};

}  // namespace

void synthesizeSounds(SoundBank& bank) {
    // The recipes share nothing, so they run side by side; the bank is filled afterwards, on this thread, in
    // a fixed order. Seeded noise keeps every clip the same whichever thread made it.
    constexpr std::size_t count = std::size(kRecipes);
    std::array<Buffer, count> made;
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) made[i] = kRecipes[i].recipe();
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();

    for (std::size_t i = 0; i < count; ++i) {
        // Whatever a recipe did, the bank only ever holds samples within full scale.
        for (float& s : made[i]) s = std::clamp(s, -1.0f, 1.0f);
        bank.add(SoundClip{std::string(kRecipes[i].name), std::move(made[i])});
    }
}

}  // namespace lv

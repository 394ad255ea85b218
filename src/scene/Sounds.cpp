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

#include "platform/ClipMeasures.h"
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

// The correction that rounds off a unit jump at phase 0 over one sample either side (PolyBLEP): a wave with a
// hard edge built from it has next to nothing above the sample rate's half to fold back as inharmonic noise.
// `step` is the phase the oscillator moves in one sample.
float polyBlep(float phase, float step) {
    if (phase < step) {
        const float x = phase / step;
        return x + x - x * x - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float x = (phase - 1.0f) / step;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

// A band-limited saw, rising from -1 to 1 each cycle.
float sawCycles(float phase, float step) {
    const float p = wrap(phase);
    return 2.0f * p - 1.0f - polyBlep(p, step);
}

// A band-limited square: 1 for the first half of the cycle, -1 for the second.
float squareCycles(float phase, float step) {
    const float p = wrap(phase);
    return (p < 0.5f ? 1.0f : -1.0f) + polyBlep(p, step) - polyBlep(wrap(p + 0.5f), step);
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

// Two low passes in a row: twice as steep, for taking the fizz off noise.
class LowPass2 {
public:
    float process(float x, float cutoffHz) { return b_.process(a_.process(x, cutoffHz), cutoffHz); }

private:
    LowPass a_, b_;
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

// A rise from 0 to 1 over `seconds` along half a cosine: it leaves silence and arrives at full height without a
// corner, so a note that starts with it starts without a click. Every note and noise burst starts with one.
float attack(float t, float seconds) {
    if (t >= seconds) return 1.0f;
    return 0.5f - 0.5f * sinCycles(0.5f * t / seconds + 0.25f);  // sin(x + quarter cycle) is cos(x)
}

// The same rise read backwards: 1 while `left` seconds remain beyond `seconds`, falling to 0 at the end.
float release(float left, float seconds) {
    return attack(std::max(0.0f, left), seconds);
}

// Fades the ends of a clip in and out along the rises above.
void fadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    const int n = static_cast<int>(b.size());
    const int in = std::min(sampleAt(inSeconds), n), out = std::min(sampleAt(outSeconds), n);
    for (int i = 0; i < in; ++i) b[i] *= attack(i * kDt, inSeconds);
    for (int i = 0; i < out; ++i) b[n - 1 - i] *= release(i * kDt, outSeconds);
}

// A bell-like note: a few partials, each dying away faster the higher it is. Each partial is a decaying
// resonator, y[n] = 2 r cos(w) y[n-1] - r^2 y[n-2]: an exact damped sine for two multiplications a sample.
void addBell(Buffer& b, float start, float freq, float decay, float gain, std::initializer_list<float> partials) {
    const int first = sampleAt(start);
    const int n = static_cast<int>(b.size());
    const int attackSamples = sampleAt(0.003f);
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
            b[i] += k < attackSamples ? y * attack(k * kDt, 0.003f) : y;
        }
        ++idx;
    }
}

Buffer makeCatch() {
    // A plucked "bloop": a bright tone that drops into its note, with a tick of noise for the pluck.
    Buffer b = makeBuffer(0.24f);
    Noise noise(11);
    HighPass hp;
    LowPass2 soften;
    Osc osc;
    Decay drop(0.014f), env(0.065f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float p = osc.next(700.0f + 650.0f * drop.next());
        float tone = sinCycles(p) + 0.35f * sinCycles(2.0f * p) + 0.12f * triangleCycles(3.0f * p);
        float pluck = t < 0.006f ? soften.process(hp.process(noise.next(), 3000.0f), 7000.0f) * (1.0f - t / 0.006f) : 0.0f;
        b[i] = attack(t, 0.003f) * (tone * env.next() + 0.7f * pluck);
    }
    return b;
}

Buffer makeGem() {
    // A sparkly two-note chime, the second a fourth above.
    Buffer b = makeBuffer(0.55f);
    addBell(b, 0.0f, 1568.0f, 0.12f, 0.8f, {1.0f, 2.0f, 4.2f});
    addBell(b, 0.075f, 2093.0f, 0.20f, 1.0f, {1.0f, 2.0f, 4.2f});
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
        const float f = 240.0f - 120.0f * t / 0.6f;
        float buzz = lp.process(sawCycles(osc.next(f), f * kDt), 1200.0f);
        b[i] = attack(t, 0.004f) * env.next() * (sizzle + 0.5f * buzz);
    }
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
    fadeEdges(b, 0.0f, 0.05f);
    return b;
}

Buffer makeItem() {
    // Power-up: a bright upward sweep (two octaves) with a shimmer of tremolo and a fifth above.
    Buffer b = makeBuffer(0.38f);
    Osc osc, fifth, trem;
    const float rise = std::exp(std::log(4.0f) * kDt / 0.28f);  // per-sample factor of the sweep
    float f = 480.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float p = osc.next(f);
        float above = fifth.next(1.5f * f);  // on its own phase: 1.5 times the note's phase breaks at every wrap
        if (t < 0.28f) f *= rise;
        float shimmer = 0.75f + 0.25f * sinCycles(trem.next(28.0f));
        float env = attack(t, 0.01f) * (t < 0.25f ? 1.0f : 1.0f - (t - 0.25f) / 0.13f);
        b[i] = env * shimmer * (sinCycles(p) + 0.4f * sinCycles(above) + 0.15f * triangleCycles(2.0f * p));
    }
    fadeEdges(b, 0.0f, 0.01f);
    return b;
}

Buffer makePowerDown() {
    // A power-up running out: the pick-up's sweep turned over, falling an octave and a fifth, softer and dimming.
    Buffer b = makeBuffer(0.42f);
    Osc osc, sub, trem;
    const float fall = std::exp(std::log(1.0f / 3.0f) * kDt / 0.34f);
    float f = 1100.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float p = osc.next(f);
        float below = sub.next(0.5f * f);  // an octave down, on its own phase so its wave runs on unbroken
        if (t < 0.34f) f *= fall;
        float shimmer = 0.8f + 0.2f * sinCycles(trem.next(18.0f));
        float env = attack(t, 0.01f) * (1.0f - t / 0.42f);
        b[i] = env * shimmer * (sinCycles(p) + 0.3f * triangleCycles(below));
    }
    fadeEdges(b, 0.0f, 0.02f);
    return b;
}

Buffer makeSpike() {
    // A metallic stab: inharmonic partials that ring briefly, a noise hit, and a low knock underneath.
    Buffer b = makeBuffer(0.42f);
    addBell(b, 0.0f, 420.0f, 0.16f, 1.0f, {1.0f, 2.59f, 4.19f, 6.17f});
    Noise noise(37);
    HighPass hp;
    LowPass2 soften;
    Osc osc;
    Decay drop(0.02f), knock(0.07f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float hit = t < 0.025f ? soften.process(hp.process(noise.next(), 1500.0f), 6000.0f) * (1.0f - t / 0.025f) : 0.0f;
        float p = osc.next(60.0f + 90.0f * drop.next());
        b[i] += attack(t, 0.003f) * (1.2f * hit + 0.8f * sinCycles(p) * knock.next());
    }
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
            float env = attack(t, 0.006f) * release(len - t, 0.03f) * (last ? tail.next() : 1.0f);
            b[i] += env * (0.7f * triangleCycles(p) + 0.3f * softSquare(p));
        }
    }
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
    return b;
}

Buffer makeShieldPop() {
    // A bubble popping: a fast upward chirp, a click, and a glassy ping.
    Buffer b = makeBuffer(0.22f);
    Noise noise(71);
    HighPass hp;
    LowPass2 soften;
    Osc osc;
    Decay env(0.045f);
    const float rise = std::exp(std::log(5.5f) * kDt / 0.06f);
    float f = 250.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float chirp = sinCycles(osc.next(f)) * attack(t, 0.002f) * env.next();
        if (t < 0.06f) f *= rise;
        float click = t < 0.004f ? soften.process(hp.process(noise.next(), 2000.0f), 7000.0f) * (1.0f - t / 0.004f) : 0.0f;
        b[i] = chirp + 0.8f * attack(t, 0.001f) * click;
    }
    addBell(b, 0.01f, 2480.0f, 0.06f, 0.35f, {1.0f, 2.7f});
    fadeEdges(b, 0.0f, 0.01f);
    return b;
}

// Makes a clip loop seamlessly: the `overlap` seconds made past its end fade into its start, so the end runs on into
// the start as it ran on in the making. Then it is turned to start where it crosses zero most gently, so its first
// and last samples are near silence too.
void joinEnds(Buffer& b, float overlap) {
    const std::size_t extra = static_cast<std::size_t>(sampleAt(overlap));
    const std::size_t n = b.size() - extra;
    for (std::size_t i = 0; i < extra; ++i) {
        const float w = attack(static_cast<float>(i) * kDt, overlap);
        b[i] = w * b[i] + (1.0f - w) * b[n + i];
    }
    b.resize(n);
    std::size_t best = 0;
    float quietest = 1e9f;
    for (std::size_t i = 0; i < n; ++i) {
        const float before = b[(i + n - 1) % n];
        const float here = std::fabs(b[i]) + std::fabs(b[i] - before);
        if (here < quietest) {
            quietest = here;
            best = i;
        }
    }
    std::rotate(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(best), b.end());
}

Buffer makeElectricity() {
    // A crackling hum. Whole numbers of cycles of every hum fit the clip, and the end is joined onto the start,
    // so it loops without a seam for as long as the magnet lasts.
    const float T = 1.0f, overlap = 0.05f;
    Buffer b = makeBuffer(T + overlap);
    Noise noise(79);
    HighPass hp;
    LowPass smoothHold;
    float hold = 0.5f;
    int holdLeft = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        if (--holdLeft <= 0) {
            hold = 0.4f + 0.6f * noise.unit();
            holdLeft = 200 + static_cast<int>(noise.unit() * 600);
        }
        // The hum swells and sinks with the crackle, smoothly: a sudden change of its height would click.
        const float humHold = smoothHold.process(hold, 150.0f);
        float hum = 0.5f * sawCycles(100.0f * t, 100.0f * kDt) + 0.3f * sawCycles(150.0f * t, 150.0f * kDt) +
                    0.2f * softSquare(50.0f * t);
        b[i] = 0.35f * hum * humHold + 0.15f * hp.process(noise.next(), 4000.0f) * hold;
    }
    // Sparks: short bright bursts at seeded places.
    for (int s = 0; s < 26; ++s) {
        int at = static_cast<int>(noise.unit() * (b.size() - sampleAt(0.02f)));
        int len = sampleAt(0.002f + 0.008f * noise.unit());
        float amp = 0.4f + 0.6f * noise.unit();
        for (int i = 0; i < len; ++i)
            b[at + i] += amp * noise.next() * attack(i * kDt, 0.0005f) * (1.0f - static_cast<float>(i) / len);
    }
    joinEnds(b, overlap);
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
        b[i] = attack(t, 0.003f) * (env.next() * body + grit * click);
    }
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
        const float f = (65.0f + 95.0f * u) * jitter;
        const float phase = osc.next(f);
        float ramp = 1.0f - phase;
        float pulse = ramp * ramp * ramp;  // a sharp tick per cycle, its jump rounded off
        pulse = pulse * pulse + 0.5f * polyBlep(phase, f * kDt);
        b[i] = bp.process(pulse, 700.0f + 700.0f * u, 4.0f) * (0.6f + 0.4f * u);
    }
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
            float env = attack(t, 0.003f) * release((len - i) * kDt, 0.01f);
            float tick = t < 0.004f ? (1.0f - t / 0.004f) * sinCycles(tickOsc.next(3000.0f)) : 0.0f;
            b[first + i] += env * (0.7f * sinCycles(p) + 0.3f * softSquare(p)) + 0.5f * tick;
        }
    }
    return b;
}

Buffer makeLaser() {
    // The classic zap: a buzzy tone diving from high to low with a fast vibrato.
    Buffer b = makeBuffer(0.45f);
    Noise noise(97);
    LowPass2 soften;
    Osc osc, vibrato;
    Decay dive(0.1f), env(0.16f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float f = (230.0f + 1900.0f * dive.next()) * (1.0f + 0.04f * sinCycles(vibrato.next(38.0f)));
        float p = osc.next(f);
        float hiss = soften.process(noise.next(), 6000.0f);
        b[i] = attack(t, 0.003f) * env.next() * (0.7f * softSquare(p) + 0.3f * sawCycles(p, f * kDt) + 0.08f * hiss);
    }
    fadeEdges(b, 0.0f, 0.02f);
    return b;
}

Buffer makeButton() {
    // A soft tap.
    Buffer b = makeBuffer(0.08f);
    Noise noise(101);
    HighPass hp;
    LowPass2 soften;
    Osc osc;
    Decay drop(0.006f), env(0.018f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i * kDt;
        float p = osc.next(820.0f + 380.0f * drop.next());
        float click = t < 0.003f ? soften.process(hp.process(noise.next(), 3000.0f), 7000.0f) * (1.0f - t / 0.003f) : 0.0f;
        b[i] = attack(t, 0.002f) * (env.next() * sinCycles(p) + 0.4f * click);
    }
    fadeEdges(b, 0.0f, 0.005f);
    return b;
}

Buffer makeInvalid() {
    // "Uh-uh": two low buzzes, the second lower; band-limited, then softened, so it buzzes without fizz.
    Buffer b = makeBuffer(0.34f);
    LowPass2 lp;
    const float notes[] = {196.0f, 147.0f};
    for (int n = 0; n < 2; ++n) {
        const int first = sampleAt(n * 0.17f);
        const int len = sampleAt(0.13f);
        Osc osc;
        for (int i = 0; i < len; ++i) {
            float t = i * kDt;
            float p = osc.next(notes[n]);
            const float step = notes[n] * kDt;
            float env = attack(t, 0.005f) * release((len - i) * kDt, 0.015f);
            b[first + i] += env * lp.process(0.6f * squareCycles(p, step) + 0.4f * sawCycles(p, step), 2200.0f);
        }
    }
    return b;
}

Buffer makeContinue() {
    // A hopeful rising chime: the run goes on.
    Buffer b = makeBuffer(0.7f);
    const float notes[] = {523.25f, 783.99f, 1046.5f, 1318.5f};
    for (int n = 0; n < 4; ++n) addBell(b, n * 0.065f, notes[n], n == 3 ? 0.3f : 0.14f, 0.8f + 0.1f * n, {1.0f, 2.0f, 3.0f});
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

// The loudness plan, in decibels of the audible level (ClipMeasures::audibleRms) at volume 1. One-shot effects
// sit together, so none jumps out of the mix; the small, frequent sounds and the refusal buzz a little under them
// (a refused button should not be the loudest thing in the game); loops, which go on for seconds under
// everything else, lowest.
constexpr float kEffect = -14.0f;
constexpr float kSoft = -17.0f;
constexpr float kLoop = -20.0f;
// No clip peaks higher than this, whatever its plan says: full scale is left to the mix.
constexpr float kCeiling = 0.89f;
// Every clip fades in and out over at least this long.
constexpr float kEdgeIn = 0.003f, kEdgeOut = 0.005f;

enum class Ends {
    silence,  // starts and ends in silence
    joined,   // a loop whose end runs on into its start (joinEnds): fading would put a dip at every wrap
};

struct Entry {
    std::string_view name;
    Recipe recipe;
    float loudnessDb;
    Ends ends = Ends::silence;
};

constexpr Entry kRecipes[] = {
    {sounds::catchSound, makeCatch, kEffect},
    {sounds::gem, makeGem, kEffect},
    {sounds::laserBurn, makeLaserBurn, kEffect},
    {sounds::highScore, makeHighScore, kEffect},
    {sounds::item, makeItem, kEffect},
    {sounds::spike, makeSpike, kEffect},
    {sounds::bounce, makeBounce, kEffect},
    {sounds::explosion, makeExplosion, kEffect},
    {sounds::woosh, makeWoosh, kEffect},
    {sounds::gameOver, makeGameOver, kEffect},
    {sounds::swipe, makeSwipe, kSoft},
    {sounds::shieldPop, makeShieldPop, kEffect},
    {sounds::electricity, makeElectricity, kLoop, Ends::joined},
    {sounds::wallHit1, makeWallHit1, kEffect},
    {sounds::wallHit2, makeWallHit2, kEffect},
    {sounds::wallHit3, makeWallHit3, kEffect},
    {sounds::stretch, makeStretch, kLoop},
    {sounds::bombTimer, makeBombTimer, kLoop},
    {sounds::laser, makeLaser, kEffect},
    {sounds::button, makeButton, kSoft},
    {sounds::invalid, makeInvalid, kSoft},
    {sounds::continueSound, makeContinue, kEffect},
    {sounds::powerDown, makePowerDown, kEffect},
};

// What every recipe goes through last: the fades at its ends, then the gain its place in the loudness plan asks for.
SoundClip finish(const Entry& entry, Buffer samples) {
    if (entry.ends == Ends::silence) fadeEdges(samples, kEdgeIn, kEdgeOut);
    SoundClip clip{std::string(entry.name), std::move(samples)};
    const ClipMeasures m = ClipMeasures::of(clip);
    if (m.audibleRms <= 0.0f) return clip;
    float gain = std::pow(10.0f, entry.loudnessDb / 20.0f) / m.audibleRms;
    gain = std::min(gain, kCeiling / m.peak);
    for (float& s : clip.samples) s *= gain;
    return clip;
}

}  // namespace

void synthesizeSounds(SoundBank& bank) {
    // The recipes share nothing, so the bank's threads make them side by side while the game starts; a sound
    // played before its turn is made when it is asked for. Seeded noise keeps every clip the same whichever
    // thread made it. With one core they are all made now. A web page has no threads, and its browser holds its
    // sound until the first touch: it makes one a frame from then on instead (GameSession::endFrame), so that its
    // start is no longer for them.
    for (const Entry& entry : kRecipes)
        bank.addRecipe(std::string(entry.name), [&entry] { return finish(entry, entry.recipe()); });
#ifndef __EMSCRIPTEN__
    const unsigned cores = std::thread::hardware_concurrency();
    bank.startMaking(cores <= 1 ? 0u : std::min(cores - 1, 7u));
#endif
}

}  // namespace lv

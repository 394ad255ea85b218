// The synthesized sound set, every clip in the bank: silent ends and no clicks, no fizz folded back from above
// the top of hearing, loops that wrap without a seam, and levels that follow the loudness plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "platform/ClipMeasures.h"
#include "platform/Math.h"
#include "scene/Sounds.h"

namespace lv {
namespace {

bool listed(std::string_view name, const auto& list) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// An in-place radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * 3.14159265358979323846 / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto a = x[i + k], b = x[i + k + len / 2] * wk;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
}

// The share of a clip's energy above `hz`, from Hann-windowed 1024-sample frames overlapping by half.
double shareAbove(const std::vector<float>& s, double hz) {
    constexpr std::size_t N = 1024;
    const auto cut = static_cast<std::size_t>(hz * N / kSampleRate);
    double high = 0.0, all = 0.0;
    std::vector<std::complex<double>> frame(N);
    for (std::size_t at = 0; at + N <= s.size() + N / 2; at += N / 2) {
        for (std::size_t i = 0; i < N; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * static_cast<double>(i) / N);
            frame[i] = at + i < s.size() ? w * s[at + i] : 0.0;
        }
        fft(frame);
        for (std::size_t k = 1; k <= N / 2; ++k) {
            const double e = std::norm(frame[k]);
            all += e;
            if (k > cut) high += e;
        }
    }
    return all > 0.0 ? high / all : 0.0;
}

TEST(ShareAbove, FindsWhereTheEnergyIs) {
    // The checker itself: a pure tone under the line has nothing above it, white noise has its share of the band.
    std::vector<float> tone(20000), noise(20000);
    unsigned state = 1;
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = 0.5f * std::sin(2.0f * kPi * 3000.0f * i / kSampleRate);
        state = state * 1664525u + 1013904223u;
        noise[i] = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    EXPECT_LT(shareAbove(tone, 16000.0), 1e-6);
    EXPECT_NEAR(shareAbove(noise, 16000.0), (22050.0 - 16000.0) / 22050.0, 0.02);
}

struct SoundsTest : ::testing::Test {
    static const SoundBank& bank() {
        static const auto b = [] {
            auto s = std::make_unique<SoundBank>();
            synthesizeSounds(*s);
            return s;
        }();
        return *b;
    }
    // Every clip in the bank, named or not: a clip added later is checked as well.
    static std::vector<const SoundClip*> clips() {
        std::vector<const SoundClip*> out;
        for (const std::string& name : bank().names()) out.push_back(bank().find(name));
        return out;
    }
    static float audibleDb(std::string_view name) { return decibels(ClipMeasures::of(*bank().find(name)).audibleRms); }
};

TEST_F(SoundsTest, EveryNamedSoundIsAnAudibleClip) {
    EXPECT_EQ(bank().size(), std::size(sounds::all));
    for (std::string_view name : sounds::all) {
        SCOPED_TRACE(std::string(name));
        const SoundClip* c = bank().find(name);
        ASSERT_NE(c, nullptr);
        ASSERT_GT(c->duration(), 0.04f);
        EXPECT_LT(c->duration(), 3.5f);
        EXPECT_GT(ClipMeasures::of(*c).audibleRms, 0.05f);  // not a click in silence
    }
    for (std::string_view name : sounds::loopable) EXPECT_NE(bank().find(name), nullptr) << name;
    for (std::string_view name : sounds::noisy) EXPECT_NE(bank().find(name), nullptr) << name;
}

TEST_F(SoundsTest, ClipsStartAndEndInSilenceWithoutAClick) {
    for (const SoundClip* c : clips()) {
        SCOPED_TRACE(c->name);
        const ClipMeasures m = ClipMeasures::of(*c);
        EXPECT_LT(std::fabs(c->samples.front()), 0.01f);
        EXPECT_LT(std::fabs(c->samples.back()), 0.01f);
        // In the first and last millisecond no step is a jump; a loop's may be as large as its usual ones.
        const float bound = std::max(0.03f, listed(c->name, sounds::loopable) ? m.typicalStep : 0.0f);
        EXPECT_LE(m.startStep, bound);
        EXPECT_LE(m.endStep, bound);
        EXPECT_LT(m.peak, 0.9f);  // full scale is left for the mix
    }
}

TEST_F(SoundsTest, NoNoteInsideAClipStartsWithAJump) {
    // A note that starts at full height shows as one step far larger than any the clip takes in the 20 ms after
    // it. The edge of a band-limited square or saw comes round again within a cycle, so it does not count.
    constexpr std::size_t kAfter = kSampleRate / 50;
    for (const SoundClip* c : clips()) {
        if (listed(c->name, sounds::noisy)) continue;  // noise takes large steps all the time
        SCOPED_TRACE(c->name);
        const std::vector<float>& s = c->samples;
        std::vector<float> steps(s.size(), 0.0f);
        for (std::size_t i = 1; i < s.size(); ++i) steps[i] = std::fabs(s[i] - s[i - 1]);
        for (std::size_t i = 1; i + kAfter < s.size(); ++i) {
            const float after = *std::max_element(steps.begin() + static_cast<std::ptrdiff_t>(i + 3),
                                                  steps.begin() + static_cast<std::ptrdiff_t>(i + kAfter));
            ASSERT_LE(steps[i], 2.0f * after + 0.02f) << "at " << static_cast<double>(i) / kSampleRate << " s";
        }
    }
}

TEST_F(SoundsTest, TonalClipsKeepNextToNothingAbove16kHz) {
    for (const SoundClip* c : clips()) {
        if (listed(c->name, sounds::noisy)) continue;
        EXPECT_LT(shareAbove(c->samples, 16000.0), 1e-3) << c->name;  // -30 dB
    }
}

TEST_F(SoundsTest, LoopsWrapWithoutASeam) {
    for (std::string_view name : sounds::loopable) {
        SCOPED_TRACE(std::string(name));
        const ClipMeasures m = ClipMeasures::of(*bank().find(name));
        EXPECT_LE(m.seamStep, m.typicalStep);
    }
    // The bomb's ticking lasts as long as its three-second fuse.
    EXPECT_NEAR(bank().find(sounds::bombTimer)->duration(), 3.0f, 0.01f);
}

TEST_F(SoundsTest, LevelsFollowTheLoudnessPlan) {
    std::vector<float> effects;
    for (const SoundClip* c : clips())
        if (!listed(c->name, sounds::loopable)) effects.push_back(audibleDb(c->name));
    std::sort(effects.begin(), effects.end());
    const float quietest = effects.front(), loudest = effects.back(), median = effects[effects.size() / 2];
    // One-shot effects lie within 6 dB of each other: none jumps out of the mix or gets lost in it.
    EXPECT_LE(loudest - quietest, 6.0f) << "from " << quietest << " to " << loudest << " dB";
    // The refusal buzz is one of the quieter ones.
    EXPECT_LE(audibleDb(sounds::invalid), median - 2.0f);
    // Loops, heard for seconds under everything else, are quieter than any effect.
    for (std::string_view name : sounds::loopable) EXPECT_LT(audibleDb(name), quietest) << name;
}

TEST_F(SoundsTest, SynthesisIsTheSameEveryTime) {
    SoundBank again;
    synthesizeSounds(again);
    for (const SoundClip* c : clips()) EXPECT_EQ(again.find(c->name)->samples, c->samples) << c->name;
}

TEST_F(SoundsTest, TheSoundsDifferFromEachOther) {
    // Each name has its own recipe: no two clips are the same (a recipe wired to two names).
    const auto all = clips();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i]->samples, all[j]->samples) << all[i]->name << " and " << all[j]->name;
}

}  // namespace
}  // namespace lv

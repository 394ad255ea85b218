// The clip measures, on clips whose numbers are known: a sine, a clip that starts with a jump, a gapped clip.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ClipMeasures.h"
#include "platform/Math.h"

namespace lv {
namespace {

SoundClip clipOf(std::vector<float> samples) {
    return SoundClip{"test", std::move(samples)};
}

std::vector<float> sine(float seconds, float hz, float amp, float phaseCycles = 0.0f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amp * std::sin(2.0f * kPi * (hz * static_cast<float>(i) / kSampleRate + phaseCycles));
    return s;
}

TEST(ClipMeasures, ASineMeasuresAsItsAmplitudeSays) {
    // 441 Hz fits exactly 441 cycles in a second, so the clip ends where it started.
    const ClipMeasures m = ClipMeasures::of(clipOf(sine(1.0f, 441.0f, 0.5f)));
    EXPECT_NEAR(m.duration, 1.0f, 1e-6f);
    EXPECT_NEAR(m.peak, 0.5f, 1e-3f);
    EXPECT_NEAR(m.rms, 0.5f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(m.audibleRms, m.rms, 1e-3f);
    const float slope = 0.5f * 2.0f * kPi * 441.0f / kSampleRate;  // the steepest step of the wave
    EXPECT_NEAR(m.startStep, slope, 1e-3f);                        // it starts at zero on its steepest part
    EXPECT_NEAR(m.typicalStep, slope / std::sqrt(2.0f), 1e-3f);
    EXPECT_LT(m.seamStep, slope * 1.01f);
    EXPECT_NEAR(decibels(0.5f), -6.02f, 0.01f);
    EXPECT_EQ(decibels(0.0f), -200.0f);
}

TEST(ClipMeasures, AJumpAtEitherEndIsItsStep) {
    // 44 whole cycles, starting at the peak: the step from the silence before it is the whole amplitude, and so at the end.
    const ClipMeasures m = ClipMeasures::of(clipOf(sine(0.1f, 440.0f, 0.5f, 0.25f)));
    EXPECT_NEAR(m.startStep, 0.5f, 1e-3f);
    EXPECT_NEAR(m.endStep, 0.5f, 0.01f);
    EXPECT_LT(m.seamStep, 0.01f);  // and the seam is smooth: the wave goes on from end to start

    std::vector<float> s = sine(0.1f, 440.0f, 0.3f);
    s[s.size() / 2] = 0.9f;  // a jump in the middle is no start or end
    const ClipMeasures mid = ClipMeasures::of(clipOf(s));
    EXPECT_LT(mid.startStep, 0.05f);
    EXPECT_LT(mid.endStep, 0.05f);
    EXPECT_NEAR(mid.peak, 0.9f, 1e-6f);
}

TEST(ClipMeasures, TheAudibleLevelLeavesOutSilenceAndTails) {
    // Two notes with a long silence between and a faint tail: the whole-clip RMS falls, what one hears does not.
    std::vector<float> s = sine(0.2f, 441.0f, 0.5f);
    s.resize(s.size() + kSampleRate, 0.0f);
    for (float v : sine(0.2f, 441.0f, 0.5f)) s.push_back(v);
    for (float v : sine(0.5f, 441.0f, 0.01f)) s.push_back(v);  // -34 dB under the notes
    const ClipMeasures m = ClipMeasures::of(clipOf(s));
    EXPECT_NEAR(m.audibleRms, 0.5f / std::sqrt(2.0f), 0.005f);
    EXPECT_LT(m.rms, 0.5f * m.audibleRms);
}

TEST(ClipMeasures, AnEmptyClipMeasuresNothing) {
    const ClipMeasures m = ClipMeasures::of(clipOf({}));
    EXPECT_EQ(m.peak, 0.0f);
    EXPECT_EQ(m.audibleRms, 0.0f);
}

}  // namespace
}  // namespace lv

// Measuring a clip: one pass over the samples for level and steps, one over 10 ms blocks for the audible level.
#include "platform/ClipMeasures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lv {

namespace {

// Measures a clip's level and its jumps between neighbouring samples. One pass gathers peak,
// energy and steps, with the edges taken as 44 samples each; audibleLevel then works on blocks of
// 441 so that quiet stretches do not pull the level down. decibels converts a single level
// separately.
constexpr std::size_t kEdgeSamples = kSampleRate / 1000;  // one millisecond
constexpr std::size_t kBlockSamples = kSampleRate / 100;  // ten milliseconds
constexpr double kGate = 0.01;                            // -20 dB, in power

float audibleLevel(const std::vector<float>& s) {
    std::vector<double> blocks;  // mean power of each block
    for (std::size_t at = 0; at < s.size(); at += kBlockSamples) {
        const std::size_t end = std::min(s.size(), at + kBlockSamples);
        double sum = 0.0;
        for (std::size_t i = at; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
        // The last block may be short, so it is divided by its own length.
        blocks.push_back(sum / static_cast<double>(end - at));
    }
    if (blocks.empty()) return 0.0f;
    const double loudest = *std::max_element(blocks.begin(), blocks.end());
    double sum = 0.0;
    int counted = 0;
    for (double p : blocks)
        if (p >= loudest * kGate) {
            sum += p;
            ++counted;
        }
    return counted ? static_cast<float>(std::sqrt(sum / counted)) : 0.0f;
}

}  // namespace

ClipMeasures ClipMeasures::of(const SoundClip& clip) {
    const std::vector<float>& s = clip.samples;
    ClipMeasures m;
    m.duration = clip.duration();
    if (s.empty()) return m;
    const std::size_t n = s.size();
    double energy = 0.0, stepEnergy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        m.peak = std::max(m.peak, std::fabs(s[i]));
        energy += static_cast<double>(s[i]) * s[i];
        // The first sample is measured against silence; that step counts for the start but not for
        // the typical step, hence the n - 1 below.
        const float before = i == 0 ? 0.0f : s[i - 1];
        const float step = std::fabs(s[i] - before);
        if (i > 0) stepEnergy += static_cast<double>(step) * step;
        if (i < kEdgeSamples) m.startStep = std::max(m.startStep, step);
        if (i + kEdgeSamples >= n && i > 0) m.endStep = std::max(m.endStep, step);
    }
    m.endStep = std::max(m.endStep, std::fabs(s.back()));  // into the silence after it
    m.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(n)));
    m.typicalStep = n > 1 ? static_cast<float>(std::sqrt(stepEnergy / static_cast<double>(n - 1))) : 0.0f;
    m.seamStep = std::fabs(s.front() - s.back());
    m.audibleRms = audibleLevel(s);
    return m;
}

float decibels(float level) {
    // The floor meets the curve, as 1e-10 is exactly -200 dB, and keeps zero away from the
    // logarithm.
    return level > 1e-10f ? 20.0f * std::log10(level) : -200.0f;
}

}  // namespace lv

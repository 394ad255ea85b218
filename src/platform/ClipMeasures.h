// Numbers that say how a clip sounds without playing it: length, level, and the sample steps where clicks hide
// (its start, its end and, for a loop, the seam where the end runs into the start).
#pragma once
#include "platform/Audio.h"

namespace lv {

struct ClipMeasures {
    float duration = 0.0f;  // seconds
    float peak = 0.0f;      // the largest |sample|
    float rms = 0.0f;       // over the whole clip, silence included: what a loop plays at
    // The level of the part one hears: the RMS of the 10 ms blocks within 20 dB of the loudest block, so a
    // long quiet tail or a pause between two notes does not make a sound seem quieter than it is.
    float audibleRms = 0.0f;
    // The largest step between neighbouring samples in the first and the last millisecond, counting the silence
    // before the first sample and after the last: a start or end that jumps is a click.
    float startStep = 0.0f;
    float endStep = 0.0f;
    float seamStep = 0.0f;     // |first - last|: the step a loop takes as it wraps around
    float typicalStep = 0.0f;  // the RMS of every step inside the clip

    static ClipMeasures of(const SoundClip& clip);
};

// Decibels of a level relative to full scale (-200 for silence).
float decibels(float level);

}  // namespace lv

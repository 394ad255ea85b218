// The mixer: pitch, pause, loops, headless time, the device side and the limiter on the mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/Math.h"
#include "platform/Mixer.h"

namespace lv {
namespace {

SoundClip sine(const std::string& name, float seconds, float hz, float amp = 0.5f) {
    SoundClip c;
    c.name = name;
    c.samples.resize(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = amp * std::sin(2.0f * kPi * hz * i / kSampleRate);
    return c;
}

int zeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
    return n;
}

std::vector<float> mixFrames(Mixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    m.mix(out.data(), frames);
    return out;
}

struct MixerTest : ::testing::Test {
    SoundBank bank;
    MixerTest() {
        bank.add(sine("half", 0.5f, 220.0f));
        bank.add(sine("tone", 1.0f, 200.0f));
    }
};

TEST_F(MixerTest, HeadlessVoicesEndWhenTheirPitchedLengthHasPassed) {
    // A 0.5 s clip lasts 0.5 / pitch seconds, with or without a sound card.
    for (float pitch : {0.5f, 1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(pitch);
        Mixer m(bank);
        const float length = 0.5f / pitch;
        VoiceId v = m.play("half", 1.0f, pitch, false);
        m.advance(length - 0.01f);
        EXPECT_TRUE(m.isPlaying(v));
        m.advance(0.02f);
        EXPECT_FALSE(m.isPlaying(v));
    }
}

TEST_F(MixerTest, DeviceSideEndsAtTheSameTime) {
    Mixer m(bank);
    VoiceId v = m.play("half", 1.0f, 2.0f, false);
    mixFrames(m, static_cast<int>(0.24f * kSampleRate));
    EXPECT_TRUE(m.isPlaying(v));
    mixFrames(m, static_cast<int>(0.02f * kSampleRate));
    EXPECT_FALSE(m.isPlaying(v));
}

TEST_F(MixerTest, DoublePitchDoublesTheFrequency) {
    Mixer one(bank), two(bank);
    one.play("tone", 1.0f, 1.0f, false);
    two.play("tone", 1.0f, 2.0f, false);
    const int frames = kSampleRate / 4;
    const int low = zeroCrossings(mixFrames(one, frames));
    const int high = zeroCrossings(mixFrames(two, frames));
    EXPECT_NEAR(low, 100, 2);  // 200 Hz for a quarter second: 50 cycles, two crossings each
    EXPECT_NEAR(high, 2 * low, 3);
}

// A pause fades the mix out over a few milliseconds (the voices play on through the fade), then holds them where
// they are; the resume fades back in and goes on from there.
TEST_F(MixerTest, PauseFadesOutHoldsAndResumesWhereItStopped) {
    Mixer paused(bank), straight(bank);
    VoiceId v = paused.play("tone", 1.0f, 1.3f, false);
    straight.play("tone", 1.0f, 1.3f, false);
    const std::vector<float> expected = mixFrames(straight, 9000);
    const int fade = Mixer::kFadeSamples;
    ASSERT_GE(fade, 44);   // at least a millisecond
    ASSERT_LE(fade, 441);  // at most ten

    const std::vector<float> before = mixFrames(paused, 3000);
    for (int i = 0; i < 3000; ++i) ASSERT_FLOAT_EQ(before[i], expected[i]) << "sample " << i;
    paused.setPaused(true);
    EXPECT_TRUE(paused.paused());
    const std::vector<float> out = mixFrames(paused, 2000);
    for (int i = 0; i < 2000; ++i) {
        if (i < fade)
            ASSERT_LE(std::abs(out[i]), std::abs(expected[3000 + i]) + 1e-6f) << "fading, sample " << i;
        else
            ASSERT_EQ(out[i], 0.0f) << "sample " << i;
    }
    paused.advance(5.0f);  // no device: paused time does not count either
    EXPECT_TRUE(paused.isPlaying(v));
    paused.setPaused(false);
    const std::vector<float> after = mixFrames(paused, 3000);
    for (int i = 0; i < 3000; ++i) {
        const float straightOn = expected[3000 + fade + i];
        if (i < fade)
            ASSERT_LE(std::abs(after[i]), std::abs(straightOn) + 1e-6f) << "fading in, sample " << i;
        else
            ASSERT_FLOAT_EQ(after[i], straightOn) << "sample " << i;
    }
}

// A stop does not cut a voice at full swing (the stretch sound is stopped at every launch): it fades out over a few
// milliseconds, with no step larger than the wave's own, while for the game the voice has stopped at once.
TEST_F(MixerTest, AStopFadesTheVoiceOutWithoutAClick) {
    SoundBank low;
    low.add(sine("hum", 1.0f, 50.0f));
    for (const bool all : {false, true}) {
        Mixer m(low);
        VoiceId v = m.play("hum", 1.0f, 1.0f, true);
        std::vector<float> heard = mixFrames(m, 220);  // a quarter of the wave: at its peak
        ASSERT_GT(std::abs(heard.back()), 0.35f);
        if (all)
            m.stopAll();
        else
            m.stop(v);
        EXPECT_FALSE(m.isPlaying(v));
        EXPECT_EQ(m.playingVoices(), 0);
        for (float s : mixFrames(m, Mixer::kFadeSamples + 200)) heard.push_back(s);
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < heard.size(); ++i) largestStep = std::max(largestStep, std::abs(heard[i] - heard[i - 1]));
        EXPECT_LT(largestStep, 0.01f) << (all ? "stop all" : "stop");
        for (std::size_t i = heard.size() - 200; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0.0f) << i;
    }
}

TEST_F(MixerTest, LoopsPlayUntilStoppedAndStopAllEndsEverything) {
    Mixer m(bank);
    VoiceId loop = m.play("half", 1.0f, 1.0f, true);
    VoiceId once = m.play("tone", 1.0f, 1.0f, false);
    m.advance(3.2f);
    EXPECT_TRUE(m.isPlaying(loop));
    EXPECT_FALSE(m.isPlaying(once));
    // Still sounding after many wraps, on the device side too.
    const auto out = mixFrames(m, 4410);
    EXPECT_GT(zeroCrossings(out), 30);
    m.stop(loop);
    EXPECT_FALSE(m.isPlaying(loop));

    VoiceId a = m.play("half", 1.0f, 1.0f, true), b = m.play("tone", 1.0f, 1.0f, false);
    m.stopAll();
    EXPECT_FALSE(m.isPlaying(a));
    EXPECT_FALSE(m.isPlaying(b));
    mixFrames(m, Mixer::kFadeSamples);  // the stop's fade
    for (float s : mixFrames(m, 100)) ASSERT_EQ(s, 0.0f);
}

TEST_F(MixerTest, UnknownClipsPlayNothingButAreLogged) {
    Mixer m(bank);
    VoiceId v = m.play("no such sound", 1.0f, 1.5f, true);
    EXPECT_NE(v, 0u);
    EXPECT_FALSE(m.isPlaying(v));
    m.setPitch(v, 2.0f);  // harmless on a voice that does not exist
    m.stop(v);
    for (float s : mixFrames(m, 256)) ASSERT_EQ(s, 0.0f);
    ASSERT_EQ(m.playLog().size(), 1u);
    EXPECT_EQ(m.playLog()[0].clip, "no such sound");
    EXPECT_FLOAT_EQ(m.playLog()[0].pitch, 1.5f);
}

// A long session plays sounds for hours: the log keeps the latest ones, in order, and stays bounded.
TEST_F(MixerTest, ThePlayLogKeepsTheLatestPlaysAndStaysBounded) {
    Mixer m(bank);
    const std::size_t kept = AudioSystem::kPlayLogKept;
    const std::size_t plays = 5 * kept + 7;
    for (std::size_t i = 0; i < plays; ++i) m.stop(m.play("half", 1.0f, static_cast<float>(i), false));
    const auto& log = m.playLog();
    ASSERT_GE(log.size(), kept);
    EXPECT_LE(log.size(), 2 * kept);
    for (std::size_t back = 1; back <= kept; ++back)
        ASSERT_FLOAT_EQ(log[log.size() - back].pitch, static_cast<float>(plays - back)) << back;
}

TEST_F(MixerTest, PitchAndVolumeChangeAPlayingVoice) {
    Mixer m(bank);
    VoiceId v = m.play("half", 1.0f, 1.0f, false);
    m.advance(0.1f);
    m.setPitch(v, 4.0f);  // 0.4 s of clip left: 0.1 s at four times the speed
    m.advance(0.09f);
    EXPECT_TRUE(m.isPlaying(v));
    m.advance(0.02f);
    EXPECT_FALSE(m.isPlaying(v));

    VoiceId quiet = m.play("tone", 1.0f, 1.0f, false);
    m.setVolume(quiet, 0.0f);
    for (float s : mixFrames(m, 500)) ASSERT_EQ(s, 0.0f);
}

TEST_F(MixerTest, TheEffectsAndTheLoopsHaveAVolumeEachThatReachesSoundsAlreadyPlaying) {
    // One voice at a time, its loudest sample over 2,000 samples, at each pair of the player's two volumes.
    auto loudest = [this](bool loop, float effects, float loops) {
        Mixer m(bank);
        m.play("tone", 0.5f, 1.0f, loop);
        mixFrames(m, 100);  // the voice plays before the volumes change
        m.setGroupVolumes(effects, loops);
        float peak = 0.0f;
        for (float s : mixFrames(m, 2000)) peak = std::max(peak, std::abs(s));
        return peak;
    };
    const float full = loudest(false, 1.0f, 1.0f);
    ASSERT_GT(full, 0.1f);
    EXPECT_EQ(loudest(true, 1.0f, 1.0f), full);
    EXPECT_NEAR(loudest(false, 0.5f, 1.0f), full * 0.5f, full * 0.02f) << "an effect at half volume";
    EXPECT_EQ(loudest(false, 1.0f, 0.0f), full) << "the loops' volume leaves the effects alone";
    EXPECT_EQ(loudest(true, 0.0f, 1.0f), full) << "the effects' volume leaves the loops alone";
    EXPECT_NEAR(loudest(true, 1.0f, 0.25f), full * 0.25f, full * 0.02f) << "a loop at a quarter";
    EXPECT_EQ(loudest(true, 1.0f, 0.0f), 0.0f);
}

TEST_F(MixerTest, ManyLoudVoicesAreTurnedDownNotClipped) {
    bank.add(sine("loud", 0.2f, 330.0f, 1.0f));
    Mixer m(bank, 16);
    for (int i = 0; i < 16; ++i) m.play("loud", 4.0f, 1.0f + 0.01f * i, false);
    const auto out = mixFrames(m, 4000);
    float settledPeak = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_LE(out[i], 1.0f);
        ASSERT_GE(out[i], -1.0f);
        // Once the limiter has caught the pile-up (a few milliseconds), the waves keep their shape: the peaks sit
        // at the limiter's level instead of being squashed flat against full scale.
        if (i > 400) settledPeak = std::max(settledPeak, std::fabs(out[i]));
    }
    EXPECT_LT(settledPeak, Limiter::kThreshold + 0.02f);
    EXPECT_GT(settledPeak, 0.3f);  // turned down, not silenced
}

TEST_F(MixerTest, AQuietSoundPassesTheLimiterUnchangedAndTheLimiterLetsGoAfterALoudMoment) {
    bank.add(sine("burst", 0.05f, 330.0f, 1.0f));
    Mixer alone(bank), afterBurst(bank);
    alone.setMasterVolume(1.0f);
    afterBurst.setMasterVolume(1.0f);
    alone.play("tone", 0.9f, 1.0f, false);
    const auto heard = mixFrames(alone, 8000);
    const auto& clip = bank.find("tone")->samples;
    for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_NEAR(heard[i], 0.9f * clip[i], 1e-6f) << "sample " << i;

    for (int i = 0; i < 8; ++i) afterBurst.play("burst", 2.0f, 1.0f, false);
    mixFrames(afterBurst, static_cast<int>(0.06f * kSampleRate));  // the burst is over
    afterBurst.play("tone", 0.9f, 1.0f, false);
    // A second on, the quiet tone is back at its own level: the gain does not stay down after the burst.
    const auto later = mixFrames(afterBurst, kSampleRate);
    for (std::size_t i = later.size() - 2000; i < later.size(); ++i) ASSERT_NEAR(later[i], 0.9f * clip[i], 1e-3f) << i;
}

TEST_F(MixerTest, TheOldestOneShotGivesWayWhenVoicesRunOut) {
    Mixer m(bank, 2);
    VoiceId loop = m.play("tone", 1.0f, 1.0f, true);
    VoiceId first = m.play("half", 1.0f, 1.0f, false);
    VoiceId second = m.play("half", 1.0f, 1.0f, false);
    EXPECT_TRUE(m.isPlaying(loop));
    EXPECT_FALSE(m.isPlaying(first));
    EXPECT_TRUE(m.isPlaying(second));
}

TEST_F(MixerTest, DeviceThreadMixesWhileTheGamePlaysAndStops) {
    Mixer m(bank, 8);
    std::atomic<bool> done{false};
    std::atomic<long> mixed{0};
    std::thread device([&] {
        std::vector<float> buf(256);
        while (!done) {
            m.mix(buf.data(), 256);
            for (float s : buf)
                if (!(s >= -1.0f && s <= 1.0f)) std::abort();
            ++mixed;
        }
    });
    for (int i = 0; i < 3000; ++i) {
        VoiceId v = m.play(i % 2 ? "half" : "tone", 1.0f, 0.5f + (i % 7) * 0.25f, i % 5 == 0);
        if (i % 3 == 0) m.stop(v);
        if (i % 11 == 0) m.setPaused(i % 22 == 0);
        m.setPitch(v, 1.5f);
    }
    while (mixed < 10) std::this_thread::yield();
    done = true;
    device.join();
    EXPECT_LE(m.playingVoices(), 8);
}

}  // namespace
}  // namespace lv

// The player's choices: what a fresh store reads as, what each change writes at once, and what a damaged or
// foreign value reads as.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/PlayerSettings.h"
#include "platform/PrefStore.h"

namespace lv {
namespace {

// Every getter is checked against a store with no keys, where getInt gives 0, so each default has
// to come from PlayerSettings itself. For example, a missing game speed reads as 100 percent, not
// 0.
TEST(PlayerSettings, AFreshStoreReadsAsTheGameWithoutTheScreenAndWritesNothing) {
    auto store = PrefStore::inMemory();
    int writes = 0;
    // The counter is hooked up before load(), so a save made by loading itself would be counted
    // too.
    store->onSave = [&writes](const PrefStore::Values&) { ++writes; };
    PlayerSettings s;
    s.load(*store);
    EXPECT_TRUE(s.sound());
    EXPECT_FALSE(s.reducedMotion());
    EXPECT_FALSE(s.colourBlindHazards());
    EXPECT_FALSE(s.largerText());
    EXPECT_EQ(s.gameSpeedPercent(), 100);
    EXPECT_EQ(s.gameSpeed(), 1.0f);
    EXPECT_EQ(s.effectsVolume(), 1.0f);
    EXPECT_EQ(s.loopsVolume(), 1.0f);
    EXPECT_EQ(s.pullSensitivity(), 1.0f);
    // The argument is what the platform would do by itself. With no choice stored it decides the
    // answer, so the same store gives false and then true.
    EXPECT_FALSE(s.returnReminder(false)) << "a desktop shows no reminder unasked";
    EXPECT_TRUE(s.returnReminder(true)) << "a platform that reminds by itself goes on doing so";
    EXPECT_TRUE(s.haptics());
    EXPECT_TRUE(s.allowsVibration());
    EXPECT_EQ(s.language(), 0);
    EXPECT_EQ(writes, 0);
}

TEST(PlayerSettings, EveryChangeIsInTheStoreAtOnceAndReadsBackInTheNextLaunch) {
    auto store = PrefStore::inMemory();
    {
        // These settings go out of scope while the store lives on, so `next` below can get the
        // values only through the store.
        PlayerSettings s;
        s.load(*store);
        s.setSound(false);
        s.setReducedMotion(true);
        s.setColourBlindHazards(true);
        s.setLargerText(true);
        s.setGameSpeedPercent(70);
        s.setEffectsVolumePercent(0);
        s.setLoopsVolumePercent(25);
        s.setPullSensitivityPercent(150);
        s.setReturnReminder(true);
        s.setHaptics(false);
        s.setLanguage(3);
    }
    // Sound off is stored as -1 under this key. A 0 could not be told from a key that was never
    // written, which reads as sound on. Haptics, also on by default, uses -1 for off in the same
    // way.
    EXPECT_EQ(store->getInt("muted"), -1);
    EXPECT_EQ(store->getInt("reducedMotion"), 1);
    EXPECT_EQ(store->getInt("colourBlindHazards"), 1);
    EXPECT_EQ(store->getInt("largerText"), 1);
    EXPECT_EQ(store->getInt("gameSpeed"), 70);
    EXPECT_EQ(store->getInt("effectsVolume"), -1) << "silence is not the missing key's 0";
    EXPECT_EQ(store->getInt("loopsVolume"), 25);
    EXPECT_EQ(store->getInt("pullSensitivity"), 150);
    EXPECT_EQ(store->getInt("returnReminder"), 1);
    EXPECT_EQ(store->getInt("haptics"), -1);
    EXPECT_EQ(store->getInt("language"), 3);

    PlayerSettings next;
    next.load(*store);
    EXPECT_FALSE(next.sound());
    EXPECT_TRUE(next.reducedMotion());
    EXPECT_TRUE(next.colourBlindHazards());
    EXPECT_TRUE(next.largerText());
    // The stored percentage is divided by 100, so 70 becomes 0.7, which a float holds only
    // approximately; hence the tolerant comparison.
    EXPECT_FLOAT_EQ(next.gameSpeed(), 0.7f);
    // The stored -1 has to come back as exactly zero volume, not as a negative factor or the
    // default.
    EXPECT_EQ(next.effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(next.loopsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(next.pullSensitivity(), 1.5f);
    EXPECT_TRUE(next.returnReminder(false));
    EXPECT_FALSE(next.haptics());
    EXPECT_FALSE(next.allowsVibration());
    EXPECT_EQ(next.language(), 3);

    // Switched off once chosen is off, whatever the platform would do.
    next.setReturnReminder(false);
    EXPECT_FALSE(next.returnReminder(true));
}

TEST(PlayerSettings, ValuesTheScreenNeverOffersReadAsTheDefaultAndAreNeverWritten) {
    struct Case {
        const char* key;
        int stored;
    };
    // Each case damages one key, yet all five values are checked, so a bad value must not disturb
    // its neighbours either. The -7 shows that not every negative volume means silence: it reads
    // as 100, unlike the stored -1.
    const Case cases[] = {{"gameSpeed", 3},    {"gameSpeed", 1000},    {"effectsVolume", 400},
                          {"loopsVolume", -7}, {"pullSensitivity", 1}, {"language", -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        auto store = PrefStore::inMemory();
        store->setInt(c.key, c.stored);
        PlayerSettings s;
        s.load(*store);
        EXPECT_EQ(s.gameSpeedPercent(), 100);
        EXPECT_EQ(s.effectsVolumePercent(), 100);
        EXPECT_EQ(s.loopsVolumePercent(), 100);
        EXPECT_EQ(s.pullSensitivityPercent(), 100);
        EXPECT_EQ(s.language(), 0);
    }
    auto store = PrefStore::inMemory();
    int writes = 0;
    store->onSave = [&writes](const PrefStore::Values&) { ++writes; };
    PlayerSettings s;
    s.load(*store);
    // None of these three values is accepted: the setter keeps the current 100 and onSave is not
    // called.
    s.setGameSpeedPercent(50);
    s.setEffectsVolumePercent(60);
    s.setPullSensitivityPercent(300);
    EXPECT_EQ(s.gameSpeedPercent(), 100);
    EXPECT_EQ(s.effectsVolumePercent(), 100);
    EXPECT_EQ(s.pullSensitivityPercent(), 100);
    EXPECT_EQ(writes, 0);
}

TEST(PlayerSettings, ReducedMotionAloneSilencesTheBuzz) {
    auto store = PrefStore::inMemory();
    PlayerSettings s;
    s.load(*store);
    s.setReducedMotion(true);
    // haptics() reports the player's own choice, which reduced motion leaves alone.
    // allowsVibration() also takes reduced motion into account, so code that vibrates needs the
    // latter.
    EXPECT_TRUE(s.haptics());
    EXPECT_FALSE(s.allowsVibration());
}

TEST(PlayerSettings, APressWalksTheStepsAndComesBackToTheFirst) {
    // The speeds run downwards from the default: 100, 85, 70, then 100 again.
    EXPECT_EQ(PlayerSettings::nextStep(PlayerSettings::gameSpeeds, 100), 85);
    EXPECT_EQ(PlayerSettings::nextStep(PlayerSettings::gameSpeeds, 85), 70);
    EXPECT_EQ(PlayerSettings::nextStep(PlayerSettings::gameSpeeds, 70), 100);
    // Silence is the last volume step, so the next press wraps round to full volume.
    EXPECT_EQ(PlayerSettings::nextStep(PlayerSettings::volumes, 0), 100);
    EXPECT_EQ(PlayerSettings::nextStep(PlayerSettings::volumes, 33), 100) << "a value off the steps starts them again";
}

}  // namespace
}  // namespace lv

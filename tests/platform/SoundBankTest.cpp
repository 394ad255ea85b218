// The sound bank's recipes: made in the background or on demand, each exactly once, and never after the bank goes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"

namespace lv {
namespace {

struct CountedRecipes {
    std::atomic<int> made{0};
    std::function<SoundClip()> recipe(std::string name, float value) {
        return [this, name, value] {
            ++made;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // long enough for finds to meet a maker
            return SoundClip{name, std::vector<float>(64, value)};
        };
    }
};

// With and without threads, and with finds racing the threads: every clip is there with its own samples, and
// no recipe is made twice.
TEST(SoundBank, EveryRecipeIsMadeOnceWhoeverAsksFirst) {
    for (unsigned threads : {0u, 1u, 3u}) {
        SCOPED_TRACE(threads);
        CountedRecipes counted;
        SoundBank bank;
        bank.add(SoundClip{"given", {0.5f}});
        constexpr int kRecipes = 12;
        for (int i = 0; i < kRecipes; ++i)
            bank.addRecipe("r" + std::to_string(i), counted.recipe("r" + std::to_string(i), i * 0.01f));
        bank.startMaking(threads);
        std::vector<std::thread> askers;
        std::atomic<int> wrong{0};
        for (int a = 0; a < 3; ++a)
            askers.emplace_back([&, a] {
                for (int k = 0; k < kRecipes; ++k) {
                    const int i = (kRecipes - 1 - k + a * 5) % kRecipes;  // from the back, where the threads come last
                    const SoundClip* c = bank.find("r" + std::to_string(i));
                    if (!c || c->samples.size() != 64 || c->samples[0] != i * 0.01f || c->name != "r" + std::to_string(i))
                        ++wrong;
                }
            });
        for (auto& t : askers) t.join();
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(counted.made, kRecipes);
        EXPECT_EQ(bank.size(), kRecipes + 1u);
        ASSERT_NE(bank.find("given"), nullptr);
        EXPECT_EQ(bank.find("given")->samples, std::vector<float>{0.5f});
        EXPECT_EQ(bank.find("missing"), nullptr);
    }
}

// Without threads, one recipe at a time (a web page's sounds, one a frame): in the order they came, skipping
// what a find has made already, each made once, until none is left.
TEST(SoundBank, MakingOneAtATimeSkipsWhatIsMadeAndSaysWhenAllAre) {
    CountedRecipes counted;
    SoundBank bank;
    for (const char* name : {"a", "b", "c"}) bank.addRecipe(name, counted.recipe(name, 0.25f));
    EXPECT_TRUE(bank.makeNext());  // a
    EXPECT_EQ(counted.made, 1);
    ASSERT_NE(bank.find("c"), nullptr);  // asked for before its turn: made now
    EXPECT_EQ(counted.made, 2);
    EXPECT_TRUE(bank.makeNext());  // b; c is made already
    EXPECT_EQ(counted.made, 3);
    EXPECT_FALSE(bank.makeNext());
    EXPECT_EQ(counted.made, 3);
    for (const char* name : {"a", "b", "c"}) {
        ASSERT_NE(bank.find(name), nullptr) << name;
        EXPECT_EQ(bank.find(name)->samples, std::vector<float>(64, 0.25f)) << name;
    }
    EXPECT_EQ(counted.made, 3);
}

// A bank that goes before its threads are through stops them: what they began is finished, the rest never made.
TEST(SoundBank, GoingStopsTheThreadsWithoutMakingTheRest) {
    CountedRecipes counted;
    constexpr int kRecipes = 200;  // 2 ms each: far more than one thread makes before the bank goes
    {
        SoundBank bank;
        for (int i = 0; i < kRecipes; ++i) bank.addRecipe("r" + std::to_string(i), counted.recipe("r" + std::to_string(i), 0.0f));
        bank.startMaking(1);
    }
    EXPECT_LT(counted.made, kRecipes);
}

}  // namespace
}  // namespace lv

// The gem wallet: one saturating rule, spending refused beyond the balance, what is saved when, and its record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "TestWorld.h"
#include "shared/GemWallet.h"
#include "shared/PrefKeys.h"

namespace lv {
namespace {

using Reason = GemWallet::Reason;

// Each row puts a balance and an all-time total in the store, loads them, earns once, then checks
// both counts in the wallet and in the store.
TEST(GemWallet, EarningAddsToTheBalanceAndTheAllTimeTotalAndStopsAtTheLargestCount) {
    struct Case {
        int storedBalance, storedAllTime;
        // Wider than the int counts, because the last row earns 4,000,000,000, which is more than
        // an int holds before anything is added.
        long long earned;
        int balance, allTime;
    };
    const Case cases[] = {
        {10, 40, 5, 15, 45},
        {0, 0, 0, 0, 0},
        {INT_MAX - 3, INT_MAX - 1, 50, INT_MAX, INT_MAX},  // a damaged store must not overflow
        {100, 100, 4'000'000'000LL, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        w.store->setInt(keys::currentScore, c.storedBalance);
        w.store->setInt(keys::overallScore, c.storedAllTime);
        GemWallet& wallet = w.state().wallet();
        // The row's numbers went straight into the store, so the wallet has to read them before it
        // earns.
        wallet.load(*w.store);
        wallet.earn(c.earned, Reason::AdReward);
        EXPECT_EQ(wallet.balance(), c.balance) << c.earned;
        EXPECT_EQ(wallet.allTime(), c.allTime) << c.earned;
        EXPECT_EQ(w.store->getInt(keys::currentScore), c.balance) << "saved at once";
        EXPECT_EQ(w.store->getInt(keys::overallScore), c.allTime);
    }
}

TEST(GemWallet, SpendingNeedsTheWholePriceAndNeverLowersTheAllTimeTotal) {
    struct Case {
        int balance, price;
        bool paid;
        int left;
    };
    // A price equal to the balance is paid, 50 for 50 leaving 0, while 49 for 50 is refused whole
    // with nothing taken. A price of -5 is refused too, so spending cannot add gems, but a price
    // of 0 is paid even from an empty wallet.
    const Case cases[] = {{50, 50, true, 0}, {49, 50, false, 49}, {120, 35, true, 85}, {10, -5, false, 10}, {0, 0, true, 0}};
    for (const Case& c : cases) {
        test::TestWorld w;
        w.storeBalance(c.balance);
        GemWallet& wallet = w.state().wallet();
        EXPECT_EQ(wallet.spend(c.price, Reason::Purchase), c.paid) << c.balance << " for " << c.price;
        EXPECT_EQ(wallet.balance(), c.left);
        EXPECT_EQ(w.store->getInt(keys::currentScore), c.left);
        // Only a balance was stored, so the total starts at 0 and stays there whether the price is
        // paid or refused.
        EXPECT_EQ(wallet.allTime(), 0);
    }
}

TEST(GemWallet, APaidContinueStaysInMemoryUntilTheNextStop) {
    test::TestWorld w;
    w.storeBalance(200);
    GemWallet& wallet = w.state().wallet();
    ASSERT_TRUE(wallet.spend(50, Reason::Continue));
    EXPECT_EQ(wallet.balance(), 150);
    EXPECT_EQ(w.store->getInt(keys::currentScore), 200) << "closing now keeps the balance of the last stop";
    // The 7 is added to the 150 in memory, not to the stored 200, so the store goes from 200
    // straight to 157.
    wallet.earn(7, Reason::Gem);
    EXPECT_EQ(w.store->getInt(keys::currentScore), 157) << "the stop stores the balance with the payment taken off";
    // This is the balance just before the 7 came in, with the continue already paid.
    EXPECT_EQ(wallet.beforeLastStop(), 150);
}

TEST(GemWallet, EveryChangeIsRecordedWithItsReasonAndTheBalanceAfterIt) {
    // The process id in the name keeps test processes running side by side from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lv_wallet_events_" + std::to_string(::getpid()) + ".jsonl");
    {
        // The world lives in this inner block, so it is gone before the file is read back and
        // removed.
        test::TestWorld w;
        std::string error;
        ASSERT_TRUE(w.services.recorder.start(file, error)) << error;
        GemWallet& wallet = w.state().wallet();
        wallet.earn(12, Reason::Gem);
        wallet.spend(10, Reason::Purchase);
        EXPECT_FALSE(wallet.spend(10, Reason::Continue));  // refused: nothing to record
        wallet.spend(2, Reason::Continue);
        wallet.earn(50, Reason::AdReward);
        w.services.recorder.flush();
    }
    std::vector<nlohmann::json> changes;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        // The recording may hold other events; the empty default lets a line without an event name
        // be passed over instead of throwing.
        if (e.value("event", "") == "wallet") changes.push_back(e);
    }
    std::filesystem::remove(file);
    // Five calls leave four records: 12, then 12 - 10 = 2, the refused 10 skipped, 2 - 2 = 0, then
    // 50. Payments are recorded as negative changes.
    const std::vector<std::tuple<std::string, int, int>> expected = {
        {"gem", 12, 12}, {"purchase", -10, 2}, {"continue", -2, 0}, {"ad_reward", 50, 50}};
    // Stops the test on a wrong count, since the loop below indexes both lists by the expected
    // length.
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i]["reason"], std::get<0>(expected[i]));
        EXPECT_EQ(changes[i]["change"], std::get<1>(expected[i]));
        EXPECT_EQ(changes[i]["balance"], std::get<2>(expected[i]));
    }
}

}  // namespace
}  // namespace lv

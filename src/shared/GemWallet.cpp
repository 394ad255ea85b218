// The gem balance's one rule for additions, its saving and its record.
#include "shared/GemWallet.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/PrefKeys.h"

namespace lv {

int addSaturated(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

const char* GemWallet::recordName(Reason reason) {
    switch (reason) {
        case Reason::Gem:
            return "gem";
        case Reason::Purchase:
            return "purchase";
        case Reason::Continue:
            return "continue";
        case Reason::AdReward:
            break;
    }
    return "ad_reward";
}

void GemWallet::load(const PrefStore& store) {
    allTime_ = store.getInt(keys::overallScore);
    balance_ = store.getInt(keys::currentScore);
}

void GemWallet::earn(long long amount, Reason reason) {
    if (reason == Reason::Gem) beforeLastStop_ = balance_;
    balance_ = addSaturated(balance_, amount);
    allTime_ = addSaturated(allTime_, amount);
    save(reason);
    record(reason, amount);
}

bool GemWallet::spend(int price, Reason reason) {
    if (price < 0 || balance_ < price) return false;
    balance_ -= price;
    save(reason);
    record(reason, -static_cast<long long>(price));
    return true;
}

void GemWallet::save(Reason reason) {
    if (reason == Reason::Continue || !services_.prefs) return;
    PrefStore& store = *services_.prefs;
    // The balance and the all-time total together; inside the caller's batch when the change is part of a larger
    // save (a run's stop, a purchase).
    const PrefStore::Batch batch = store.batch();
    store.setInt(keys::currentScore, balance_);
    store.setInt(keys::overallScore, allTime_);
}

void GemWallet::record(Reason reason, long long change) const {
    services_.recorder.record("wallet", [&] {
        return nlohmann::json{{"reason", recordName(reason)}, {"change", change}, {"balance", balance_}};
    });
}

}  // namespace lv

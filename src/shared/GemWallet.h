// The gem balance: every change of it goes through here, under one saturating rule, and is saved and recorded
// in one place.
#pragma once

namespace lv {

struct Services;
class PrefStore;

class GemWallet {
public:
    // Why the balance changes; the name is the flight record's "reason".
    enum class Reason {
        Gem,       // the run's gems, added at its stop
        Purchase,  // a look or a power-up unit from the shop
        Continue,  // a paid continue
        AdReward,  // the gems video
    };
    static const char* recordName(Reason reason);

    explicit GemWallet(Services& services) : services_(services) {}

    int balance() const { return balance_; }
    int allTime() const { return allTime_; }  // every gem ever earned; spending never lowers it
    // The balance just before the last stop added the run's gems.
    int beforeLastStop() const { return beforeLastStop_; }

    // The stored figures, read at the start of a run.
    void load(const PrefStore& store);
    void earn(long long amount, Reason reason);
    // False, and nothing changes, when the balance does not cover the price.
    bool spend(int price, Reason reason);

private:
    // The one place the balance reaches the store. A paid continue stays in memory: it is stored with the run's
    // next stop, so a game closed in between keeps the balance of the last stop.
    void save(Reason reason);
    void record(Reason reason, long long change) const;

    Services& services_;
    int balance_ = 0;
    int allTime_ = 0;
    int beforeLastStop_ = 0;
};

// Stored counts come from a file: a damaged one must not make an addition overflow.
int addSaturated(int a, long long b);

}  // namespace lv

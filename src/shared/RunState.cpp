// The session's shared state: finding it from a scene, the stocks' operations and a new run's reset.
#include "shared/RunState.h"

#include <memory>

#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/PrefKeys.h"

namespace lv {

// Keeps one RunState in the services, built on the first request, so every scene using those
// services shares it. The cast is unchecked: game must hold nothing but a RunState. beginRun
// clears what belongs to a single run, while the stocks change in memory and reach the store only
// through save or saveOne.
RunState& RunState::of(Services& services) {
    if (!services.game) services.game = std::make_unique<RunState>(services);
    return static_cast<RunState&>(*services.game);
}

RunState& RunState::of(Scene& scene) {
    return of(scene.services());
}

void RunState::beginRun(BallKey) {
    ball_.slingshotPos = {0.0f, 0.0f, 0.0f};
    ball_.score = 0;
    ball_.stop = ball_.dead = ball_.canEnd = ball_.started = false;
    hold_.letGo();
    safetyNet_.gone();
    requests_.changeBall = {};
    slingshot_.started = slingshot_.canAim = false;
    powerUps_ = PowerUpFlags{};
}

void DailyShared::keepScore(PrefStore& store, int score) const {
    if (day() == 0) return;
    // With 40 stored, another 40 writes nothing and 41 replaces it.
    if (score > daily::bestOf(store, day())) store.setInt(daily::bestKey(day()), score);
}

// Unlike beginRun, leaves the score, started and the running power-ups as they were.
void RunState::continueRun() {
    ball_.stop = ball_.dead = ball_.canEnd = false;
}

bool RunState::running(PowerUp kind) const {
    switch (kind) {
        case PowerUp::Double:
            // doubleCoins is a number, not a flag: 1 means off, and any other value counts as
            // running.
            return powerUps_.doubleCoins != 1;
        case PowerUp::Aim:
            return powerUps_.aimingActive;
        case PowerUp::Shield:
            return powerUps_.shield;
        case PowerUp::Magnet:
            return powerUps_.magnet;
        case PowerUp::Gravity:
            return powerUps_.gravity;
        case PowerUp::Safety:
            break;
    }
    return safetyNet_.on();
}

bool ItemStocks::take(PowerUp kind) {
    int& count = counts_[index(kind)];
    // A zero or negative count is refused and left unchanged.
    if (count < 1) return false;
    --count;
    return true;
}

void ItemStocks::load(PrefStore& store) {
    for (const PowerUpDef& d : kPowerUps) counts_[index(d.kind)] = store.getInt(d.stockKey);
}

void ItemStocks::save(PrefStore& store) const {
    for (const PowerUpDef& d : kPowerUps) store.setInt(d.stockKey, counts_[index(d.kind)]);
}

void ItemStocks::saveOne(PrefStore& store, PowerUp kind) const {
    store.setInt(powerUp(kind).stockKey, count(kind));
}

}  // namespace lv

// The session's shared state: finding it from a scene, the stocks' operations and a new run's reset.
#include "shared/RunState.h"

#include <memory>

#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/PrefKeys.h"

namespace lv {

RunState& RunState::of(Services& services) {
    if (!services.game) services.game = std::make_unique<RunState>(services);
    return static_cast<RunState&>(*services.game);
}

RunState& RunState::of(Scene& scene) {
    return of(scene.services());
}

void RunState::beginRun(BallKey) {
    ball_.slingshotPos = {0.0f, 0.0f, 0.0f};
    ball_.cameraTarget = {0.0f, 0.0f, -10.0f};
    ball_.score = 0;
    ball_.stop = ball_.dead = ball_.canEnd = ball_.started = false;
    hold_.letGo();
    safetyNet_.gone();
    requests_.changeBall = {};
    slingshot_.started = slingshot_.canAim = false;
    powerUps_ = PowerUpFlags{};
}

void RunState::continueRun() {
    ball_.stop = ball_.dead = ball_.canEnd = false;
}

bool ItemStocks::take(Stock kind) {
    int& count = counts_[index(kind)];
    if (count < 1) return false;
    --count;
    return true;
}

void ItemStocks::load(PrefStore& store) {
    for (std::size_t i = 0; i < kStockCount; ++i) counts_[i] = store.getInt(keys::stocks[i]);
}

void ItemStocks::save(PrefStore& store) const {
    for (std::size_t i = 0; i < kStockCount; ++i) store.setInt(keys::stocks[i], counts_[i]);
}

void ItemStocks::saveOne(PrefStore& store, Stock kind) const {
    store.setInt(keys::stocks[index(kind)], count(kind));
}

}  // namespace lv

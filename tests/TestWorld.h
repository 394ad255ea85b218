// A small world for tests: a scene with an in-memory store, a silent mixer and a fixed frame time.
#pragma once
#include <functional>
#include <memory>

#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Mixer.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/KeysForTools.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv::test {

struct TestWorld {
    // The view a fixture gives every world its tests make, as a camera mover would publish it; none when zero.
    static inline Vec2 fixtureView{0.0f, 0.0f};

    Services services;
    std::unique_ptr<PrefStore> store = PrefStore::inMemory();
    SoundBank bank;
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<Scene> scene;
    InputRecorder finger;
    float dt = 1.0f / 60.0f;

    explicit TestWorld(std::uint64_t seed = 1) {
        services.prefs = store.get();
        mixer = std::make_unique<Mixer>(bank);
        services.audio = mixer.get();
        services.random.reseed(seed);
        scene = std::make_unique<Scene>(services);
        if (fixtureView.x > 0.0f || fixtureView.y > 0.0f) setView(fixtureView.x, fixtureView.y);
    }

    RunState& state() { return RunState::of(services); }
    // The view's size, as the camera mover publishes it, for worlds without one.
    // The balance as a launch reads it from the store.
    void storeBalance(int gems) {
        store->setInt(keys::currentScore, gems);
        state().wallet().load(*store);
    }
    // The units in memory, through the operations the pause panel and the shop use.
    void setStock(PowerUp kind, int units) {
        ItemStocks& items = state().items();
        while (items.take(kind)) {
        }
        for (int i = 0; i < units; ++i) items.give(kind);
    }
    void setView(float width, float height) {
        CameraShared& view = state().camera(KeysForTools::camera());
        view.cameraWidth = width;
        view.cameraHeight = height;
    }

    void load(SceneBuilder b) { scene->load(std::move(b)); }

    // Runs frames with the finger's current state; the mixer advances as it would without a device.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            scene->frame(finger.next(), dt);
            mixer->advance(dt);
        }
    }
    // Runs frames until `seconds` of game time have passed.
    void seconds(float s) { frames(static_cast<int>(s / dt + 0.5f)); }
    // Runs frames until the condition holds or the limit is reached; true when it held.
    bool until(const std::function<bool()>& cond, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            frames(1);
        }
        return cond();
    }
    Scene& s() { return *scene; }
};

}  // namespace lv::test

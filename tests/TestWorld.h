// A small world for tests: a scene with an in-memory store, a silent mixer and a fixed frame time.
#pragma once
#include <functional>
#include <memory>

#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Mixer.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"

namespace lv::test {

struct TestWorld {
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

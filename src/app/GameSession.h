// One launch of the game: the services that outlive scene reloads and the scene itself.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Mixer.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"

namespace lv {

struct SessionConfig {
    std::filesystem::path dataDir;  // empty: the store lives in memory
    bool inMemoryStore = false;
    std::uint64_t seed = 1;
    bool verbose = false;
    std::filesystem::path eventsFile{};  // the flight record (--events); empty: nothing is recorded
};

class GameSession {
public:
    explicit GameSession(const SessionConfig& config);
    ~GameSession();

    // One frame with no drawing in between.
    void frame(const FrameInput& input, float dt);
    void beginFrame(const FrameInput& input, float dt);
    void endFrame();

    Scene& scene() { return *scene_; }
    PrefStore& store() { return *store_; }
    Mixer& mixer() { return *mixer_; }
    Services& services() { return services_; }
    // With a sound device the device pulls the mixer; without one time is advanced here.
    void setDeviceDriven(bool driven) { deviceDriven_ = driven; }
    const std::string& storeReport() const { return storeReport_; }
    // Why the flight record's file could not be opened, or empty. Play must not start when it is set.
    const std::string& eventsError() const { return eventsError_; }

private:
    Services services_;
    std::unique_ptr<PrefStore> store_;
    SoundBank bank_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<Scene> scene_;
    bool deviceDriven_ = false;
    std::string storeReport_;
    std::string eventsError_;
};

}  // namespace lv

// The platform services only a phone has, owned together for one launch: the settings they read, links, sharing,
// reminders, the ad network, the vibrator and the screen's wake. Whoever builds them (the app, a test) plugs them into the
// engine's Services, where the game's components reach them: scene().services().ads and so on.
#pragma once
#include <functional>
#include <memory>

#include "platform/AdNetwork.h"
#include "platform/Input.h"
#include "platform/LinkOpener.h"
#include "platform/RealClock.h"
#include "platform/ReminderService.h"
#include "platform/ScreenWake.h"
#include "platform/Settings.h"
#include "platform/ShareService.h"
#include "platform/Vibrator.h"

namespace lv {

struct Services;
class SimulatedAdNetwork;

class PhoneServices {
public:
    PhoneServices(Settings settings, std::unique_ptr<LinkOpener> links, std::unique_ptr<ShareService> share,
                  std::unique_ptr<ReminderService> reminders, std::unique_ptr<AdNetwork> ads);
    virtual ~PhoneServices();
    PhoneServices(const PhoneServices&) = delete;
    PhoneServices& operator=(const PhoneServices&) = delete;

    // Sets the Services' pointers to these services; they stay valid while this object lives.
    void plugInto(Services& services);

    const Settings& settings() const { return settings_; }
    LinkOpener& links() { return *links_; }
    ShareService& share() { return *share_; }
    ReminderService& reminders() { return *reminders_; }
    AdNetwork& ads() { return *ads_; }
    // Recording ones unless a binding gives its own (before plugInto).
    Vibrator& vibrator() { return *vibrator_; }
    ScreenWake& screenWake() { return *screenWake_; }
    void setVibrator(std::unique_ptr<Vibrator> vibrator) { vibrator_ = std::move(vibrator); }
    void setScreenWake(std::unique_ptr<ScreenWake> wake) { screenWake_ = std::move(wake); }
    // The network when it is the simulated one (the desktop draws it and passes it presses), else null.
    SimulatedAdNetwork* simulatedAds();
    // While a simulated full-screen ad covers the game, this frame's press is the ad's and the game sees no
    // finger at all, as on a phone where the ad is a screen of its own. True when the input was taken.
    bool takeInput(FrameInput& input, Vec2 viewSizePx);

private:
    Settings settings_;
    std::unique_ptr<LinkOpener> links_;
    std::unique_ptr<ShareService> share_;
    std::unique_ptr<ReminderService> reminders_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<Vibrator> vibrator_ = std::make_unique<RecordingVibrator>();
    std::unique_ptr<ScreenWake> screenWake_ = std::make_unique<RecordingScreenWake>();
};

// Headless runs and tests: links, shares and reminders are recorded, and the simulated network answers by
// `clock` (no worker: the owner calls poll()) with fill draws from a generator seeded by `seed`. The services'
// log, queue and wall clock are the engine's.
std::unique_ptr<PhoneServices> recordingPhoneServices(Settings settings, Services& services, RealClock clock, std::uint64_t seed);

}  // namespace lv

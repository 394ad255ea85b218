// Owning the phone-only services and handing them to the engine.
#include "platform/PhoneServices.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SimulatedAdNetwork.h"

namespace lv {

// The vibrator and screen wake keep the recording defaults from their member initialisers. The
// link opener and share service must not be null, since plugInto calls setLog on both.
PhoneServices::PhoneServices(Settings settings, std::unique_ptr<LinkOpener> links, std::unique_ptr<ShareService> share,
                             std::unique_ptr<ReminderService> reminders, std::unique_ptr<AdNetwork> ads)
    : settings_(std::move(settings)),
      links_(std::move(links)),
      share_(std::move(share)),
      reminders_(std::move(reminders)),
      ads_(std::move(ads)) {}

PhoneServices::~PhoneServices() = default;

// Hands out raw pointers, so replacing the vibrator or screen wake afterwards would leave the
// engine pointing at a destroyed object until this runs again.
void PhoneServices::plugInto(Services& services) {
    services.settings = &settings_;
    services.links = links_.get();
    services.share = share_.get();
    services.reminders = reminders_.get();
    services.ads = ads_.get();
    services.vibrator = vibrator_.get();
    services.screenWake = screenWake_.get();
    vibrator_->setRecorder(&services.recorder);
    screenWake_->setRecorder(&services.recorder);
    links_->setLog(&services.log);
    share_->setLog(&services.log);
}

SimulatedAdNetwork* PhoneServices::simulatedAds() {
    // Any other network gives null here, which makes takeInput leave the input alone.
    return dynamic_cast<SimulatedAdNetwork*>(ads_.get());
}

bool PhoneServices::takeInput(FrameInput& input, Vec2 viewSizePx) {
    SimulatedAdNetwork* ads = simulatedAds();
    if (!ads || !ads->fullScreenShowing()) return false;
    // The ad takes presses as fractions of the view: x = 270 in a view 1080 wide becomes 0.25. An
    // empty view skips the division, but the input is still taken.
    if (input.pointer.pressedThisFrame && viewSizePx.x > 0 && viewSizePx.y > 0)
        ads->press({input.pointer.position.x / viewSizePx.x, input.pointer.position.y / viewSizePx.y});
    // Escape or B presses the ad's close button, as a finger on it would.
    for (const ControlEvent& e : input.controls)
        if (e.isKeyDown(Key::Escape) || e.isPadDown(PadButton::B)) {
            ads->press(ads->screen().closeButton.centre());
            break;
        }
    // The controls still count for what is held, and act on nothing else.
    FrameInput covered;
    // Moved out before input is overwritten; the pointer falls back to its defaults, so the game
    // sees no finger.
    covered.controls = std::move(input.controls);
    covered.controlsCovered = true;
    input = std::move(covered);
    return true;
}

std::unique_ptr<PhoneServices> recordingPhoneServices(Settings settings, Services& services, RealClock clock,
                                                      std::uint64_t seed) {
    auto links = std::make_unique<RecordingLinkOpener>(settings.ownAddresses());
    auto share = std::make_unique<RecordingShareService>(clock);
    UtcClock& wall = services.clock;
    auto reminders = std::make_unique<RecordingReminderService>([&wall] { return wall.now(); });
    // The network's own generator: its draws never shift the course's.
    auto draws = std::make_shared<Random>(seed);
    // Copies of the lambda share one generator and so one sequence. Dividing by 2^32 maps a draw
    // of 1073741824 to 0.25 and keeps a 32-bit draw below 1.
    auto ads = std::make_unique<SimulatedAdNetwork>(services.queue, settings.simulatedAds, clock,
                                                    [draws] { return static_cast<double>(draws->nextU32()) / 4294967296.0; });
    // Settings are moved only now, because the link opener and the ad network read them above.
    auto phone = std::make_unique<PhoneServices>(std::move(settings), std::move(links), std::move(share), std::move(reminders),
                                                 std::move(ads));
    phone->plugInto(services);
    return phone;
}

}  // namespace lv

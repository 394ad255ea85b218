// Assembling the web page's phone-only services.
#include "platform/web/PagePhoneServices.h"

#include <emscripten/eventloop.h>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/sdl/DesktopReminderService.h"
#include "platform/web/PageActions.h"
#include "platform/web/PageLinkOpener.h"
#include "platform/web/PageReminderService.h"
#include "platform/web/PageShareService.h"

namespace lv::web {
namespace {

// The phone services are built here from page calls and the simulated ad network, then plugged
// into the game's services. Small adapters pass vibration and screen wake to the page. An interval
// timer set in the constructor polls the ad network between frames, and the destructor clears it.
class PageVibrator final : public Vibrator {
protected:
    bool buzz(int milliseconds) override { return web::vibrate(milliseconds); }
};

class PageScreenWake final : public ScreenWake {
protected:
    void hold(bool on) override { keepScreenOn(on); }
};

// As often as the desktop's worker looks: an answer reaches the game within a frame or three.
constexpr double kPollMilliseconds = 50.0;

// The timer hands back the raw pointer it was registered with, so the network must live until the
// interval is cleared.
void pollAds(void* network) {
    static_cast<SimulatedAdNetwork*>(network)->poll();
}

}  // namespace

std::unique_ptr<PhoneServices> PagePhoneServices::create(Settings settings, Services& services,
                                                         const std::filesystem::path& dataDir, std::uint64_t seed) {
    const RealClock clock = steadyClock();
    UtcClock& wall = services.clock;
    // The clock is captured by reference, so it must outlive the reminder service that keeps this
    // function.
    auto utcNow = [&wall] { return wall.now(); };
    std::unique_ptr<ReminderService> kept;
    if (dataDir.empty())
        kept = std::make_unique<RecordingReminderService>(utcNow);
    else  // without a command to run: the list is only kept
        kept = std::make_unique<sdl::DesktopReminderService>(dataDir / "reminders.json", utcNow, services.log,
                                                             sdl::DesktopReminderService::RunCommand{});
    // Shared ownership lets the function below be copied, with all copies drawing from one
    // sequence.
    auto draws = std::make_shared<Random>(seed);
    // Dividing by 2^32 maps a 32-bit draw to 0 up to but not including 1: 2147483648 becomes 0.5.
    auto ads = std::make_unique<SimulatedAdNetwork>(services.queue, settings.simulatedAds, clock,
                                                    [draws] { return static_cast<double>(draws->nextU32()) / 4294967296.0; });
    // The links and the ads read the settings, so both are made before the settings are moved away
    // below.
    auto links = std::make_unique<PageLinkOpener>(settings);
    auto phone =
        std::make_unique<PagePhoneServices>(std::move(settings), std::move(links), std::make_unique<PageShareService>(clock),
                                            std::make_unique<PageReminderService>(std::move(kept)), std::move(ads));
    phone->setVibrator(std::make_unique<PageVibrator>());
    phone->setScreenWake(std::make_unique<PageScreenWake>());
    phone->plugInto(services);
    return phone;
}

PagePhoneServices::PagePhoneServices(Settings settings, std::unique_ptr<LinkOpener> links, std::unique_ptr<ShareService> share,
                                     std::unique_ptr<ReminderService> reminders, std::unique_ptr<AdNetwork> ads)
    : PhoneServices(std::move(settings), std::move(links), std::move(share), std::move(reminders), std::move(ads)) {
    // Between the page's frames, as the desktop's worker thread would between the game's.
    if (SimulatedAdNetwork* network = simulatedAds()) pollTimer_ = emscripten_set_interval(pollAds, kPollMilliseconds, network);
}

// This body runs before the base class lets go of its services, so no poll can reach a destroyed
// network. A timer id of 0 means none was started.
PagePhoneServices::~PagePhoneServices() {
    if (pollTimer_ != 0) emscripten_clear_interval(pollTimer_);
}

}  // namespace lv::web

// Assembling the desktop's phone-only services.
#include "platform/sdl/DesktopPhone.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/sdl/BrowserLinkOpener.h"
#include "platform/sdl/ClipboardShareService.h"
#include "platform/sdl/DesktopReminderService.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/PagePhoneServices.h"
#endif

namespace lv::sdl {

// Builds the reminder, ad and link services one by one from the settings, then hands them all to
// one PhoneServices, which the caller owns.
std::unique_ptr<PhoneServices> desktopPhoneServices(Settings settings, Services& services, const std::filesystem::path& dataDir,
                                                    std::uint64_t seed) {
#ifdef __EMSCRIPTEN__
    // In a web page the page stands for the desktop: its tabs, share sheet and timers.
    return web::PagePhoneServices::create(std::move(settings), services, dataDir, seed);
#else
    const RealClock clock = steadyClock();
    UtcClock& wall = services.clock;
    // Holds the clock by reference, so `services.clock` must outlive the reminder service that
    // calls this.
    auto utcNow = [&wall] { return wall.now(); };
    std::unique_ptr<ReminderService> reminders;
    if (dataDir.empty())
        reminders = std::make_unique<RecordingReminderService>(utcNow);
    else
        reminders = DesktopReminderService::forDesktop(dataDir / "reminders.json", utcNow, services.log, services.queue,
                                                       settings.reminders.desktopNotifications);
    // Shared ownership keeps the lambda below copyable, and its copies all draw from one seeded
    // sequence.
    auto draws = std::make_shared<Random>(seed);
    // Dividing by 2^32 maps a 32-bit draw into [0, 1): 2147483648 gives 0.5, and the largest,
    // 4294967295, stays just below 1.
    auto ads = std::make_unique<SimulatedAdNetwork>(services.queue, settings.simulatedAds, clock,
                                                    [draws] { return static_cast<double>(draws->nextU32()) / 4294967296.0; });
    ads->startWorker();
    auto links = std::make_unique<BrowserLinkOpener>(settings);
    // `settings` is given away here, so the reminders, ads and links that read from it have to be
    // built before this.
    auto phone =
        std::make_unique<PhoneServices>(std::move(settings), std::move(links), std::make_unique<ClipboardShareService>(clock),
                                        std::move(reminders), std::move(ads));
    phone->plugInto(services);
    return phone;
#endif
}

}  // namespace lv::sdl

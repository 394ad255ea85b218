// The web page's bindings of the phone-only services: new tabs, the share sheet or clipboard, kept reminders, the
// browser's vibration and wake lock, and the simulated ad network, which the page's timer polls in real time (a
// page has no threads).
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/PhoneServices.h"

namespace lv::web {

class PagePhoneServices final : public PhoneServices {
public:
    // Plugs the services into `services`. Reminders are kept in `dataDir`/reminders.json (only in memory with no
    // data directory); `seed` seeds the ad network's fill draws.
    static std::unique_ptr<PhoneServices> create(Settings settings, Services& services, const std::filesystem::path& dataDir,
                                                 std::uint64_t seed);

    PagePhoneServices(Settings settings, std::unique_ptr<LinkOpener> links, std::unique_ptr<ShareService> share,
                      std::unique_ptr<ReminderService> reminders, std::unique_ptr<AdNetwork> ads);
    // Stops the timer before the network it polls goes.
    ~PagePhoneServices() override;

private:
    long pollTimer_ = 0;
};

}  // namespace lv::web

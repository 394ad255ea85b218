// The desktop's bindings of the phone-only services: the system browser, the clipboard, desktop reminders and
// the simulated ad network answering in real time.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/PhoneServices.h"

namespace lv::sdl {

// Plugs the services into `services`. Reminders are kept in `dataDir`/reminders.json; with no data directory
// (an in-memory store) they are only recorded. `seed` seeds the ad network's fill draws.
std::unique_ptr<PhoneServices> desktopPhoneServices(Settings settings, Services& services, const std::filesystem::path& dataDir,
                                                    std::uint64_t seed);

}  // namespace lv::sdl

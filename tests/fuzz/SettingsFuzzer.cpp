// Fuzzes the settings file reader with arbitrary text: it never crashes, an error names the file, and settings it
// accepts are ones the game can play with (numbers in their ranges, reminders paired, addresses the desktop opens).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Settings.h"

namespace {

bool inRange(double v, double least, double most) {
    return std::isfinite(v) && v >= least && v <= most;
}

bool webAddress(const std::string& address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

bool usable(const lv::Settings& s) {
    const auto& sim = s.simulatedAds;
    if (!inRange(sim.fillRate, 0, 1) || !inRange(sim.loadDelaySeconds, 0, 600) || !inRange(sim.interstitialSeconds, 1, 60) ||
        !inRange(sim.videoSeconds, 1, 120))
        return false;
    if (s.reminders.titles.empty() || s.reminders.titles.size() != s.reminders.messages.size()) return false;
    for (const std::string* text : {&s.store.gamePackage, &s.store.hopvalePackage, &s.store.tapquellPackage, &s.ads.applicationId,
                                    &s.ads.bannerUnit, &s.ads.interstitialUnit, &s.ads.gemsVideoUnit, &s.ads.continueVideoUnit})
        if (text->empty()) return false;
    if (s.store.webPagePattern.find("{id}") == std::string::npos) return false;
    return webAddress(s.store.webPagePattern) && webAddress(s.store.gameWebPage) && webAddress(s.store.socialPage) &&
           lv::adFaultFromName(lv::adFaultName(sim.fault)) == sim.fault;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lv::SettingsLoad load = lv::parseSettings(text, "settings.json");
    if (load.ok()) {
        if (!usable(load.settings)) std::abort();
    } else if (!load.error.starts_with("settings.json: ") || load.error.size() <= 15) {
        std::abort();
    }
    // The same text reads the same way again: nothing depends on what an earlier read left behind.
    const lv::SettingsLoad again = lv::parseSettings(text, "settings.json");
    if (again.error != load.error) std::abort();
    return 0;
}

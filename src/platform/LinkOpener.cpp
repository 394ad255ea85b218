// The allow-list in front of every link binding, and the desktop's reading of store links.
#include "platform/LinkOpener.h"

#include <algorithm>

#include "platform/Log.h"

namespace lv {

// An address must match an entry of own_ exactly, character for character, before open() passes it
// to the subclass's launch(); a different letter case or a trailing slash is enough for a refusal.
// desktopAddress() takes no part in that check and only rewrites text.
bool LinkOpener::allows(const std::string& address) const {
    return std::find(own_.begin(), own_.end(), address) != own_.end();
}

bool LinkOpener::open(const std::string& address) {
    if (!allows(address)) {
        refused_.push_back(address);
        if (log_) log_->debug("link refused (not one of the game's own addresses): " + address);
        return false;
    }
    std::string why;
    if (launch(address, why)) return true;
    if (log_) log_->debug("link could not be opened: " + address + (why.empty() ? "" : ": " + why));
    return false;
}

std::string desktopAddress(const std::string& address, const std::string& webPagePattern) {
    constexpr std::string_view market = "market://details?id=";
    if (!address.starts_with(market)) return address;
    const std::string id = address.substr(market.size());
    std::string out = webPagePattern;
    // The search resumes behind the inserted id, so an id that itself contains "{id}" is not
    // expanded again and the loop ends.
    for (auto at = out.find("{id}"); at != std::string::npos; at = out.find("{id}", at + id.size())) out.replace(at, 4, id);
    return out;
}

}  // namespace lv

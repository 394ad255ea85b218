// Handing an allowed address to the page, which opens it in a new tab.
#include "platform/web/PageLinkOpener.h"

#include "platform/web/PageActions.h"

namespace lv::web {

bool PageLinkOpener::launch(const std::string& address, std::string&) {
    // A browser has no store app to take a market:// link: the store's web page opens instead.
    openLink(desktopAddress(address, webPagePattern_));
    return true;
}

}  // namespace lv::web

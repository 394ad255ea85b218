// The web page's links: a new tab, with a store link read as the store's web page, as on the desktop.
#pragma once
#include <string>

#include "platform/LinkOpener.h"
#include "platform/Settings.h"

namespace lv::web {

class PageLinkOpener final : public LinkOpener {
public:
    explicit PageLinkOpener(const Settings& settings)
        : LinkOpener(settings.ownAddresses()), webPagePattern_(settings.store.webPagePattern) {}

protected:
    bool launch(const std::string& address, std::string& why) override;

private:
    std::string webPagePattern_;
};

}  // namespace lv::web

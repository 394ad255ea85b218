// The desktop's links: a store link opens the web page of the same package in the system browser.
#pragma once
#include <string>

#include "platform/LinkOpener.h"
#include "platform/Settings.h"

namespace lv::sdl {

class BrowserLinkOpener final : public LinkOpener {
public:
    explicit BrowserLinkOpener(const Settings& settings)
        : LinkOpener(settings.ownAddresses()), webPagePattern_(settings.store.webPagePattern) {}

protected:
    bool launch(const std::string& address, std::string& why) override;

private:
    std::string webPagePattern_;
};

}  // namespace lv::sdl

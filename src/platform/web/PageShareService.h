// The web page's sharing: the browser's share sheet, or the clipboard with a "Copied" notice where it has none.
#pragma once
#include "platform/ShareService.h"

namespace lv::web {

class PageShareService final : public ShareService {
public:
    using ShareService::ShareService;

protected:
    std::optional<std::string> send(const std::string& subject, const std::string& text, std::string& why) override;
};

}  // namespace lv::web

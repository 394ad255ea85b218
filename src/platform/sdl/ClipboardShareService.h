// The desktop's sharing: the subject and text go on the clipboard and a "Copied" notice shows.
#pragma once
#include "platform/ShareService.h"

namespace lv::sdl {

class ClipboardShareService final : public ShareService {
public:
    using ShareService::ShareService;

protected:
    std::optional<std::string> send(const std::string& subject, const std::string& text, std::string& why) override;
};

}  // namespace lv::sdl

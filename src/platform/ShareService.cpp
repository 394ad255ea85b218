// The notice every share binding raises, and the clipboard's layout of a shared text.
#include "platform/ShareService.h"

#include "platform/Log.h"

namespace lv {

void ShareService::share(const std::string& subject, const std::string& text) {
    std::string why;
    const std::optional<std::string> note = send(subject, text, why);
    if (!note) {
        if (log_) log_->debug("sharing failed" + (why.empty() ? "" : ": " + why));
        return;
    }
    if (!note->empty()) notice_ = ShareNotice{*note, clock_(), ++serial_};
}

std::optional<ShareNotice> ShareService::notice() const {
    if (notice_ && clock_() - notice_->raisedAt < kNoticeSeconds) return notice_;
    return std::nullopt;
}

std::string clipboardText(const std::string& subject, const std::string& text) {
    return subject + "\n" + text;
}

}  // namespace lv

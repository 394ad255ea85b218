// Sharing a text with a subject (the high score). A phone hands it to its share sheet; the desktop copies it to
// the clipboard and raises a short notice the screens show ("Copied"), since nothing else would tell the player.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/RealClock.h"

namespace lv {

class Log;

// A short note for the screens to show after a share. `serial` grows with every notice, so a screen can tell a
// second share from the first one still showing.
struct ShareNotice {
    std::string text;
    double raisedAt = 0.0;  // on the service's real clock
    std::uint64_t serial = 0;
};

class ShareService {
public:
    static constexpr double kNoticeSeconds = 2.0;
    // The notice of a text put on the clipboard; a screen that knows what it shared says so in its own words.
    static constexpr const char* kCopied = "Copied";

    explicit ShareService(RealClock clock) : clock_(std::move(clock)) {}
    virtual ~ShareService() = default;
    ShareService(const ShareService&) = delete;
    ShareService& operator=(const ShareService&) = delete;

    // Offers the text to the player's ways of sharing; a failure is logged when a log is set.
    void share(const std::string& subject, const std::string& text);
    // The notice while it is fresh (kNoticeSeconds of real time), else none.
    std::optional<ShareNotice> notice() const;
    void setLog(Log* log) { log_ = log; }

protected:
    // The binding. Returns the notice to raise ("" for none); on failure returns nullopt and says why.
    virtual std::optional<std::string> send(const std::string& subject, const std::string& text, std::string& why) = 0;

private:
    RealClock clock_;
    std::optional<ShareNotice> notice_;
    std::uint64_t serial_ = 0;
    Log* log_ = nullptr;
};

// Headless and tests: remembers what was shared and raises the same notice as the desktop.
class RecordingShareService final : public ShareService {
public:
    struct Shared {
        std::string subject, text;
    };
    using ShareService::ShareService;
    const std::vector<Shared>& shared() const { return shared_; }

protected:
    std::optional<std::string> send(const std::string& subject, const std::string& text, std::string&) override {
        shared_.push_back({subject, text});
        return std::string(kCopied);
    }

private:
    std::vector<Shared> shared_;
};

// What the desktop puts on the clipboard: the subject, a line break, the text.
std::string clipboardText(const std::string& subject, const std::string& text);

}  // namespace lv

// The game's local reminders: withdraw all it scheduled, schedule one that the system shows after a delay even
// when the game is not running, and list what is pending.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Colour.h"

namespace lv {

// One reminder as the game fills it in. The fields after `message` only matter on a phone, whose notification
// takes them; a desktop shows the title and message.
struct Reminder {
    std::int32_t id = 0;
    std::int64_t delaySeconds = 0;
    std::string title;
    std::string message;
    std::string ticker = "Ticker";
    bool sound = false;
    bool vibrate = true;
    bool light = true;
    std::string smallIcon = "bell";
    Colour32 smallIconColour{1, 249, 250, 255};
    std::string largeIcon = "app_icon";
};

// A reminder waiting to be shown, with the UTC time (seconds since 1970) it is due.
struct PendingReminder {
    Reminder reminder;
    std::int64_t dueAt = 0;
};

class ReminderService {
public:
    virtual ~ReminderService() = default;
    // Withdraws every reminder this game has scheduled.
    virtual void cancelAll() = 0;
    // Schedules one reminder `delaySeconds` from now; the system shows it even if the game has quit.
    virtual void schedule(const Reminder& reminder) = 0;
    virtual std::vector<PendingReminder> pending() const = 0;
    // The player's return-reminder switch, applied at once. A service that only records its reminders (a web
    // page, a headless run) keeps doing so whatever the switch says.
    virtual void showNotifications(bool /*on*/) {}
};

// Headless and tests: keeps the reminders in memory, due from the wall clock it is given.
class RecordingReminderService final : public ReminderService {
public:
    explicit RecordingReminderService(std::function<std::int64_t()> utcNow) : utcNow_(std::move(utcNow)) {}
    void cancelAll() override {
        pending_.clear();
        ++cancels_;
    }
    void schedule(const Reminder& reminder) override { pending_.push_back({reminder, utcNow_() + reminder.delaySeconds}); }
    std::vector<PendingReminder> pending() const override { return pending_; }
    int cancels() const { return cancels_; }

private:
    std::function<std::int64_t()> utcNow_;
    std::vector<PendingReminder> pending_;
    int cancels_ = 0;
};

}  // namespace lv

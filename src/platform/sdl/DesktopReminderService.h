// The desktop's reminders: kept in a small JSON file in the data directory (so they can be listed and withdrawn
// across launches) and, when the player has switched desktop notifications on and the desktop has systemd-run and
// notify-send, also scheduled as a user timer that shows a desktop notification when it is due, whether the game
// runs or not.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ReminderService.h"

namespace lv {
class Log;
class ServiceQueue;
}  // namespace lv

namespace lv::sdl {

class CommandRunner;

class DesktopReminderService final : public ReminderService {
public:
    using RunCommand = std::function<void(std::vector<std::string>)>;

    // `runCommand` runs a helper program from an argument vector without waiting for it; empty when the desktop
    // cannot show notifications (then the reminders are only kept in the file). With `notify` false the reminders
    // are only kept too, and the timers an earlier launch set are stopped at once: the player switched them off.
    // File failures go to `log`.
    DesktopReminderService(std::filesystem::path file, std::function<std::int64_t()> utcNow, Log& log, RunCommand runCommand,
                           bool notify = true);
    ~DesktopReminderService() override;

    // The desktop's own: notifications through systemd-run and notify-send when `notify` (the player's setting)
    // and both programs are on PATH, with their failures reaching the log through the service queue.
    static std::unique_ptr<DesktopReminderService> forDesktop(std::filesystem::path file, std::function<std::int64_t()> utcNow,
                                                              Log& log, ServiceQueue& queue, bool notify);

    void cancelAll() override;
    void schedule(const Reminder& reminder) override;
    // The reminders not yet due.
    std::vector<PendingReminder> pending() const override;
    // Switched on, the reminders already kept get their timers for the time they have left; switched off, every
    // timer the game set is stopped.
    void showNotifications(bool on) override;
    bool showsNotifications() const { return notify_ && run_; }

    // The name of the user timer that shows a reminder.
    static std::string timerUnit(const PendingReminder& r);

private:
    void load();
    void save();
    void stopTimers();
    void startTimer(const PendingReminder& r, std::int64_t delaySeconds);

    std::filesystem::path file_;
    std::function<std::int64_t()> utcNow_;
    Log& log_;
    RunCommand run_;
    bool notify_;
    std::unique_ptr<CommandRunner> runner_;
    std::vector<PendingReminder> reminders_;
    // The user timers set for the reminders above, by unit name: what cancelling has to stop.
    std::vector<std::string> timers_;
};

}  // namespace lv::sdl

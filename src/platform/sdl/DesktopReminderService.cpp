// Reminders in a JSON file beside the store, and as systemd user timers that run notify-send.
#include "platform/sdl/DesktopReminderService.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/Log.h"
#include "platform/sdl/CommandRunner.h"

namespace lv::sdl {

namespace {

using nlohmann::json;

}  // namespace

DesktopReminderService::DesktopReminderService(std::filesystem::path file, std::function<std::int64_t()> utcNow, Log& log,
                                               RunCommand runCommand, bool notify)
    : file_(std::move(file)), utcNow_(std::move(utcNow)), log_(log), run_(std::move(runCommand)), notify_(notify) {
    load();
    // Switched off since a launch that set timers: they go now, not when they would have shown.
    if (!notify_ && run_ && !timers_.empty()) {
        stopTimers();
        save();
    }
}

// Defaulted here, where CommandRunner is a complete type, because destroying runner_ needs its
// definition. That in turn runs the commands still waiting.
DesktopReminderService::~DesktopReminderService() = default;

std::unique_ptr<DesktopReminderService> DesktopReminderService::forDesktop(std::filesystem::path file,
                                                                           std::function<std::int64_t()> utcNow, Log& log,
                                                                           ServiceQueue& queue, bool notify) {
    const char* path = std::getenv("PATH");
    if (!CommandRunner::onPath("systemd-run", path) || !CommandRunner::onPath("notify-send", path))
        return std::make_unique<DesktopReminderService>(std::move(file), std::move(utcNow), log, RunCommand{});
    // The runner's failures come from its own thread: they reach the log on the main loop.
    auto runner = std::make_unique<CommandRunner>(
        [&queue, &log](std::string line) { queue.post([&log, line = std::move(line)] { log.debug("reminder: " + line); }); });
    CommandRunner* r = runner.get();
    auto service = std::make_unique<DesktopReminderService>(
        std::move(file), std::move(utcNow), log, [r](std::vector<std::string> argv) { r->run(std::move(argv)); }, notify);
    service->runner_ = std::move(runner);
    return service;
}

// Built only from saved fields, so a list loaded in a later run still names the timers set
// earlier. Id 7 due at 1700000000 gives "lumivax-reminder-1700000000-7".
std::string DesktopReminderService::timerUnit(const PendingReminder& r) {
    return "lumivax-reminder-" + std::to_string(r.dueAt) + "-" + std::to_string(r.reminder.id);
}

void DesktopReminderService::stopTimers() {
    if (run_)
        for (const std::string& unit : timers_) run_({"systemctl", "--user", "stop", unit + ".timer"});
    timers_.clear();
}

void DesktopReminderService::cancelAll() {
    stopTimers();
    reminders_.clear();
    save();
}

void DesktopReminderService::schedule(const Reminder& reminder) {
    const PendingReminder r{reminder, utcNow_() + reminder.delaySeconds};
    reminders_.push_back(r);
    if (showsNotifications()) timers_.push_back(timerUnit(r));
    save();
    if (showsNotifications()) startTimer(r, reminder.delaySeconds);
}

void DesktopReminderService::startTimer(const PendingReminder& r, std::int64_t delaySeconds) {
    // "--" ends the options of each program, so a title that starts with a dash stays a title.
    run_({"systemd-run", "--user", "--quiet", "--collect", "--unit=" + timerUnit(r),
          "--on-active=" + std::to_string(delaySeconds) + "s", "--timer-property=AccuracySec=1min", "--", "notify-send",
          "--app-name=Lumivax", "--", r.reminder.title, r.reminder.message});
}

void DesktopReminderService::showNotifications(bool on) {
    if (on == notify_) return;
    notify_ = on;
    if (!on) {
        stopTimers();
        save();
        return;
    }
    if (!run_) return;
    const std::int64_t now = utcNow_();
    for (const PendingReminder& r : reminders_) {
        if (r.dueAt <= now || std::find(timers_.begin(), timers_.end(), timerUnit(r)) != timers_.end()) continue;
        timers_.push_back(timerUnit(r));
        startTimer(r, r.dueAt - now);
    }
    save();
}

std::vector<PendingReminder> DesktopReminderService::pending() const {
    std::vector<PendingReminder> out;
    const std::int64_t now = utcNow_();
    // Entries that have come due are skipped but stay in the list and the file until cancelAll().
    // One due at 4600 is returned at 4599 and no longer at 4600.
    for (const PendingReminder& r : reminders_)
        if (r.dueAt > now) out.push_back(r);
    return out;
}

void DesktopReminderService::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        const json doc = json::parse(text);
        for (const json& item : doc.at("reminders")) {
            PendingReminder r;
            r.reminder.id = item.at("id").get<std::int32_t>();
            r.reminder.title = item.at("title").get<std::string>();
            r.reminder.message = item.at("message").get<std::string>();
            r.reminder.delaySeconds = item.at("delaySeconds").get<std::int64_t>();
            r.dueAt = item.at("dueAt").get<std::int64_t>();
            // Only the game's own units: a list edited by hand never stops another program's timer.
            if (const auto timer = item.find("timer"); timer != item.end() && timer->get<std::string>() == timerUnit(r))
                timers_.push_back(timerUnit(r));
            reminders_.push_back(std::move(r));
        }
    } catch (const json::exception& e) {
        // A damaged list is only a list: it starts empty, and the next save writes a good one.
        reminders_.clear();
        timers_.clear();
        log_.debug("reminder list " + file_.string() + " is damaged and starts empty: " + e.what());
    }
}

void DesktopReminderService::save() {
    json list = json::array();
    for (const PendingReminder& r : reminders_)
        list.push_back({{"id", r.reminder.id},
                        {"title", r.reminder.title},
                        {"message", r.reminder.message},
                        {"delaySeconds", r.reminder.delaySeconds},
                        {"dueAt", r.dueAt},
                        {"timer", std::find(timers_.begin(), timers_.end(), timerUnit(r)) != timers_.end() ? timerUnit(r) : ""}});
    const std::string text = json{{"reminders", list}}.dump(2) + "\n";
    // Written beside and renamed over, so a crash leaves the old list or the new one, never half of one.
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path temp = file_.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            log_.debug("reminder list " + file_.string() + " cannot be written");
            return;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) log_.debug("reminder list " + file_.string() + " cannot be written: " + ec.message());
}

}  // namespace lv::sdl

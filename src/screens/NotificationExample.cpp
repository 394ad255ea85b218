// Scheduling the return reminder, at most once per new day.
#include "screens/NotificationExample.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/EventRecorder.h"
#include "platform/PrefStore.h"
#include "platform/ReminderService.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Wiring.h"
#include "shared/PrefKeys.h"

namespace lv {

void NotificationExample::start() {
    Scene& s = scene();
    if (const Settings* settings = s.services().settings) {
        Titles_ = settings->reminders.titles;
        Messages_ = settings->reminders.messages;
    }
    // The drawn index picks a title and its message together.
    if (Titles_.size() != Messages_.size()) {
        sceneFault(s.log(), "NotificationExample: " + std::to_string(Titles_.size()) + " titles for " +
                                std::to_string(Messages_.size()) + " messages");
        return;
    }

    // The menu lowers the flag at its creation when it sees a new day; within a day only the first start schedules.
    PrefStore& prefs = s.prefs();
    DayNotifications_ = prefs.getInt(keys::notifications);
    if (DayNotifications_ != 0) return;
    ReminderService* reminders = s.services().reminders;
    if (!reminders) return;
    prefs.setInt(keys::notifications, 1);
    reminders->cancelAll();
    DayNotifications_ = 1;
    if (Messages_.empty()) {
        s.log().debug("no reminder texts: no reminder scheduled");
        return;
    }

    // Drawn from the looks' generator: which day the game starts on must never change a seeded run's course.
    Random& draws = s.fxRandom();
    randomMessage_ = draws.rangeInt(0, static_cast<int>(Messages_.size()));
    Reminder reminder;
    reminder.id = draws.rangeInt(0, std::numeric_limits<std::int32_t>::max());
    reminder.delaySeconds = delaySeconds;
    // In the player's language; a text the settings file gives instead is sent as it is written.
    reminder.title = Text(Titles_[static_cast<std::size_t>(randomMessage_)]).in(s.language());
    reminder.message = Text(Messages_[static_cast<std::size_t>(randomMessage_)]).in(s.language());
    reminders->schedule(reminder);
    s.recorder().record("reminder_scheduled", [&] {
        return nlohmann::json{
            {"id", reminder.id}, {"title", reminder.title}, {"message", reminder.message}, {"delaySeconds", delaySeconds}};
    });
}

}  // namespace lv

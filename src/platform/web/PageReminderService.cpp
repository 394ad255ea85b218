// Keeping reminders and noting them in the page.
#include "platform/web/PageReminderService.h"

#include "platform/web/PageActions.h"

namespace lv::web {

void PageReminderService::cancelAll() {
    kept_->cancelAll();
    clearReminders();
}

void PageReminderService::schedule(const Reminder& reminder) {
    kept_->schedule(reminder);
    noteReminder(reminder.id, reminder.delaySeconds, reminder.title, reminder.message);
}

}  // namespace lv::web

// The web page's reminders: a page cannot show anything once it is closed, so a reminder is only kept. The list
// is a file in the data directory (on IndexedDB, like the store), and each reminder is noted in the page too.
#pragma once
#include <memory>

#include "platform/ReminderService.h"

namespace lv::web {

class PageReminderService final : public ReminderService {
public:
    // `kept` holds the list (the desktop's file-backed service without notifications, or a recording one).
    explicit PageReminderService(std::unique_ptr<ReminderService> kept) : kept_(std::move(kept)) {}

    void cancelAll() override;
    void schedule(const Reminder& reminder) override;
    std::vector<PendingReminder> pending() const override { return kept_->pending(); }

private:
    std::unique_ptr<ReminderService> kept_;
};

}  // namespace lv::web

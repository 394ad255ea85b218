// The return reminder: once on each new day the game is started, every earlier reminder is withdrawn and one is
// scheduled that invites the player back three days later.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace lv {

class NotificationExample : public ComponentOf<NotificationExample> {
public:
    static constexpr long long delaySeconds = 3LL * 24 * 60 * 60;

    int DayNotifications = 0;  // the stored "Notifications" flag as read at start
    // The reminder texts and their titles, pairing up by index; the settings' texts replace them at start.
    std::vector<std::string> Messages = {"Come Play!", "We Miss You", "You Know You Want To"};
    std::vector<std::string> Titles = {"Bored?", "Come Back!", "Time To Play"};
    int randomMessage = 0;  // the pair drawn at start

    void start() override;
};

}  // namespace lv

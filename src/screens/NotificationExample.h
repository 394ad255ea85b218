// The return reminder: once on each new day the game is started, every earlier reminder is withdrawn and one is
// scheduled that invites the player back three days later.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace lv {

class NotificationExample : public ComponentOf<NotificationExample> {
public:
    static constexpr long long delaySeconds = 3LL * 24 * 60 * 60;

    // The reminder texts and their titles, pairing up by index; the settings' texts replace them at start.
    static constexpr std::array<std::string_view, 3> defaultMessages = {"Come Play!", "We Miss You", "You Know You Want To"};
    static constexpr std::array<std::string_view, 3> defaultTitles = {"Bored?", "Come Back!", "Time To Play"};

    void start() override;

private:
    int DayNotifications_ = 0;  // the stored "Notifications" flag as read at start
    std::vector<std::string> Messages_{defaultMessages.begin(), defaultMessages.end()};
    std::vector<std::string> Titles_{defaultTitles.begin(), defaultTitles.end()};
    int randomMessage_ = 0;  // the pair drawn at start
};

}  // namespace lv

// Links, sharing and reminders as the game sees them headless: only the game's own addresses open, a share
// leaves its text and a short notice, reminders are listed until cancelled.
#include <gtest/gtest.h>

#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/ReminderService.h"
#include "platform/Settings.h"
#include "platform/ShareService.h"

namespace lv {
namespace {

TEST(LinkOpener, OpensOnlyTheGamesOwnAddresses) {
    Settings settings;
    // Set before ownAddresses() is read, so the list holds this package id and the default id
    // counts as foreign further down.
    settings.store.hopvalePackage = "org.example.hop";
    RecordingLinkOpener links(settings.ownAddresses());
    Log log;
    links.setLog(&log);
    for (const std::string& own : settings.ownAddresses()) EXPECT_TRUE(links.open(own)) << own;
    EXPECT_EQ(links.opened(), settings.ownAddresses());

    // Near misses as well as plain strangers: an extra parameter, a path that climbs out, a
    // leading space and the empty string must all fail, so matching a prefix would not be enough.
    const std::string foreign[] = {
        "market://details?id=com.lumivax.hopvale",  // the default id, replaced by the settings
        "market://details?id=org.example.hop&referrer=x", "file:///etc/passwd", "https://twitter.com/lumivaxgames/../other", "",
        " market://details?id=com.lumivax.game",
    };
    for (const std::string& address : foreign) EXPECT_FALSE(links.open(address)) << address;
    EXPECT_EQ(links.opened().size(), settings.ownAddresses().size());
    EXPECT_EQ(links.refused().size(), std::size(foreign));
    // The log was attached before the accepted addresses were opened, so this count also shows
    // that they logged nothing.
    ASSERT_EQ(log.lines().size(), std::size(foreign));
    // Index 2 is the third foreign address: refusals are logged in the order they were tried.
    EXPECT_NE(log.lines()[2].find("file:///etc/passwd"), std::string::npos);
}

TEST(LinkOpener, StoreLinksReadAsWebPagesOnTheDesktop) {
    const std::string pattern = "https://store.example/apps?id={id}&hl=en";
    EXPECT_EQ(desktopAddress("market://details?id=com.lumivax.game", pattern),
              "https://store.example/apps?id=com.lumivax.game&hl=en");
    EXPECT_EQ(desktopAddress("https://twitter.com/lumivaxgames", pattern), "https://twitter.com/lumivaxgames");
    // The id here is itself the placeholder. Both places in the pattern are filled, and the
    // inserted text is not searched again, which would never end.
    EXPECT_EQ(desktopAddress("market://details?id={id}", "https://x/{id}/{id}"), "https://x/{id}/{id}");
}

TEST(ShareService, LeavesTheTextAndAShortNotice) {
    // The service reads this variable through the lambda, so moving it moves the service's time
    // without waiting.
    double now = 100.0;
    RecordingShareService share([&now] { return now; });
    EXPECT_FALSE(share.notice());
    share.share("Lumivax", "beat 1234");
    ASSERT_EQ(share.shared().size(), 1u);
    EXPECT_EQ(share.shared()[0].subject, "Lumivax");
    EXPECT_EQ(share.shared()[0].text, "beat 1234");
    ASSERT_TRUE(share.notice());
    EXPECT_EQ(share.notice()->text, "Copied");
    const auto first = share.notice()->serial;
    now += ShareService::kNoticeSeconds - 0.01;
    EXPECT_TRUE(share.notice());
    // First 0.01 s before the notice runs out, now 0.01 s past it.
    now += 0.02;
    EXPECT_FALSE(share.notice());
    share.share("Lumivax", "again");
    ASSERT_TRUE(share.notice());
    // Both notices may carry the same text; the growing serial tells the second from the first.
    EXPECT_GT(share.notice()->serial, first);
    EXPECT_EQ(clipboardText("Lumivax", "beat 1234"), "Lumivax\nbeat 1234");
}

TEST(ReminderService, ScheduledRemindersAreListedUntilCancelled) {
    std::int64_t utc = 1'000'000;
    RecordingReminderService reminders([&utc] { return utc; });
    Reminder r;
    r.id = 7;
    r.delaySeconds = 3 * 86400;
    r.title = "Bored?";
    r.message = "Come Play!";
    reminders.schedule(r);
    ASSERT_EQ(reminders.pending().size(), 1u);
    // The due time is absolute: 1,000,000 plus three days of 86,400 s is 1,259,200.
    EXPECT_EQ(reminders.pending()[0].dueAt, 1'000'000 + 3 * 86400);
    EXPECT_EQ(reminders.pending()[0].reminder.title, "Bored?");
    reminders.cancelAll();
    EXPECT_TRUE(reminders.pending().empty());
    utc += 86400;
    reminders.schedule(r);
    // Scheduled again one day later, the same delay counts from the new time and gives 1,345,600.
    // The cancelled entry must not reappear in front of it.
    EXPECT_EQ(reminders.pending().at(0).dueAt, 1'000'000 + 4 * 86400);
}

}  // namespace
}  // namespace lv

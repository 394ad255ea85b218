// Today's course: the menu's button, the panel's best and history, playing the day's course and sharing its score.
#include "screens/DailyCourseOffer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/ShareService.h"
#include "platform/Text.h"
#include "platform/Wiring.h"
#include "shared/RunState.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

// Where the button stands when it has its row to itself: it shares the row with the one beside it (to its right).
constexpr float kAloneShift = 118.0f;

constexpr Colour32 kTodayBar{255, 221, 51, 255};
constexpr Colour32 kDayBar{0, 229, 255, 255};

}  // namespace

int DailyCourseOffer::today() const {
    return daily::dayOf(scene().services().clock.now());
}

std::array<int, daily::historyDays> DailyCourseOffer::history(const PrefStore& store, int day) {
    std::array<int, daily::historyDays> out{};
    for (int i = 0; i < daily::historyDays; ++i) {
        const int d = day - (daily::historyDays - 1) + i;
        out[static_cast<std::size_t>(i)] = d >= 1 ? std::max(0, daily::bestOf(store, d)) : 0;
    }
    return out;
}

std::string DailyCourseOffer::shareText(int score, int day, const std::string& storeWebPage, Language language) {
    // The date names the course: every player who opens "Today's course" that day climbs the same one. The score
    // and the date in plain digits, as a separator would read as two numbers in some languages.
    return Text("I climbed {0} on the course of {1} in Lumivax! Climb the same course today from \"Today's course\": \n {2}")
        .with(Text::plain(std::to_string(score)))
        .with(Text::plain(daily::dateOf(day)))
        .with(Text::plain(storeWebPage))
        .in(language);
}

void DailyCourseOffer::start() {
    checkWired(wiring, "DailyCourseOffer", scene().log());
    if (wiring.panel) wiring.panel->setActive(false);
    placeButton();
}

void DailyCourseOffer::update() {
    placeButton();
    if (!wiring.panel || !wiring.panel->activeSelf()) return;
    // A panel left open over midnight shows the new day.
    if (today() != shownDay_) fill();
    if (!wiring.notice) return;
    const ShareService* share = scene().services().share;
    const auto notice = share ? share->notice() : std::nullopt;
    const bool showing = notice && !notice->text.empty();
    wiring.notice->say(!showing                                ? Text()
                       : notice->text == ShareService::kCopied ? Text("Score and course copied")
                                                               : Text(notice->text));
}

void DailyCourseOffer::placeButton() {
    if (!wiring.button) return;
    // The button shows where the menu's other offers do: not while the store says progress is not being saved,
    // whose notice stands in their row.
    const PrefStore* store = scene().services().prefs;
    const bool saveNoticeShows = store && !store->problem().empty();
    if (wiring.button->activeSelf() == saveNoticeShows) wiring.button->setActive(!saveNoticeShows);
    if (Animator* animator = wiring.button->get<Animator>())
        animator->visualOffset.x = wiring.beside && wiring.beside->activeSelf() ? 0.0f : kAloneShift;
}

void DailyCourseOffer::fill() {
    const PrefStore& store = scene().prefs();
    shownDay_ = today();
    const std::array<int, daily::historyDays> days = history(store, shownDay_);
    const int todays = days.back();
    int best = 0, bestDay = 0, climbed = 0;
    for (int i = 0; i < daily::historyDays; ++i) {
        const int score = days[static_cast<std::size_t>(i)];
        if (score > 0) ++climbed;
        if (score > best) {
            best = score;
            bestDay = shownDay_ - (daily::historyDays - 1) + i;
        }
    }
    if (wiring.date)
        wiring.date->say(Text("Course of {0}, the same for every player today").with(Text::plain(daily::dateOf(shownDay_))));
    if (wiring.best) wiring.best->say(todays > 0 ? Text("TODAY'S BEST  {0}").with(todays) : Text("Not climbed yet today"));
    if (wiring.summary)
        wiring.summary->say(best > 0 ? Text("Climbed on {0} of the last 30 days; best {1} on {2}")
                                           .with(climbed)
                                           .with(best)
                                           .with(Text::plain(daily::dateOf(bestDay)))
                                     : Text("No course of the day climbed in the last 30 days"));
    for (int i = 0; i < daily::historyDays; ++i) {
        Image* bar = wiring.bars[static_cast<std::size_t>(i)];
        if (!bar) continue;
        const int score = days[static_cast<std::size_t>(i)];
        const bool isToday = i == daily::historyDays - 1;
        bar->rect.size.y =
            score > 0 ? std::max(emptyBar * 2.0f, barsHeight * static_cast<float>(score) / static_cast<float>(best)) : emptyBar;
        bar->colour = score > 0 ? Colour(isToday ? kTodayBar : kDayBar) : Colour(Colour32{255, 255, 255, 60});
    }
    if (wiring.firstDay) wiring.firstDay->say(Text::plain(daily::dateOf(shownDay_ - (daily::historyDays - 1))));
    if (wiring.share) wiring.share->setActive(todays > 0);
}

void DailyCourseOffer::Show() {
    if (wiring.buttonSound) wiring.buttonSound->play();
    fill();
    if (wiring.panel) wiring.panel->setActive(true);
    if (Animator* animator = wiring.panel ? wiring.panel->get<Animator>() : nullptr)
        if (animator->clips.contains(triggers::Open)) animator->setTrigger(triggers::Open);
    scene().recorder().record("daily_open", [&] {
        return nlohmann::json{{"date", daily::dateOf(shownDay_)}, {"best", daily::bestOf(scene().prefs(), shownDay_)}};
    });
}

void DailyCourseOffer::Hide() {
    if (wiring.buttonSound) wiring.buttonSound->play();
    if (wiring.panel) wiring.panel->setActive(false);
}

void DailyCourseOffer::Play() {
    if (wiring.buttonSound) wiring.buttonSound->play();
    // The scene's build takes the request: the run it starts climbs today's course.
    runState(scene()).daily().requestedDay = today();
    scene().requestReload();
}

void DailyCourseOffer::Share() {
    if (wiring.buttonSound) wiring.buttonSound->play();
    Scene& s = scene();
    const int day = today();
    const int score = daily::bestOf(s.prefs(), day);
    const Settings* settings = s.services().settings;
    const std::string body = shareText(score, day, settings ? settings->store.gameWebPage : std::string(), s.language());
    if (ShareService* share = s.services().share) share->share("Lumivax", body);
    s.recorder().record("share", [&] { return nlohmann::json{{"highScore", score}, {"daily", daily::dateOf(day)}}; });
}

}  // namespace lv

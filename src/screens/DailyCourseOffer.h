// The menu's "Today's course": its button, and its panel with today's best, the last 30 days' bests as bars, the
// day's course to play and the day's score to share. Playing it asks for the day's course and builds the scene
// anew: that run climbs the course every player climbs today, a normal run in everything else (the shop, the
// continues and the gems as always).
#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Language.h"
#include "shared/DailyCourse.h"

namespace lv {

class AudioSource;
class GameObject;
class Image;
class Label;
class PrefStore;

class DailyCourseOffer : public ComponentOf<DailyCourseOffer> {
public:
    struct Wiring {
        GameObject* button = nullptr;                   // the menu's button
        GameObject* beside = nullptr;                   // the button that may share its row: alone, this one stands centred
        GameObject* panel = nullptr;                    // the panel it opens
        Label* date = nullptr;                          // the day's date
        Label* best = nullptr;                          // today's best, or that the day's course is not climbed yet
        Label* summary = nullptr;                       // the 30 days: how many were climbed, and the best of them
        std::array<Image*, daily::historyDays> bars{};  // oldest first, today last
        Label* firstDay = nullptr;                      // the oldest bar's date
        GameObject* share = nullptr;                    // shown once today has a score
        Label* notice = nullptr;                        // what the share service did
        AudioSource* buttonSound = nullptr;
        template <class V>
        void visit(V& v) {
            v.need(button, "button");
            v.may(beside, "beside");
            v.need(panel, "panel");
            v.need(date, "date");
            v.need(best, "best");
            v.need(summary, "summary");
            for (Image*& bar : bars) v.need(bar, "bars");
            v.may(firstDay, "firstDay");
            v.may(share, "share");
            v.may(notice, "notice");
            v.may(buttonSound, "buttonSound");
        }
    };
    Wiring wiring;

    // The bars' height: the best of the 30 days fills it.
    static constexpr float barsHeight = 96.0f;
    static constexpr float emptyBar = 4.0f;  // a day not climbed

    // Today by the game's clock.
    int today() const;
    // The best of each of the 30 days up to `day`, oldest first.
    static std::array<int, daily::historyDays> history(const PrefStore& store, int day);
    // The share message for a day's best: the day's date names its course, which every player has that day.
    static std::string shareText(int score, int day, const std::string& storeWebPage, Language language);

    void start() override;
    void update() override;
    void Show();
    void Hide();
    // Builds the scene anew on today's course.
    void Play();
    void Share();

private:
    void fill();
    void placeButton();
    int shownDay_ = 0;
};

}  // namespace lv

// Sharing the high score and opening this game's store page.
#include "screens/RateAndShare.h"

#include <nlohmann/json.hpp>

#include "platform/EventRecorder.h"
#include "platform/LinkOpener.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/ShareService.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "shared/PrefKeys.h"

namespace lv {

std::string RateAndShare::shareText(int highScore, const std::string& storeWebPage, Language language) {
    // The game's name as the store spells it, so a friend who searches for it finds it; the score in plain
    // digits, as a separator would read as two numbers in some languages.
    return Text("Im playing Lumivax! See if you can beat my high score of {0}! \n {1}")
        .with(Text::plain(std::to_string(highScore)))
        .with(Text::plain(storeWebPage))
        .in(language);
}

void RateAndShare::update() {
    const ShareService* share = scene().services().share;
    const auto notice = share ? share->notice() : std::nullopt;
    const bool showing = notice && !notice->text.empty();
    // "Copied" alone would not say what: the player is told it is the high score and the game's link.
    if (wiring.noticeText)
        wiring.noticeText->say(!showing                                ? Text()
                               : notice->text == ShareService::kCopied ? Text(copiedNotice)
                                                                       : Text(notice->text));
    if (wiring.noticePlate) wiring.noticePlate->setEnabled(showing);
}

void RateAndShare::OnAndroidTextSharingClick() {
    Scene& s = scene();
    const int highscore = s.prefs().getInt(keys::highScore);
    const Settings* settings = s.services().settings;
    const std::string body = shareText(highscore, settings ? settings->store.gameWebPage : std::string(), s.language());
    if (ShareService* share = s.services().share) share->share(subject, body);
    s.recorder().record("share", [&] { return nlohmann::json{{"highScore", highscore}}; });
}

void RateAndShare::RateUs() {
    Scene& s = scene();
    s.prefs().setInt(keys::rated, 1);
    LinkOpener* links = s.services().links;
    const Settings* settings = s.services().settings;
    const bool opened = links && settings && links->open(storeLink(settings->store.gamePackage));
    s.recorder().record("link_open", [&] { return nlohmann::json{{"target", "rate"}, {"opened", opened}}; });
}

}  // namespace lv

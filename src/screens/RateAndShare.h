// Sharing the high score and rating the game: the share message with this game's store page, the store page
// opened by the rating button, and the share service's short notice shown on the menu.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Language.h"

namespace lv {

class Image;
class Label;

class RateAndShare : public ComponentOf<RateAndShare> {
public:
    static constexpr const char* subject = "Lumivax";  // the share message's subject

    // What the menu says once the share message is on the clipboard.
    static constexpr const char* copiedNotice = "High score and link copied";

    // Set in the scene: where the share service's notice shows, on a plate shown with it.
    struct Wiring {
        Label* noticeText = nullptr;
        Image* noticePlate = nullptr;

        template <class V>
        void visit(V& v) {
            v.may(noticeText, "noticeText");
            v.may(noticePlate, "noticePlate");
        }
    };
    Wiring wiring;

    // The share message for a high score and this game's store page on the web.
    static std::string shareText(int highScore, const std::string& storeWebPage, Language language = Language::English);

    void update() override;

    // The share button: offers the high score and the store page to the player's ways of sharing.
    void OnAndroidTextSharingClick();
    // The rating button: remembers that the player went to rate (no prompt comes again) and opens the store page.
    void RateUs();
};

}  // namespace lv

// The real scene's ball and screens with the phone's services recorded and a wall clock the test sets: the menu
// as a player first sees it, with the store given before the scene loads.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "TestWorld.h"
#include "platform/Camera.h"
#include "platform/PhoneServices.h"
#include "platform/Widgets.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "screens/MenuScript.h"
#include "shared/KeysForTools.h"

namespace lv::test {

struct MenuWorld {
    // 2024-01-01 00:00 UTC: day 8400 since 2001-01-01.
    static constexpr std::int64_t newYear2024 = 1704067200;

    TestWorld w;
    SceneParts parts;
    std::int64_t utcNow = newYear2024;
    double shareSeconds = 0.0;  // the share service's real clock
    std::unique_ptr<PhoneServices> phone;

    explicit MenuWorld(const std::function<void(PrefStore&)>& given = {}, Settings settings = {}, std::int64_t utc = newYear2024)
        : utcNow(utc) {
        synthesizeSounds(w.bank);
        // No camera mover: the view it would publish stands still, the game's own size.
        w.setView(11.0f * 540.0f / 960.0f, 11.0f);
        w.services.clock.now = [this] { return utcNow; };
        phone = recordingPhoneServices(
            std::move(settings), w.services, [this] { return shareSeconds; }, 1);
        if (given) given(*w.store);
        w.load([this](Scene& s) {
            parts = SceneParts{};
            GameObject& cam = s.create("Main Camera");
            cam.add<Camera>().orthographicSize = 5.5f;
            cam.setLocalPosition({0.0f, 0.0f, -10.0f});
            parts.camera = &cam;
            buildSlingshotTemplate(s, parts);
            buildBall(s, parts);
            buildScreens(s, parts);
        });
        w.frames(1);
    }

    Scene& s() { return w.s(); }
    PrefStore& store() { return *w.store; }
    MenuScript& menu() { return *parts.menu->get<MenuScript>(); }
    RecordingLinkOpener& links() { return static_cast<RecordingLinkOpener&>(phone->links()); }
    RecordingShareService& share() { return static_cast<RecordingShareService&>(phone->share()); }
    RecordingReminderService& reminders() { return static_cast<RecordingReminderService&>(phone->reminders()); }

    // The scene built anew, as after a run; the next frame starts it.
    void reload() {
        s().requestReload();
        w.frames(2);
    }
    GameObject& object(std::string_view name) {
        GameObject* o = s().findByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // A finger down and up on the middle of the named widget.
    void press(std::string_view name) {
        const Rect r = object(name).get<Widget>() ? object(name).get<Widget>()->canvasRect() : Rect{};
        tap(r.centre());
    }
    void tap(Vec2 canvasPoint) {
        const Vec2 at = s().ui().canvasToScreen(canvasPoint);
        w.finger.down(at);
        w.frames(1);
        w.finger.up();
        w.frames(1);
    }
    int timesPlayed(std::string_view clip) {
        int n = 0;
        for (const auto& p : s().audio().playLog()) n += p.clip == clip;
        return n;
    }
};

}  // namespace lv::test

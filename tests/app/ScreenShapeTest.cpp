// The game fills a phone's screen: the camera's width follows the screen's shape (its height times the screen's
// width over its height) from 9:16 to 9:21, a run keeps the shape its camera was made with when the window
// changes, and the next run takes the new one. The screens' canvas stands whole inside the view's safe area.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/UiDump.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "shared/RunState.h"

namespace lv {
namespace {

// A game opened on a 390 x 844 phone, its store in memory.
SessionConfig onAPhone() {
    SessionConfig config;
    config.inMemoryStore = true;
    config.screenWidth = 390;
    config.screenHeight = 844;
    return config;
}

float cameraAspect(GameSession& s) {
    const CameraShared& camera = s.state().camera();
    return camera.cameraWidth / camera.cameraHeight;
}

TEST(ScreenShape, TheCameraTakesTheWindowsShapeAtEachRunAndKeepsItDuringOne) {
    GameSession session(onAPhone());
    EXPECT_NEAR(cameraAspect(session), 390.0f / 844.0f, 1e-4f) << "the first run has the phone's shape";
    EXPECT_EQ(session.layOut(1170, 2532).view, (sdl::ViewRect{0, 0, 1170, 2532})) << "the whole screen";
    session.frame({}, 1.0f / 60.0f);

    // The window turns 9:16 during the run: the run's view keeps its shape, letterboxed; its camera is as it was.
    EXPECT_EQ(session.layOut(780, 1387).view, (sdl::ViewRect{69, 0, 641, 1387}));
    session.frame({}, 1.0f / 60.0f);
    EXPECT_NEAR(cameraAspect(session), 390.0f / 844.0f, 1e-4f);
    const float sideWall = session.state().camera().cameraWidth / 2.0f;

    // The next run is made for the window as it is now.
    session.layOut(780, 1387);
    session.scene().requestReload();
    session.frame({}, 1.0f / 60.0f);
    EXPECT_NEAR(cameraAspect(session), 780.0f / 1387.0f, 1e-3f);
    EXPECT_GT(session.state().camera().cameraWidth / 2.0f, sideWall) << "the playing field widened with the view";
    EXPECT_EQ(session.layOut(780, 1387).view, (sdl::ViewRect{0, 0, 780, 1387}));

    // A window taller than 9:21 is letterboxed to 9:21 at the next run.
    session.layOut(400, 1200);
    session.scene().requestReload();
    session.frame({}, 1.0f / 60.0f);
    EXPECT_NEAR(cameraAspect(session), 9.0f / 21.0f, 1e-3f);
}

TEST(ScreenShape, TheCanvasStandsWholeInsideTheSafeArea) {
    struct Case {
        Vec2 screen;
        ScreenInsets safe;
        float scale;
        Vec2 origin;
    };
    const Case cases[] = {
        {{540, 960}, {}, 1.0f, {0, 0}},                             // 9:16: the canvas is the view
        {{1080, 1920}, {}, 2.0f, {0, 0}},                           //
        {{390, 844}, {}, 390.0f / 540.0f, {0, 75.333f}},            // 9:19.5: centred, the world above and below
        {{1170, 2532}, {141, 0, 102, 0}, 2.1666667f, {0, 245.5f}},  // notch and home bar: inside what is left
        {{540, 960}, {40, 0, 0, 0}, 0.9583333f, {11.25f, 40.0f}},   // a notch on a 9:16 screen: a little smaller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        const CanvasFit fit = fitCanvas(c.screen, c.safe);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4f);
        EXPECT_NEAR(fit.origin.x, c.origin.x, 1e-2f);
        EXPECT_NEAR(fit.origin.y, c.origin.y, 1e-2f);
        EXPECT_NEAR(fit.toCanvas(fit.toScreen({100, 200})).y, 200.0f, 1e-3f);
    }
}

// The window's notch and home bar as they fall on the view: a bar around the view may keep it clear already.
TEST(ScreenShape, TheSafeAreaIsWhatTheNotchAndHomeBarCoverOfTheView) {
    const ScreenInsets phone{47.0f, 0.0f, 34.0f, 0.0f};
    {
        GameSession session(onAPhone());
        session.layOut(390, 844, phone);
        EXPECT_EQ(session.scene().input().safeArea(), phone) << "the view is the whole screen";
        const CanvasFit fit = session.scene().ui().canvasFit();
        EXPECT_NEAR(fit.scale, 390.0f / 540.0f, 1e-4f);
        EXPECT_NEAR(fit.origin.y, 81.833f, 1e-2f);
    }
    {
        SessionConfig config;  // a 9:16 run on the same phone: letterboxed, the bars are wider than the insets
        config.inMemoryStore = true;
        GameSession session(config);
        EXPECT_EQ(session.layOut(390, 844, phone).view, (sdl::ViewRect{0, 75, 390, 693}));
        EXPECT_EQ(session.scene().input().safeArea(), ScreenInsets{});
    }
}

// Where the view meets the screens: on a tall phone the menu's buttons are pressed where the widget map shows
// them, and the world above the menu's canvas is the game's.
TEST(ScreenShape, OnATallViewTheWidgetMapSaysWhereAPressReachesAButton) {
    GameSession session(onAPhone());
    for (int i = 0; i < 60; ++i) {
        session.layOut(390, 844);
        session.frame({}, 1.0f / 60.0f);
    }
    const nlohmann::json map = dumpUi(session.scene());
    ASSERT_TRUE(map.contains("canvas"));
    EXPECT_NEAR(map["canvas"][1].get<float>(), 75.333f / 844.0f, 1e-3f);
    int reached = 0;
    for (const auto& w : map["widgets"]) {
        if (w["kind"] != "button" || !w["interactive"].get<bool>()) continue;
        const Vec2 at{(w["rect"][0].get<float>() + w["rect"][2].get<float>() / 2) * 390.0f,
                      (w["rect"][1].get<float>() + w["rect"][3].get<float>() / 2) * 844.0f};
        EXPECT_TRUE(session.scene().ui().isOverWidget(at)) << w["name"];
        ++reached;
    }
    EXPECT_GT(reached, 3);
    EXPECT_FALSE(session.scene().ui().isOverWidget({195.0f, 20.0f})) << "the world above the menu is the game's";
}

}  // namespace
}  // namespace lv

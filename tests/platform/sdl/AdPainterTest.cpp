// The simulated ads drawn with the real game: the banner strip below the game's view, and a
// full-screen interstitial that hides the game, with its close button where the network takes the press.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameSession.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/sdl/Window.h"
#include "shared/RunState.h"

namespace lv {
namespace {

struct Rgb {
    int r, g, b;
    bool near(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b) < 24; }
};

constexpr int W = 270, H = 480;
constexpr Rgb kPaper{237, 237, 242}, kInk{31, 31, 41};

Rgb at(const sdl::RgbaImage& img, Vec2 fraction) {
    const std::uint32_t c = img.at(static_cast<int>(fraction.x * W), static_cast<int>(fraction.y * H));
    return {static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255)};
}

TEST(AdPainter, DrawsTheBannerUnderTheGameAndAnInterstitialOverIt) {
    Settings settings;
    settings.simulatedAds.fillRate = 1.0;
    settings.simulatedAds.loadDelaySeconds = 0.5;
    GameSession session(SessionConfig{.inMemoryStore = true, .seed = 3}, settings);
    for (int i = 0; i < 60; ++i) session.frame({}, 1.0f / 60.0f);  // the first start's banner and interstitial load
    SimulatedAdNetwork& ads = *session.phone().simulatedAds();
    ASSERT_TRUE(ads.screen().banner);
    std::string error;
    auto view = sdl::OffscreenView::create(W, H, &error);
    ASSERT_TRUE(view) << error;

    // As a window shows it: the banner below the view, which shrinks to leave it room, never over the game.
    view->drawAsWindow(session.scene(), 1.0f);
    sdl::RgbaImage img = view->pixels();
    const sdl::FrameLayout layout = sdl::layoutFrame(W, H, true);
    const float stripTop = static_cast<float>(layout.banner.y) / H;
    EXPECT_TRUE(at(img, {0.9f, (stripTop + 1.0f) * 0.5f}).near(kPaper)) << "the banner strip";
    EXPECT_FALSE(at(img, {0.9f, stripTop - 0.01f}).near(kPaper)) << "the game right above it";
    EXPECT_FALSE(at(img, {0.05f, 0.5f}).near(kPaper));
    session.layOut(W, H);
    const Rect strip = ads.screen().bannerStrip;
    EXPECT_FLOAT_EQ(strip.min.y, 1.0f) << "the network is told the banner stands below the view";

    ASSERT_TRUE(ads.interstitialLoaded(session.state().ads().interstitial));
    ads.showInterstitial(session.state().ads().interstitial);
    session.frame({}, 1.0f / 60.0f);
    view->draw(session.scene(), 1.0f);
    img = view->pixels();
    EXPECT_TRUE(at(img, {0.05f, 0.5f}).near(kPaper)) << "the game is hidden";
    const Rect close = SimulatedAdNetwork::kCloseButton;
    EXPECT_TRUE(at(img, {close.min.x + 0.01f, close.centre().y}).near(kInk)) << "the close button";
    EXPECT_TRUE(at(img, {close.min.x - 0.02f, close.centre().y}).near(kPaper)) << "and only there";
}

}  // namespace
}  // namespace lv

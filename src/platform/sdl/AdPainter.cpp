// The simulated ads look like ads and never like the game: flat greys and one accent, plain text, a close
// button in the corner where a player looks for it.
#include "platform/sdl/AdPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Scene.h"
#include "platform/sdl/SdlColour.h"

namespace lv::sdl {

namespace {

constexpr Colour kAdBack{0.93f, 0.93f, 0.95f, 1.0f};
constexpr Colour kAdInk{0.12f, 0.12f, 0.16f, 1.0f};
constexpr Colour kAdAccent{0.16f, 0.45f, 0.95f, 1.0f};
constexpr Colour kAdMuted{0.45f, 0.45f, 0.50f, 1.0f};

// Sets the colour and blend mode before the rectangle, since the fill call itself carries neither.
void fill(DrawCalls& r, const SDL_FRect& rect, Colour c) {
    r.fillLook(toSdl(c), SDL_BLENDMODE_BLEND);
    r.fill(rect);
}

}  // namespace

// Paints a full-screen ad from whichever network the scene has; with no network, or none showing,
// it draws nothing.
void AdPainter::draw(Scene& scene) {
    const AdNetwork* ads = scene.services().ads;
    if (!ads) return;
    if (const AdScreen screen = ads->screen(); screen.showing != AdScreen::FullScreen::None) fullScreen(screen);
}

void AdPainter::drawBanner(Scene& scene) {
    // Unlike draw(), this goes on only when the network is a simulated one; a null from of() ends
    // it.
    const auto* ads = SimulatedAdNetwork::of(scene.services().ads);
    if (!ads) return;
    // The strip is the whole current view, starting at 0,0, so the banner fills whatever view_
    // describes.
    if (const AdScreen screen = ads->screen(); screen.banner)
        banner(screen, {0.0f, 0.0f, static_cast<float>(view_.viewW), static_cast<float>(view_.viewH)});
}

// Turns fractions of the view into pixels: in a view 400 wide, x from 0.75 to 1 gives a left edge
// of 300 and a width of 100.
SDL_FRect AdPainter::toView(const Rect& f) const {
    const float w = static_cast<float>(view_.viewW), h = static_cast<float>(view_.viewH);
    return {f.min.x * w, f.min.y * h, (f.max.x - f.min.x) * w, (f.max.y - f.min.y) * h};
}

void AdPainter::text(const std::string& s, Vec2 centre, float px, Colour colour, bool bold) {
    // The size is rounded and never goes below 8, so a request for 6.3 is drawn at 8.
    const TextPicture* t = texts_.text(s, std::max(8, static_cast<int>(std::lround(px))), bold, 0, false, TextAlign::Centre);
    if (!t) return;
    painter_.setTexture(t->texture, colour, SDL_BLENDMODE_BLEND);
    // Uses the picture's own size, so the text is centred without being stretched.
    const SDL_FRect dst{centre.x - t->w * 0.5f, centre.y - t->h * 0.5f, static_cast<float>(t->w), static_cast<float>(t->h)};
    r_.copy(t->texture, nullptr, dst);
}

void AdPainter::banner(const AdScreen& screen, const SDL_FRect& strip) {
    fill(r_, strip, kAdBack);
    // At least one pixel thick: 4% of a strip 20 high would be only 0.8.
    fill(r_, {strip.x, strip.y, strip.w, std::max(1.0f, strip.h * 0.04f)}, kAdMuted);
    // The "Ad" mark of a real banner, then what it advertises.
    const float mark = strip.h * 0.42f;
    // In a strip 100 high the badge is 63 by 42, set 25 from the left and 29 from the top.
    const SDL_FRect badge{strip.x + strip.h * 0.25f, strip.y + (strip.h - mark) * 0.5f, mark * 1.5f, mark};
    fill(r_, badge, kAdAccent);
    text("Ad", {badge.x + badge.w * 0.5f, badge.y + badge.h * 0.5f}, mark * 0.7f, kAdBack, true);
    // Shifted right by half the badge's width to make room for it.
    text("Test banner  " + screen.bannerUnit, {strip.x + strip.w * 0.5f + badge.w * 0.5f, strip.y + strip.h * 0.5f},
         strip.h * 0.3f, kAdInk, false);
}

void AdPainter::fullScreen(const AdScreen& screen) {
    const float w = static_cast<float>(view_.viewW), h = static_cast<float>(view_.viewH);
    fill(r_, {0.0f, 0.0f, w, h}, kAdBack);
    const bool video = screen.showing == AdScreen::FullScreen::RewardedVideo;
    // One hundredth of the view's height; the text sizes below scale with it.
    const float unit = h / 100.0f;

    // The ad itself: a box standing for the picture or the film, and what it is.
    const SDL_FRect art{w * 0.1f, h * 0.22f, w * 0.8f, h * 0.36f};
    fill(r_, art, video ? Colour{0.10f, 0.10f, 0.14f, 1.0f} : Colour{0.80f, 0.84f, 0.92f, 1.0f});
    const Vec2 artCentre{art.x + art.w * 0.5f, art.y + art.h * 0.5f};
    text(video ? "REWARDED VIDEO" : "ADVERTISEMENT", {w * 0.5f, h * 0.16f}, unit * 3.6f, kAdInk, true);
    // Rounded up, so 0.2 seconds left still shows 1 and the reward line waits for the countdown to
    // end.
    const int seconds = static_cast<int>(std::ceil(screen.secondsLeft));
    text(std::to_string(seconds), artCentre, unit * 12.0f, video ? kAdBack : kAdAccent, true);
    text(screen.caption, {w * 0.5f, h * 0.64f}, unit * 2.6f, kAdInk, false);
    // Tested first, so a replayed video shows this line instead of the reward messages.
    if (screen.replayed)
        text("As the run saw it", {w * 0.5f, h * 0.69f}, unit * 2.2f, kAdMuted, false);
    else if (video)
        text(seconds > 0 ? "Closing now forfeits the reward" : "Reward earned", {w * 0.5f, h * 0.69f}, unit * 2.2f, kAdMuted,
             false);

    const SDL_FRect close = toView(screen.closeButton);
    const Vec2 c{close.x + close.w * 0.5f, close.y + close.h * 0.5f};
    // Half the shorter side as the corner radius makes a square button a circle.
    painter_.roundedBox(c, 0.0f, close.w, close.h, std::min(close.w, close.h) * 0.5f, kAdInk, SDL_BLENDMODE_BLEND);
    text("X", c, close.h * 0.5f, kAdBack, true);
}

}  // namespace lv::sdl

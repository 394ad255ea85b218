// Writing the running power-ups and their seconds left.
#include "run/PowerUpBadges.h"

#include <cmath>
#include <string>

#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "run/PowerUps.h"
#include "run/SafetyNetScript.h"
#include "shared/Tags.h"

namespace lv {

namespace {

struct Badge {
    PowerUp kind;
    const char* name;
    Colour32 colour;
};
// The colours of the pick-ups, so a line reads as the pick-up that started it.
constexpr Badge kTimed[] = {
    {PowerUp::Shield, "SHIELD", {60, 150, 255, 255}},
    {PowerUp::Magnet, "MAGNET", {255, 70, 95, 255}},
    {PowerUp::Gravity, "GRAVITY", {176, 90, 255, 255}},
    {PowerUp::Aim, "AIM", {17, 245, 216, 255}},
};
constexpr Colour32 kNetColour{67, 255, 140, 255};

std::string withSeconds(const char* name, float seconds) {
    return std::string(name) + "  " + std::to_string(static_cast<int>(std::ceil(seconds))) + "s";
}

}  // namespace

void PowerUpBadges::start() {
    if (const GameObject* ball = scene().findWithTag(tags::Player)) player_ = ball->id();
}

void PowerUpBadges::update() {
    const GameObject* ball = scene().resolve(player_);
    const PowerUps* powerUps = ball ? ball->get<PowerUps>() : nullptr;
    std::size_t next = 0;
    auto write = [&](std::string text, Colour colour, float secondsLeft) {
        if (next >= lines.size() || !lines[next]) return;
        Label& line = *lines[next++];
        line.text = std::move(text);
        line.colour = colour.withAlpha(PowerUps::shownWhileBlinking(secondsLeft) ? 1.0f : 0.25f);
    };
    if (powerUps) {
        for (const Badge& badge : kTimed)
            if (powerUps->running(badge.kind)) {
                const float left = powerUps->secondsLeft(badge.kind);
                write(withSeconds(badge.name, left), badge.colour, left);
            }
        if (doubleLabel && powerUps->running(PowerUp::Double))
            doubleLabel->text = withSeconds("x2 GEMS", powerUps->secondsLeft(PowerUp::Double));
    }
    // The net waiting under the ball, not one that has caught it: the scene says which nets there are.
    for (const GameObject* found : scene().findAllWithTag(tags::SafetyNet))
        if (const SafetyNetScript* net = found->get<SafetyNetScript>(); net && !net->usedSlingshot) {
            // It blinks for as long as the net itself fades.
            const float left = net->secondsLeft();
            write(withSeconds("NET", left), kNetColour, left - SafetyNetScript::fadeSeconds + PowerUps::blinkForLast);
            break;
        }
    for (; next < lines.size(); ++next)
        if (lines[next]) lines[next]->text.clear();
}

}  // namespace lv

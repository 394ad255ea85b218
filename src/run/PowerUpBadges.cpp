// Writing the running power-ups and their seconds left.
#include "run/PowerUpBadges.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "run/PowerUps.h"
#include "run/SafetyNetScript.h"
#include "shared/Tags.h"

namespace lv {

namespace {

// The timed power-ups with a line of their own, by their places among the badges. The net's line comes after
// them; double gems has its own tag.
constexpr std::array<PowerUp, kPowerUpCount> badgeOrder() {
    std::array<PowerUp, kPowerUpCount> out{};
    std::size_t n = 0;
    for (int place = 0; place < static_cast<int>(kPowerUpCount); ++place)
        for (const PowerUpDef& d : kPowerUps)
            if (d.badgePlace == place && d.kind != PowerUp::Safety) out[n++] = d.kind;
    for (; n < out.size(); ++n) out[n] = PowerUp::Safety;  // past the end of the timed lines
    return out;
}
constexpr std::array<PowerUp, kPowerUpCount> kBadgeOrder = badgeOrder();

Text withSeconds(const char* name, float seconds) {
    return Text("{0}  {1}s").with(name).with(static_cast<long long>(std::ceil(seconds)));
}

}  // namespace

void PowerUpBadges::start() {
    if (const GameObject* ball = scene().findWithTag(tags::Player)) player_ = ball->id();
}

void PowerUpBadges::update() {
    const GameObject* ball = scene().resolve(player_);
    const PowerUps* powerUps = ball ? ball->get<PowerUps>() : nullptr;
    std::size_t next = 0;
    auto write = [&](Text text, Colour colour, float secondsLeft) {
        if (next >= wiring.lines.size() || !wiring.lines[next]) return;
        Label& line = *wiring.lines[next++];
        // The seconds change once a second: the same words are not looked up and written again.
        if (line.text.empty() || !(line.said() == text)) line.say(std::move(text));
        line.colour = colour.withAlpha(PowerUps::shownWhileBlinking(secondsLeft) ? 1.0f : 0.25f);
    };
    if (powerUps) {
        for (PowerUp kind : kBadgeOrder) {
            if (kind == PowerUp::Safety) break;
            const PowerUpDef& d = powerUp(kind);
            if (d.badgePlace >= 0 && powerUps->running(kind)) {
                const float left = powerUps->secondsLeft(kind);
                write(withSeconds(d.badge, left), d.colour, left);
            }
        }
        if (wiring.doubleLabel && powerUps->running(PowerUp::Double))
            if (Text text = withSeconds(powerUp(PowerUp::Double).badge, powerUps->secondsLeft(PowerUp::Double));
                wiring.doubleLabel->text.empty() || !(wiring.doubleLabel->said() == text))
                wiring.doubleLabel->say(std::move(text));
    }
    // The net waiting under the ball, not one that has caught it: the scene says which nets there are.
    for (const GameObject* found : scene().findAllWithTag(tags::SafetyNet))
        if (const SafetyNetScript* net = found->get<SafetyNetScript>(); net && !net->usedSlingshot()) {
            // It blinks for as long as the net itself fades.
            const float left = net->secondsLeft();
            const PowerUpDef& d = powerUp(PowerUp::Safety);
            write(withSeconds(d.badge, left), d.colour, left - SafetyNetScript::fadeSeconds + PowerUps::blinkForLast);
            break;
        }
    for (; next < wiring.lines.size(); ++next)
        if (wiring.lines[next]) wiring.lines[next]->text.clear();
}

}  // namespace lv

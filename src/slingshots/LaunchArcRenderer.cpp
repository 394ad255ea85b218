// The launch arc preview. The arc is the launch the game really makes: the ball let go on the spring from the pull
// shown, thrown at its fastest tick and flying under gravity as the physics world steps it, so what is drawn is
// where the ball will go, for short pulls and long, at any frame rate.
#include "slingshots/LaunchArcRenderer.h"

#include <algorithm>
#include <cmath>

#include "colours/ColourScript.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "shared/PointerOverUi.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {

namespace {

// The straight line for a pull level with the slingshot or above it: this many times the pull.
constexpr float kLineLength = 5.0f;
// Past its end height a flight is not followed further than this.
constexpr float kLongestFlightSeconds = 10.0f;

}  // namespace

void LaunchArcRenderer::awake() {
    lr_ = get<LineStrip>();
    gravity_ = std::abs(scene().physics().gravity().y);
    // A full pull straight down, as this ball's spring throws it.
    if (wiring.ballSpring) {
        const LaunchPath::Spring spring = springNow();
        maxVelocity_ = LaunchPath::release(spring, spring.anchor - Vec2{0.0f, 1.0f}).velocity.length();
    }
}

void LaunchArcRenderer::start() {
    checkWired(wiring.ballSpring, "LaunchArcRenderer", "ballSpring", scene().log());
    checkWired(lr_, "LaunchArcRenderer", "its line strip", scene().log());
    slingshot_ = slingshotPosition();
    RenderArc();
    colour_ = scene().prefs().getInt(keys::currentColour);
    // The stored index comes from a file: one outside the palette draws in its first colour.
    if (colour_ < 0 || colour_ >= ColourScript::patternColourCount) colour_ = 0;
    if (lr_) lr_->setGradient(ColourScript::GetPatternColour(colour_), ColourScript::GetPatternColour(colour_));
}

void LaunchArcRenderer::update() {
    Scene& s = scene();
    // The primary pointer, mouse or finger: a held mouse has no touch of its own on every platform.
    const PointerState& pointer = s.input().pointer();
    const Body* ball = wiring.ballSpring ? wiring.ballSpring->object().body() : nullptr;
    if (!pointer.held || IsPointerOverUIObject(s) || !ball) return;

    // From the held ball, not from the finger: the slingshot places the ball from the finger on its physics ticks,
    // and a shaking camera turns the same finger into another point on every frame between them. The launch is
    // made from where the ball is.
    const Vec2 p = ball->position();
    slingshot_ = slingshotPosition();
    const Vec2 pull = p - slingshot_;
    distanceMultiplier_ = std::min(pull.length(), 1.0f);
    goingUp_ = p.y < slingshot_.y;
    direction_ = Vec3{-pull, 0.0f};
    radianAngle_ = std::atan2(direction_.y, direction_.x);

    flight_.clear();
    reach_ = 0.0f;
    velocity_ = 0.0f;
    if (goingUp_) {
        // The slingshot holds the ball no further than the band reaches.
        const LaunchPath::Spring spring = springNow();
        const Vec2 pulled = slingshot_ + pull.normalized() * distanceMultiplier_;
        const LaunchPath path = LaunchPath::release(spring, pulled);
        velocity_ = path.velocity.length();
        const int most = static_cast<int>(kLongestFlightSeconds / spring.step);
        flight_ = path.flight(spring, slingshot_.y, most);
        // A pull so close to level that the ball never rises to the slingshot's height: the arc ends back at
        // the height it was thrown from.
        const bool rises = std::any_of(flight_.begin(), flight_.end(), [&](Vec2 q) { return q.y >= slingshot_.y; });
        const float endHeight = rises ? slingshot_.y : path.position.y;
        if (!rises) flight_ = path.flight(spring, endHeight, most);
        // The last step falls below the end height: end the arc on it, where the ball crosses that height.
        if (flight_.size() >= 2) {
            const Vec2 a = flight_[flight_.size() - 2];
            Vec2& b = flight_.back();
            if (b.y < endHeight && a.y > b.y) b = a + (b - a) * ((a.y - endHeight) / (a.y - b.y));
            reach_ = b.x - slingshot_.x;
        }
    }
    RenderArc();
}

void LaunchArcRenderer::RenderArc() {
    if (!lr_) return;
    lr_->points = CalculateArcArray();
}

std::vector<Vec3> LaunchArcRenderer::CalculateArcArray() const {
    const Vec3 s{slingshot_, 0.0f};
    if (!goingUp_) return {s, s + direction_ * kLineLength};
    std::vector<Vec3> points;
    points.reserve(static_cast<std::size_t>(resolution_) + 1);
    for (int i = 0; i <= resolution_; ++i)
        points.push_back(CalculateArcPoint(static_cast<float>(i) / static_cast<float>(resolution_)));
    return points;
}

Vec3 LaunchArcRenderer::CalculateArcPoint(float t) const {
    // Before any pull there is no flight: every point is at the slingshot.
    if (flight_.size() < 2) return Vec3{slingshot_, 0.0f};
    // The flight's steps are equal in time; between two of them the ball is drawn on the straight segment.
    const float steps = static_cast<float>(flight_.size() - 1);
    const float at = std::clamp(t, 0.0f, 1.0f) * steps;
    const auto i = std::min(static_cast<std::size_t>(at), flight_.size() - 2);
    const float f = at - static_cast<float>(i);
    return Vec3{flight_[i] + (flight_[i + 1] - flight_[i]) * f, 0.0f};
}

LaunchPath::Spring LaunchArcRenderer::springNow() const {
    LaunchPath::Spring spring;
    spring.anchor = slingshotPosition();
    const Body* ball = wiring.ballSpring->object().body();
    const float scale = ball ? ball->gravityScale : 1.0f;
    spring.gravity = Vec2{0.0f, -gravity_} * scale;
    spring.omega = 2.0f * kPi * wiring.ballSpring->frequency;
    spring.zeta = wiring.ballSpring->dampingRatio;
    spring.damping = ball ? ball->linearDamping : 0.0f;
    return spring;
}

Vec2 LaunchArcRenderer::slingshotPosition() const {
    // The anchor the spring pulls the ball onto: the starting slingshot's too, which is not where the last catch was.
    if (wiring.ballSpring)
        if (const Body* anchor = wiring.ballSpring->connectedBody.get(scene())) return anchor->position();
    return runState(scene()).ball().slingshotPos.xy();
}

}  // namespace lv

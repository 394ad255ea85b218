// A small world around the real ball: a still camera, the course slingshot's template, the ball with its starting
// slingshot as the scene builds them, the stand-in screens, and whatever a test adds. The view is 10 units tall, centred on the
// origin.
#pragma once
#include <functional>
#include <string_view>

#include "TestWorld.h"
#include "course/CameraMover.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "run/BallScript.h"
#include "run/PowerUps.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "screens/GameUI.h"
#include "shared/KeysForTools.h"
#include "slingshots/StartingSlingshot.h"

namespace lv::test {

struct BallWorld {
    TestWorld w;
    SceneParts parts;

    // Every frame carries exactly one physics tick, so a press or release is always seen by one.
    explicit BallWorld(const std::function<void(Scene&, SceneParts&)>& extra = {}, std::uint64_t seed = 1) : w(seed) {
        synthesizeSounds(w.bank);  // so that "is this sound playing" answers as in the game
        // No camera mover here: the view it would publish stands still.
        w.setView(10.0f * 540.0f / 960.0f, 10.0f);
        w.dt = kPhysicsStep;
        w.load([this, extra](Scene& s) {
            parts = SceneParts{};
            GameObject& cam = s.create("Main Camera");
            cam.add<Camera>().orthographicSize = 5.0f;
            cam.setLocalPosition({0.0f, 0.0f, -10.0f});
            parts.camera = &cam;
            buildSlingshotTemplate(s, parts);
            buildBall(s, parts);
            buildScreens(s, parts);
            if (extra) extra(s, parts);
        });
    }

    Scene& s() { return w.s(); }
    GameObject& ballObject() { return *parts.ball; }
    BallScript& ball() { return *parts.ball->get<BallScript>(); }
    PowerUps& powerUps() { return *parts.ball->get<PowerUps>(); }
    GameUI& ui() { return *parts.gameUI; }
    Body& body() { return *parts.ball->body(); }
    StartingSlingshot* sling() { return parts.ball->get<StartingSlingshot>(); }
    Vec2 anchor() { return parts.startAnchor->position().xy(); }
    Vec2 screenOf(Vec2 world) { return s().mainCamera()->worldToScreen(world); }
    int timesPlayed(std::string_view clip) {
        int n = 0;
        for (const auto& p : s().audio().playLog()) n += p.clip == clip;
        return n;
    }
    int triggers(const Animator* a, std::string_view name) {
        int n = 0;
        if (a)
            for (const auto& t : a->triggersReceived()) n += t == name;
        return n;
    }

    // Holds the ball still at `at`, out of harm's way, as if something held it.
    void parkBall(Vec2 at) {
        if (StartingSlingshot* st = sling()) ballObject().removeComponent(*st);
        body().setKinematic(true);
        body().setVelocity({0.0f, 0.0f});
        body().setPosition(at);
    }
    // Takes the ball out of the starting slingshot as a launch would, leaving it free at `at` with `velocity`.
    void freeBall(Vec2 at, Vec2 velocity) {
        if (StartingSlingshot* st = sling()) ballObject().removeComponent(*st);
        ballObject().get<SpringJoint>()->setEnabled(false);
        body().setKinematic(false);
        body().setPosition(at);
        body().setVelocity(velocity);
    }
};

}  // namespace lv::test

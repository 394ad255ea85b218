// The course slingshot's catch, grab, pull and launch; its bomb explosion and its let-go at the run's stop.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "slingshots/Pull.h"

namespace lv {

class Body;
class LineStrip;
class SpringJoint;
class Animator;
class SpriteRenderer;
class Light2D;
class AudioSource;
class GameObject;

class SlingshotScript : public ComponentOf<SlingshotScript> {
public:
    // A ray from the back band end towards the ball.
    struct Ray {
        Vec3 origin;
        Vec3 direction;
        Vec3 getPoint(float distance) const { return origin + direction * distance; }
    };

    Body* rb = nullptr;    // the ball's body, handed over by the ball's contact before the component is enabled
    Body* hook = nullptr;  // the anchor the spring pulls the ball onto
    Pull pull{1.0f};       // the band reaches one unit from its anchor
    LineStrip* catapultLineFront = nullptr;
    LineStrip* catapultLineBack = nullptr;
    Ray leftCatapultToProjectile;
    SpringJoint* spring = nullptr;
    Animator* slingshotAnimator = nullptr;
    SpriteRenderer* MainCircle = nullptr;
    std::vector<Light2D*> lights;
    bool exploding = false;
    RoutineHandle bangHandle;
    std::vector<GameObject*> Arms;
    bool onScreen = true;
    bool touched = false;
    bool canTouch = false;
    AudioSource* bombTimer = nullptr;
    const GameObject* SlingshotParticle = nullptr;
    const GameObject* ExplosionParticle = nullptr;
    bool isSafety = false;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void remapRefs(const RefMap& m) override {
        m(hook, catapultLineFront, catapultLineBack, slingshotAnimator, MainCircle, lights, Arms, bombTimer);
    }

    // Blows the slingshot up: the arms burst after 3 s, and a ball still held drops out at 3.1 s.
    void Explode();
    // The slingshot has left the view: its debris no longer bursts or sounds.
    void NotVisible();
    // The shop slingshot's hide animation has ended: the slingshot goes away.
    void HideShop();

private:
    Routine StartTouchDelay();
    Routine TouchDelay();
    Routine Bang();
    Routine Debris();
    // Watches for the slingshot leaving the view, so debris below it stays silent.
    Routine WatchView();
    bool watchingView = false;

    void setUpBand();
    void hideBand();
    void paintParticles(GameObject& particleTemplate) const;
};

}  // namespace lv

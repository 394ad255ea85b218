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

    // What the template sets: its anchor, band, look and sounds, the bursts it spawns, and whether it is the net's.
    struct Wiring {
        Body* hook = nullptr;  // the anchor the spring pulls the ball onto
        LineStrip* catapultLineFront = nullptr;
        LineStrip* catapultLineBack = nullptr;
        Animator* slingshotAnimator = nullptr;
        SpriteRenderer* MainCircle = nullptr;
        std::vector<Light2D*> lights;
        std::vector<GameObject*> Arms;
        AudioSource* bombTimer = nullptr;
        const GameObject* SlingshotParticle = nullptr;  // template
        const GameObject* ExplosionParticle = nullptr;  // template
        bool isSafety = false;

        template <class V>
        void visit(V& v) {
            v.need(hook, "hook");
            v.need(catapultLineFront, "catapultLineFront");
            v.need(catapultLineBack, "catapultLineBack");
            v.need(slingshotAnimator, "slingshotAnimator");
            v.may(MainCircle, "MainCircle");
            v.may(lights, "lights");
            v.may(Arms, "Arms");
            v.may(bombTimer, "bombTimer");
            v.may(SlingshotParticle, "SlingshotParticle");
            v.may(ExplosionParticle, "ExplosionParticle");
        }
    };
    Wiring wiring;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    // The catch hands the ball's body over before it enables this component, whose start takes the ball.
    void handBall(Body& ball) { rb_ = &ball; }
    // The ball's body it was handed; it holds the ball while it is enabled.
    const Body* ball() const { return rb_; }
    // The finger's pull on the ball; the band reaches one unit from its anchor.
    const Pull& pull() const { return pull_; }
    bool canTouch() const { return canTouch_; }  // a touch may grab the ball: the catch has settled
    bool touched() const { return touched_; }    // a finger has grabbed the ball since the catch
    bool exploding() const { return exploding_; }
    const RoutineHandle& bangHandle() const { return bangHandle_; }
    bool onScreen() const { return onScreen_; }  // false once it has left the view: its debris stays silent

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
    Body* rb_ = nullptr;
    Pull pull_{1.0f};
    Ray leftCatapultToProjectile_;
    SpringJoint* spring_ = nullptr;  // the ball's own, found at start
    bool exploding_ = false;
    RoutineHandle bangHandle_;
    bool onScreen_ = true;
    bool touched_ = false;
    bool canTouch_ = false;

    void setUpBand();
    void hideBand();
    void paintParticles(GameObject& particleTemplate) const;
};

}  // namespace lv

// The main camera's component: publishes the view, follows its target, shakes. The course it climbs is made by
// the CourseGenerator that rides on the same camera.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class CameraMover : public ComponentOf<CameraMover> {
public:
    // Settings: how the camera moves.
    struct Wiring {
        Vec3 offset;                 // added to `pos` to give where the camera wants to be
        float smoothSpeed = 0.125f;  // fraction of the remaining distance closed on each physics tick
        float duration = 1.0f;       // seconds of shake added by each request
        float Intensity = 0.25f;     // scale of the sideways shake

        template <class V>
        void visit(V&) {}
    };
    Wiring wiring;

    // The shake is running, and the shake time asked for and not yet shaken.
    bool isShaking() const { return isShaking_; }
    float pendingShakeSeconds() const { return pendingShakeDuration_; }

    void awake() override;
    void update() override;
    void fixedUpdate() override;

    // Where the camera's follow has brought it, without the shake.
    Vec3 followedPosition() const;

    // Adds shake time; the shake starts on the next frame tick.
    void Shake(float seconds);
    Routine DoShake();

private:
    void setShakeOffset(Vec3 displacement);
    RoutineHandle shakeRoutine_;
    Vec3 shakeOffset_;  // the shake's displacement on top of the followed position; zero when still
    float pendingShakeDuration_ = 0.0f;
    bool isShaking_ = false;
};

}  // namespace lv

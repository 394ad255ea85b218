// A gravity field around a course slingshot: while the gravity power-up runs it pulls the flying ball toward the
// slingshot, and it is gone for good once the ball has reached the slingshot.
#pragma once
#include "platform/Component.h"

namespace lv {

class GameObject;
class PointEffector;

class GravityScript : public ComponentOf<GravityScript> {
public:
    // What the template sets: the field (a child, with its point force area and trigger shape).
    struct Wiring {
        GameObject* gravityObject = nullptr;
        PointEffector* pointEffector = nullptr;

        template <class V>
        void visit(V& v) {
            v.may(gravityObject, "gravityObject");
            v.may(pointEffector, "pointEffector");
        }
    };
    Wiring wiring;

    void update() override;
    void onTriggerEnter(Shape& other) override;
};

}  // namespace lv

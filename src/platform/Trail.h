// A fading ribbon behind a moving object: the places it passed, each aging until its lifetime is over.
#pragma once
#include <deque>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class Trail : public ComponentOf<Trail> {
public:
    float lifetime = 0.1f;  // seconds a point lives; 0 or less: no trail
    Colour startColour = Colour::white();
    float startWidth = 0.3f;
    int sortingOrder = -1;

    struct Point {
        Vec2 position;
        float age;
    };
    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

private:
    friend class Scene;
    // Records the object's position and ages the points; the scene calls it once a frame.
    void advance(float dt);

    std::deque<Point> points_;
};

}  // namespace lv

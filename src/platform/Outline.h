// An outline drawn round the first widget of the same object while enabled, rounded when its picture is.
#pragma once
#include "platform/Colour.h"
#include "platform/Component.h"

namespace lv {

class Outline : public ComponentOf<Outline> {
public:
    Colour colour = Colour::white();
    float thickness = 3.0f;
};

}  // namespace lv

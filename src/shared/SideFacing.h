// What stands at one side of the view and points into it (static walls, lasers), as the things that must keep
// clear of its checker areas read it without knowing its component.
#pragma once

namespace lv {

class SideFacing {
public:
    // +1 standing at the left side, -1 at the right: adding a positive multiple of it to x moves away from it.
    virtual int facing() const = 0;

protected:
    ~SideFacing() = default;
};

}  // namespace lv

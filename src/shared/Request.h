// A one-shot request between components: one raises it, the one that acts on it takes it on its next tick.
#pragma once

namespace lv {

class Request {
public:
    void raise() { raised_ = true; }
    // True once for each time the request was raised since it was last taken.
    bool take() {
        const bool was = raised_;
        raised_ = false;
        return was;
    }
    bool raised() const { return raised_; }

private:
    bool raised_ = false;
};

}  // namespace lv

// A short buzz of the phone in the player's hand. The game asks through this interface; a binding makes the
// device do it (the page's navigator.vibrate, an Android Vibrator), or only records it (headless, the desktop).
#pragma once
#include <string_view>

namespace lv {

class EventRecorder;

class Vibrator {
public:
    virtual ~Vibrator() = default;
    Vibrator() = default;
    Vibrator(const Vibrator&) = delete;
    Vibrator& operator=(const Vibrator&) = delete;

    // Asks for a buzz of `milliseconds` (above 0) and records it ("vibrate", with `why`); false when the device
    // has none to give (the request is recorded all the same: it is what the game asked).
    bool vibrate(int milliseconds, std::string_view why);
    void setRecorder(EventRecorder* recorder) { recorder_ = recorder; }

protected:
    virtual bool buzz(int milliseconds) = 0;

private:
    EventRecorder* recorder_ = nullptr;
};

// Headless and the desktop: nothing moves; the requests are counted and recorded.
class RecordingVibrator final : public Vibrator {
public:
    int buzzes() const { return buzzes_; }
    int lastMilliseconds() const { return last_; }

protected:
    bool buzz(int milliseconds) override {
        ++buzzes_;
        last_ = milliseconds;
        return false;
    }

private:
    int buzzes_ = 0;
    int last_ = 0;
};

}  // namespace lv

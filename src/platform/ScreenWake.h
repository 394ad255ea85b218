// Keeping the phone's screen on while the player plays, and letting it sleep again. The game says what it wants
// every frame; the binding hears only the changes (the page's Wake Lock, Android's FLAG_KEEP_SCREEN_ON), which
// are recorded ("screen_wake").
#pragma once

namespace lv {

class EventRecorder;

class ScreenWake {
public:
    virtual ~ScreenWake() = default;
    ScreenWake() = default;
    ScreenWake(const ScreenWake&) = delete;
    ScreenWake& operator=(const ScreenWake&) = delete;

    void keepAwake(bool on);
    bool kept() const { return kept_; }
    void setRecorder(EventRecorder* recorder) { recorder_ = recorder; }

protected:
    virtual void hold(bool on) = 0;

private:
    EventRecorder* recorder_ = nullptr;
    bool kept_ = false;
};

// Headless and the desktop (a desktop screen saver is the user's business): the changes are only recorded.
class RecordingScreenWake final : public ScreenWake {
public:
    int changes() const { return changes_; }

protected:
    void hold(bool) override { ++changes_; }

private:
    int changes_ = 0;
};

}  // namespace lv

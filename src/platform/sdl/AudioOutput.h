// The sound card: an SDL audio device that pulls the mixer from its own thread.
#pragma once
#include <memory>
#include <string>

namespace lv {
class Mixer;
}

namespace lv::sdl {

class AudioOutput {
public:
    // Opens the default device (mono, 44.1 kHz) pulling `mixer`, which must outlive the output. Without a
    // device it prints one line on stderr, returns null and gives the reason in `error`: the game then plays
    // silently, moving the mixer on with Mixer::advance so it still knows what is playing.
    static std::unique_ptr<AudioOutput> open(Mixer& mixer, std::string* error);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    // A paused device pulls nothing: the sounds under way wait where they are (the window is hidden).
    void setPaused(bool paused);
    // Pulls `mixer` from now on (a replay's, while one is watched); it must outlive the output or the next pull.
    void pull(Mixer& mixer);

private:
    struct Impl;
    explicit AudioOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace lv::sdl

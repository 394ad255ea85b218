// The sound card through SDL: opened on the first driver that has a device, fed by the mixer from SDL's
// audio thread, and let go at exit without waiting for that thread.
#include "platform/sdl/AudioOutput.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/Audio.h"
#include "platform/Mixer.h"

namespace lv::sdl {

namespace {

// What the audio thread plays from. It is never freed: SDL's thread may run until the process ends, after the
// output is gone, and then plays silence.
struct Feed {
    std::atomic<Mixer*> mixer{nullptr};
};
Feed& feed() {
    static Feed f;
    return f;
}

void mixInto(void* user, Uint8* stream, int bytes) {
    Mixer* mixer = static_cast<Feed*>(user)->mixer.load(std::memory_order_acquire);
    if (!mixer) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    mixer->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

// ALSA with no card at all fills the terminal with its own complaints when a device is opened; the kernel's
// card list says so beforehand.
bool alsaHasNoCard() {
#ifdef __EMSCRIPTEN__
    return false;  // a web page plays through the browser's Web Audio, which has no ALSA card list to ask
#endif
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    std::string line;
    std::getline(cards, line);
    return line.find("no soundcards") != std::string::npos;
}

// With no card of its own the machine may still play through a sound server. The other drivers (sndio, JACK,
// OSS) have nothing to play on then and print their own complaints trying.
std::string soundServerDrivers() {
    std::string list;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name != "pipewire" && name != "pulseaudio") continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

}  // namespace

struct AudioOutput::Impl {
    SDL_AudioDeviceID device = 0;
    // Closing the device or quitting SDL's audio waits for its threads (a buffer's length for the audio thread,
    // up to a tenth of a second for a driver's hotplug watch). At exit neither is needed: the mixer is taken
    // away from the audio thread under the device's lock, and the device goes with the process.
    ~Impl() {
        if (!device) return;
        SDL_LockAudioDevice(device);
        feed().mixer.store(nullptr, std::memory_order_release);
        SDL_UnlockAudioDevice(device);
        SDL_PauseAudioDevice(device, 1);
    }
};

AudioOutput::AudioOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioOutput::~AudioOutput() = default;

std::unique_ptr<AudioOutput> AudioOutput::open(Mixer& mixer, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AudioOutput> {
        std::fprintf(stderr, "lumivax: no sound (%s); playing silently\n", why.c_str());
        if (error) *error = why;
        return nullptr;
    };
    // With no card only the sound servers are tried, unless a driver is asked for by name: starting ALSA
    // would start its hotplug watch, which stopping again waits for.
    const bool noCard = alsaHasNoCard();
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    const bool choose = noCard && (!asked || !*asked);
    if (choose) {
        const std::string others = soundServerDrivers();
        if (others.empty()) return fail("no sound card");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, others.c_str());
    }
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (choose) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) return fail(choose ? std::string("no sound card") : std::string("audio: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentAudioDriver();
    // On failure from here on SDL's audio stays up (an idle driver) rather than be stopped with a wait.
    if (driver && std::strcmp(driver, "alsa") == 0 && noCard) return fail("no sound card");
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a catch sounds with the catch
    want.callback = mixInto;
    want.userdata = &feed();
    feed().mixer.store(&mixer, std::memory_order_release);
    SDL_AudioSpec have{};
    auto impl = std::make_unique<Impl>();
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the card takes
    if (!impl->device) {
        feed().mixer.store(nullptr, std::memory_order_release);
        return fail(std::string("no audio device: ") + SDL_GetError());
    }
    SDL_PauseAudioDevice(impl->device, 0);
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(impl)));
}

void AudioOutput::setPaused(bool paused) {
    SDL_PauseAudioDevice(impl_->device, paused ? 1 : 0);
}

void AudioOutput::pull(Mixer& mixer) {
    // Under the device's lock: once this returns, the audio thread is not inside the mixer it pulled before.
    SDL_LockAudioDevice(impl_->device);
    feed().mixer.store(&mixer, std::memory_order_release);
    SDL_UnlockAudioDevice(impl_->device);
}

}  // namespace lv::sdl

#include "platform/sdl/AudioOutput.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/Audio.h"
#include "platform/Mixer.h"

namespace lv::sdl {

struct AudioOutput::Impl {
    SDL_AudioDeviceID device = 0;
    Mixer* mixer = nullptr;
    ~Impl() {
        if (device) SDL_CloseAudioDevice(device);  // waits for the callback: the mixer is safe after this
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {
void pull(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    mixer->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}
// ALSA with no card at all fills the terminal with its own complaints when a device is opened; the kernel's
// card list says so beforehand.
bool alsaHasNoCard() {
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    std::string line;
    std::getline(cards, line);
    return line.find("no soundcards") != std::string::npos;
}
}  // namespace

AudioOutput::AudioOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioOutput::~AudioOutput() = default;

std::unique_ptr<AudioOutput> AudioOutput::open(Mixer& mixer, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AudioOutput> {
        std::fprintf(stderr, "lumivax: no sound (%s); playing silently\n", why.c_str());
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("audio: ") + SDL_GetError());
    auto impl = std::make_unique<Impl>();
    impl->mixer = &mixer;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "alsa") == 0 && alsaHasNoCard()) return fail("no sound card");
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a catch sounds with the catch
    want.callback = pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the card takes
    if (!impl->device) return fail(std::string("no audio device: ") + SDL_GetError());
    SDL_PauseAudioDevice(impl->device, 0);
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(impl)));
}

}  // namespace lv::sdl

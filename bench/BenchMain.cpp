// The benchmarks' entry point. `--bare-window FRAMES` instead runs the plain SDL program the game's start-up
// and memory are compared with: a window, a renderer, the sound device opened, FRAMES cleared frames, and out.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

// SDL calls this from its audio thread whenever the device wants more samples. The buffer must be
// filled in full, and zero bytes are silence in the float format asked for.
void silence(void*, Uint8* stream, int bytes) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
}

// Returns 1 when video, the window or both kinds of renderer fail; without a sound device it
// carries on with `device` at 0.
int bareWindow(int frames) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_AudioDeviceID device = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = silence;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        // SDL opens a device paused, so `silence` would not be called without this.
        if (device) SDL_PauseAudioDevice(device, 0);
    }
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        // The events are thrown away, but polling keeps the window answering the desktop.
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    if (device) SDL_CloseAudioDevice(device);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before the benchmark library sees the arguments, as it would report this flag as
    // unrecognised. A FRAMES that is not a number becomes 0, so no frame is drawn.
    if (argc == 3 && std::strcmp(argv[1], "--bare-window") == 0) return bareWindow(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The bare SDL program the game's window is measured against: a window, a renderer made the way the game makes
// its own, the sound device opened as the game opens it (playing silence), and frames that clear and present at
// the display's rate. Nothing of the game is linked in. Usage: lumivax_bare [--frames N] [--size WxH]
// (without --frames it runs until its window is closed).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void silence(void*, Uint8* stream, int bytes) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
}

// Sleeps out what is left of a display frame when the present did not wait for it (no vsync under Xvfb).
void pace(Uint64& last, double frameSeconds) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double since = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
    if (since < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - since) * 1000.0));
    last = SDL_GetPerformanceCounter();
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    int width = 540, height = 960;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atol(argv[i + 1]);
        if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
        if (device) SDL_PauseAudioDevice(device, 0);
    }
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(w, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    Uint64 last = SDL_GetPerformanceCounter();
    bool quit = false;
    for (long f = 0; !quit && (frames < 0 || f < frames); ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (f == 0 && std::getenv("LV_FIRST_PRESENT")) std::fprintf(stderr, "first present\n");
        if (frames < 0 || f + 1 < frames) pace(last, 1.0 / hz);
    }
    if (device) SDL_CloseAudioDevice(device);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

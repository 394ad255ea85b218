// Drawing cost of a busy frame with the software renderer, next to a bare SDL renderer drawing as many
// plain quads of the same sizes; and the start-up cost of the sound set, the shape pictures and the window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Drawables.h"
#include "platform/Mixer.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Window.h"
#include "scene/Sounds.h"

namespace lv {
namespace {

constexpr int kSprites = 150, kLines = 10, kTrails = 4, kParticlesPerBurst = 100, kBursts = 2, kLabels = 8;
constexpr float kOrtho = 5.0f;

// About what a crowded moment of a run shows: glowing pick-ups, walls and slingshots, their bands and beams,
// the ball's trail, two bursts of particles and the screen's labels.
struct BusyScene {
    Services services;
    SoundBank bank;
    Mixer mixer{bank};
    std::unique_ptr<PrefStore> store = PrefStore::inMemory();
    std::unique_ptr<Scene> scene;

    // The plain quads a bare renderer draws for the same frame: world size and whether it adds light.
    struct Quad {
        Vec2 centre;
        Vec2 size;
        bool additive;
    };
    std::vector<Quad> quads;

    BusyScene() {
        services.audio = &mixer;
        services.prefs = store.get();
        scene = std::make_unique<Scene>(services);
        scene->load([this](Scene& s) { build(s); });
        // Trails need a few frames of movement; particles are emitted on waking.
        for (int f = 0; f < 12; ++f) {
            for (int t = 0; t < kTrails; ++t) {
                GameObject* ball = s().findByName("Ball" + std::to_string(t));
                ball->setPosition(Vec2{-2.0f + t * 1.3f + 0.05f * f, -3.0f + 0.25f * f});
            }
            s().frame(FrameInput{}, 1.0f / 60.0f);
        }
    }
    Scene& s() { return *scene; }

    void build(Scene& s) {
        Random rnd(7);
        auto& cam = s.create("Camera");
        cam.add<Camera>().orthographicSize = kOrtho;
        cam.setPosition(Vec3{0, 0, -10});
        const SpriteShape shapes[] = {SpriteShape::Circle,  SpriteShape::Ring, SpriteShape::Disc,  SpriteShape::RoundedBox,
                                      SpriteShape::Diamond, SpriteShape::Star, SpriteShape::Spike, SpriteShape::Triangle};
        for (int i = 0; i < kSprites; ++i) {
            auto& o = s.create("Thing");
            const Vec2 at{rnd.rangeFloat(-2.6f, 2.6f), rnd.rangeFloat(-4.8f, 4.8f)};
            o.setPosition(at);
            const bool turned = i % 5 == 0;
            if (turned) o.setRotation(rnd.rangeFloat(0.0f, 360.0f));
            const Colour c{rnd.rangeFloat(0.2f, 1.0f), rnd.rangeFloat(0.2f, 1.0f), rnd.rangeFloat(0.2f, 1.0f), 1.0f};
            auto& sp = o.add<SpriteRenderer>();
            sp.shape = shapes[i % std::size(shapes)];
            sp.size = sp.shape == SpriteShape::RoundedBox ? Vec2{1.4f, 0.3f} : Vec2{0.4f, 0.4f};
            sp.colour = c;
            sp.sortingOrder = 1;
            auto& l = o.add<Light2D>();
            l.colour = c;
            l.radius = 0.33f;  // a 64-pixel glow at 540 x 960
            quads.push_back({at, sp.size, false});
            quads.push_back({at, {2 * l.radius, 2 * l.radius}, true});
        }
        for (int i = 0; i < kLines; ++i) {
            auto& o = s.create("Band");
            auto& line = o.add<LineStrip>();
            line.width = 0.06f;
            line.setGradient({1, 0.2f, 0.6f, 1}, {1, 1, 1, 1});
            const float y = -4.5f + i;
            for (int k = 0; k < 10; ++k) line.points.push_back(Vec3{-2.5f + k * 0.55f, y + 0.2f * std::sin(k * 0.9f)});
            quads.push_back({{0, y}, {5.0f, line.width * 3.5f}, true});  // the glow around the line
        }
        for (int t = 0; t < kTrails; ++t) {
            auto& ball = s.create("Ball" + std::to_string(t));
            auto& tr = ball.add<Trail>();
            tr.lifetime = 0.5f;
            tr.startWidth = 0.3f;
            tr.startColour = {0.1f, 0.9f, 1, 1};
            quads.push_back({{-2.0f + t * 1.3f, -1.5f}, {0.5f, 3.0f}, true});
        }
        for (int b = 0; b < kBursts; ++b) {
            auto& o = s.create("Burst");
            o.setPosition(Vec2{b ? 1.2f : -1.2f, 1.5f});
            auto& fx = o.add<ParticleEffect>();
            fx.burstCount = kParticlesPerBurst;
            fx.lifetimeMin = fx.lifetimeMax = 30.0f;
            fx.destroyWhenDone = false;
            fx.sizeStart = fx.sizeEnd = 0.12f;
            fx.setStartColourRandomBetween({1, 0.3f, 0.1f, 1}, {1, 0.9f, 0.2f, 1});
            for (int k = 0; k < kParticlesPerBurst; ++k) quads.push_back({o.position().xy(), {0.26f, 0.26f}, true});
        }
        for (int i = 0; i < kLabels; ++i) {
            auto& o = s.create("Label");
            auto& lab = o.add<Label>();
            lab.text = i == 0 ? "1,234" : "Label " + std::to_string(i);
            lab.fontSize = i == 0 ? 90.0f : 30.0f;
            lab.rect.anchor = {0.5f, 0.1f + 0.1f * i};
            lab.rect.size = {400, 100};
            quads.push_back({{0, 4.0f - i}, {i == 0 ? 2.0f : 1.5f, i == 0 ? 0.8f : 0.35f}, false});
            quads.push_back({{0, 4.0f - i}, {i == 0 ? 2.2f : 1.7f, i == 0 ? 1.0f : 0.5f}, true});  // its glow
        }
    }
};

BusyScene& busy() {
    static BusyScene b;
    return b;
}

// The baseline: one glow texture, the frame cleared, and straight copies of the same number and size.
struct BareRenderer {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* r = nullptr;
    SDL_Texture* tex = nullptr;
    int w, h;
    BareRenderer(int width, int height) : w(width), h(height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        r = SDL_CreateSoftwareRenderer(surface);
        constexpr int T = 64;
        std::vector<Uint32> px(T * T);
        for (int y = 0; y < T; ++y)
            for (int x = 0; x < T; ++x) {
                const float dx = (x + 0.5f) / T * 2 - 1, dy = (y + 0.5f) / T * 2 - 1;
                const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                px[y * T + x] = (static_cast<Uint32>((1 - d) * (1 - d) * 255) << 24) | 0xFFFFFFu;
            }
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, T, T);
        SDL_UpdateTexture(tex, nullptr, px.data(), T * 4);
    }
    ~BareRenderer() {
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }
    void draw(const std::vector<BusyScene::Quad>& quads) {
        SDL_SetRenderDrawColor(r, 5, 5, 15, 255);
        SDL_RenderClear(r);
        const float ppu = h / (2.0f * kOrtho);
        for (const auto& q : quads) {
            SDL_FRect d{w * 0.5f + (q.centre.x - q.size.x * 0.5f) * ppu, h * 0.5f - (q.centre.y + q.size.y * 0.5f) * ppu,
                        q.size.x * ppu, q.size.y * ppu};
            SDL_SetTextureBlendMode(tex, q.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(tex, 200, 120, 255);
            SDL_RenderCopyF(r, tex, nullptr, &d);
        }
        SDL_RenderFlush(r);
    }
};

double bareFrameMs(int w, int h, int frames) {
    BareRenderer bare(w, h);
    bare.draw(busy().quads);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) bare.draw(busy().quads);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_DrawBusyFrame(benchmark::State& state) {
    const int h = static_cast<int>(state.range(0)), w = h * 9 / 16;
    std::string err;
    auto view = sdl::OffscreenView::create(w, h, &err);
    if (!view) {
        state.SkipWithError(err.c_str());
        return;
    }
    BusyScene& b = busy();
    view->draw(b.s(), 1.0f);  // text and large pictures are made on the first frame
    for (auto _ : state) view->draw(b.s(), 1.0f);
    const double bare = bareFrameMs(w, h, 20);
    state.counters["bare_ms"] = bare;
    state.counters["quads"] = static_cast<double>(b.quads.size());
    state.counters["sprites"] = view->stats().sprites;
    state.counters["lights"] = view->stats().lights;
    state.counters["particles"] = view->stats().particles;
}
BENCHMARK(BM_DrawBusyFrame)->Arg(960)->Arg(1920)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BareQuads(benchmark::State& state) {
    const int h = static_cast<int>(state.range(0)), w = h * 9 / 16;
    BareRenderer bare(w, h);
    for (auto _ : state) bare.draw(busy().quads);
    state.counters["quads"] = static_cast<double>(busy().quads.size());
}
BENCHMARK(BM_BareQuads)->Arg(960)->Arg(1920)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The two side by side in one measurement, so the ratio is read off directly.
void BM_BusyFrameOverBare(benchmark::State& state) {
    const int h = static_cast<int>(state.range(0)), w = h * 9 / 16;
    auto view = sdl::OffscreenView::create(w, h, nullptr);
    BareRenderer bare(w, h);
    BusyScene& b = busy();
    view->draw(b.s(), 1.0f);
    double oursMs = 0, bareMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        view->draw(b.s(), 1.0f);
        auto t1 = std::chrono::steady_clock::now();
        bare.draw(b.quads);
        auto t2 = std::chrono::steady_clock::now();
        oursMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        bareMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = bareMs > 0 ? oursMs / bareMs : 0.0;
}
BENCHMARK(BM_BusyFrameOverBare)->Arg(960)->Arg(1920)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- start-up -----------------------------------------------------------------------------------------

void BM_SynthesizeSounds(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        synthesizeSounds(bank);
        benchmark::DoNotOptimize(bank.size());
    }
}
BENCHMARK(BM_SynthesizeSounds)->Unit(benchmark::kMillisecond);

// The shape pictures (and the font check) a renderer makes when it is created.
void BM_RendererCreate(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        auto renderer = sdl::SceneRenderer::create(r, nullptr);
        benchmark::DoNotOptimize(renderer.get());
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RendererCreate)->Unit(benchmark::kMillisecond);

void useDummyVideoWithoutDisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
}

// Opening the game's window and showing its first frame, against a bare SDL window's first present.
void BM_WindowFirstFrame(benchmark::State& state) {
    useDummyVideoWithoutDisplay();
    BusyScene& b = busy();
    for (auto _ : state) {
        std::string err;
        auto window = sdl::Window::open(sdl::WindowOptions{}, &err);
        if (!window) {
            state.SkipWithError(err.c_str());
            return;
        }
        window->draw(b.s(), 1.0f);
    }
}
BENCHMARK(BM_WindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BareWindowFirstFrame(benchmark::State& state) {
    useDummyVideoWithoutDisplay();
    for (auto _ : state) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
        if (!r) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace lv

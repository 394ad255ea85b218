// Drawing cost of a busy frame with the software renderer, next to a bare SDL renderer drawing the same
// elements the plain way, with the heap allocations a drawn frame makes; and the start-up cost of the sound set,
// the shape pictures and the window.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeapAllocations.h"
#include "platform/Drawables.h"
#include "platform/Mixer.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "platform/sdl/Backdrop.h"
#include "platform/sdl/LabelFonts.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Window.h"
#include "scene/Sounds.h"

namespace lv {
namespace {

constexpr int kSprites = 150, kLines = 10, kTrails = 4, kParticlesPerBurst = 100, kBursts = 2, kLabels = 8;
// Half the view's height in world units, shared by the scene's camera and the bare renderer so
// that both draw at one scale: 960 pixels over 10 units is 96 pixels a unit.
constexpr float kOrtho = 5.0f;

// Which elements a scene holds: all of them for the busy frame, one kind to see what each costs.
enum Part : unsigned { Sprites = 1, Lines = 2, Trails = 4, Particles = 8, Labels = 16, AllParts = 31 };

// About what a crowded moment of a run shows: glowing pick-ups, walls and slingshots, their bands and beams,
// the ball's trail, two bursts of particles and the screen's labels.
struct BusyScene {
    // The order of the members matters: `services` holds pointers to the mixer and the store, and
    // the scene is made from it. Being declared after them, the scene is destroyed first, while
    // both still exist.
    Services services;
    SoundBank bank;
    Mixer mixer{bank};
    std::unique_ptr<PrefStore> store = PrefStore::inMemory();
    std::unique_ptr<Scene> scene;
    unsigned parts;

    // Builds the chosen parts, then plays 12 frames, 0.2 s in all, so that trails and particles
    // exist before anything is timed. The benchmarks then draw this state without advancing it.
    explicit BusyScene(unsigned which) : parts(which) {
        services.audio = &mixer;
        services.prefs = store.get();
        scene = std::make_unique<Scene>(services);
        scene->load([this](Scene& s) { build(s); });
        // Trails need a few frames of movement; particles are emitted on waking.
        for (int f = 0; f < 12; ++f) {
            // The mask is tested in the loop condition because without the Trails part there are
            // no balls to find. Each ball climbs from y = -3 to -0.25 over the 12 frames, leaving
            // a slanted trail.
            for (int t = 0; t < kTrails && (parts & Trails); ++t) {
                GameObject* ball = s().findByName("Ball" + std::to_string(t));
                ball->setPosition(Vec2{-2.0f + t * 1.3f + 0.05f * f, -3.0f + 0.25f * f});
            }
            // Runs for scenes without trails too, since the particles need a frame to appear.
            s().frame(FrameInput{}, 1.0f / 60.0f);
        }
    }
    Scene& s() { return *scene; }

    void build(Scene& s) {
        // A fixed seed gives the same picture in every run. Only the sprite loop draws from it, so
        // the sprites of a sprites-only scene stand exactly where those of the full scene do.
        Random rnd(7);
        auto& cam = s.create("Camera");
        cam.add<Camera>().orthographicSize = kOrtho;
        cam.setPosition(Vec3{0, 0, -10});
        const SpriteShape shapes[] = {SpriteShape::Circle,  SpriteShape::Ring, SpriteShape::Disc,  SpriteShape::RoundedBox,
                                      SpriteShape::Diamond, SpriteShape::Star, SpriteShape::Spike, SpriteShape::Triangle};
        for (int i = 0; i < kSprites && (parts & Sprites); ++i) {
            auto& o = s.create("Thing");
            // In view at the 9:16 shape the benchmarks use: the view reaches 5 units up and down
            // and about 2.8 to each side. Braces fix the order of the two draws, x before y.
            const Vec2 at{rnd.rangeFloat(-2.6f, 2.6f), rnd.rangeFloat(-4.8f, 4.8f)};
            o.setPosition(at);
            // 30 of the 150 sprites are turned. As 5 and the 8 shapes share no factor, the turned
            // ones go through every shape rather than hitting the same few.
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
        }
        for (int i = 0; i < kLines && (parts & Lines); ++i) {
            auto& o = s.create("Band");
            auto& line = o.add<LineStrip>();
            line.width = 0.06f;
            line.setGradient({1, 0.2f, 0.6f, 1}, {1, 1, 1, 1});
            // Ten bands one unit apart, from y = -4.5 to 4.5, each a wave of ten points from x =
            // -2.5 to 2.45.
            const float y = -4.5f + i;
            for (int k = 0; k < 10; ++k) line.points.push_back(Vec3{-2.5f + k * 0.55f, y + 0.2f * std::sin(k * 0.9f)});
        }
        for (int t = 0; t < kTrails && (parts & Trails); ++t) {
            auto& ball = s.create("Ball" + std::to_string(t));
            auto& tr = ball.add<Trail>();
            tr.lifetime = 0.5f;
            tr.startWidth = 0.3f;
            tr.startColour = {0.1f, 0.9f, 1, 1};
        }
        for (int b = 0; b < kBursts && (parts & Particles); ++b) {
            auto& o = s.create("Burst");
            o.setPosition(Vec2{b ? 1.2f : -1.2f, 1.5f});
            auto& fx = o.add<ParticleEffect>();
            fx.burstCount = kParticlesPerBurst;
            // Far longer than the 0.2 s of warm-up, so no particle dies before the timed draws and
            // the count stays at 100 a burst.
            fx.lifetimeMin = fx.lifetimeMax = 30.0f;
            fx.destroyWhenDone = false;
            fx.sizeStart = fx.sizeEnd = 0.12f;
            fx.setStartColourRandomBetween({1, 0.3f, 0.1f, 1}, {1, 0.9f, 0.2f, 1});
        }
        for (int i = 0; i < kLabels && (parts & Labels); ++i) {
            auto& o = s.create("Label");
            auto& lab = o.add<Label>();
            lab.text = i == 0 ? "1,234" : "Label " + std::to_string(i);
            lab.fontSize = i == 0 ? 90.0f : 30.0f;
            lab.rect.anchor = {0.5f, 0.1f + 0.1f * i};
            lab.rect.size = {400, 100};
        }
    }
};

// One scene for each mask, built when first asked for and then kept, so repetitions and both sides
// of a comparison draw the same objects. The map owns it through a pointer, so the reference stays
// good when other masks are added.
BusyScene& busy(unsigned parts = AllParts) {
    static std::map<unsigned, std::unique_ptr<BusyScene>> scenes;
    auto& b = scenes[parts];
    if (!b) b = std::make_unique<BusyScene>(parts);
    return *b;
}

// The baseline: the same elements of the same scene drawn the plain way one would with SDL alone. One picture
// per sprite shape, turned copies for turned sprites and an added soft dot for each light; a line as a
// textured glow strip and a plain strip over it; a trail as one textured strip; particles as added copies; a
// label as a copy of its text, made once, with a soft glow behind it.
class BareRenderer {
public:
    // With the software renderer, into a picture of its own.
    BareRenderer(int width, int height)
        : BareRenderer(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), width, height) {}
    // With a window's renderer, which stays the window's; the glows sampled as the game samples them there.
    BareRenderer(SDL_Renderer* renderer, int width, int height) : BareRenderer(nullptr, renderer, width, height) {}
    ~BareRenderer() {
        for (SDL_Texture* t : {glow_, disc_, stripe_}) SDL_DestroyTexture(t);
        for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
        if (font_) TTF_CloseFont(font_);
        if (ttf_) TTF_Quit();
        if (!surface_) return;
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(surface_);
    }

private:
    BareRenderer(SDL_Surface* surface, int width, int height)
        : BareRenderer(surface, SDL_CreateSoftwareRenderer(surface), width, height) {}
    BareRenderer(SDL_Surface* surface, SDL_Renderer* renderer, int width, int height)
        : surface_(surface), r_(renderer), w_(width), h_(height), ppu_(height / (2.0f * kOrtho)) {
        SDL_RendererInfo info{};
        const bool software = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        calls_ = std::make_unique<sdl::DrawCalls>(r_);
        backdrop_ = std::make_unique<sdl::Backdrop>(*calls_);
        glow_ = picture(64, [](float dx, float dy) {
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            return (1 - d) * (1 - d);
        });
        disc_ =
            picture(64, [](float dx, float dy) { return std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 32, 0.0f, 1.0f); });
        stripe_ = picture(16, [](float, float dy) { return std::max(0.0f, 1.0f - std::fabs(dy)); });
        if (software) SDL_SetTextureScaleMode(glow_, SDL_ScaleModeNearest);
        if (TTF_Init() == 0) {
            font_ = TTF_OpenFont(sdl::labelFonts().regular.c_str(), 12);
            ttf_ = true;
        }
    }

public:
    void draw(const Scene& scene) {
        // The sky is the same plain fills on both sides (gradient bands, the grid's lines, the stars' specks), so
        // it is drawn by the game's own backdrop, whose draws go straight to SDL.
        sdl::FrameView view;
        view.viewW = w_;
        view.viewH = h_;
        view.ppu = ppu_;
        const Camera* cam = scene.mainCamera();
        if (cam) view.cameraPos = cam->object().position().xy();
        view.twinkleClock = scene.time().realtimeSinceStartup;
        calls_->begin(sdl::DrawCalls::Mode::Draw, w_, h_);
        backdrop_->draw(cam, view);
        for (const GameObject* o : scene.allObjects()) {
            if (const auto* s = o->get<SpriteRenderer>()) sprite(*s);
            if (const auto* l = o->get<Light2D>())
                copy(glow_, toScreen(o->position().xy()), l->radius * ppu_, l->radius * ppu_, 0, l->colour, true);
            if (const auto* line = o->get<LineStrip>()) drawLine(*line);
            if (const auto* t = o->get<Trail>()) drawTrail(*t);
            if (const auto* fx = o->get<ParticleEffect>())
                for (const auto& p : fx->particles())
                    copy(glow_, toScreen(p.position), 0.13f * ppu_, 0.13f * ppu_, 0, p.colour, true);
            if (const auto* lab = o->get<Label>()) {
                const Vec2 c{w_ * lab->rect.anchor.x, h_ * (1 - lab->rect.anchor.y)};
                const Text& t = text(lab->text, static_cast<int>(std::lround(lab->fontSize * h_ / kCanvasSize.y)));
                if (!t.texture) continue;
                const float hw = t.w * 0.5f, hh = t.h * 0.5f;
                copy(glow_, c, hw * 1.1f, hh * 1.6f, 0, {1, 1, 1, 0.4f}, true);
                copy(t.texture, c, hw, hh, 0, {1, 1, 1, 1}, false);
            }
        }
        SDL_RenderFlush(r_);
    }

private:
    // Puts the world's origin in the middle of the picture and turns y over, which matches the
    // scene's camera at (0, 0). At 540 x 960 the point (1, 2) becomes (366, 288).
    Vec2 toScreen(Vec2 world) const { return {w_ * 0.5f + world.x * ppu_, h_ * 0.5f - world.y * ppu_}; }

    // Makes a square white texture whose opacity comes from `alpha`, called with the pixel's
    // centre scaled to -1..1 on both axes. As the colour is plain white, a later colour modulation
    // tints it to any colour.
    template <class Alpha>
    SDL_Texture* picture(int size, Alpha alpha) {
        std::vector<Uint32> px(static_cast<std::size_t>(size) * size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                // In ARGB8888 the opacity is the top byte; the clamp keeps it from running past
                // 255.
                px[y * size + x] = (static_cast<Uint32>(std::clamp(alpha(dx, dy), 0.0f, 1.0f) * 255) << 24) | 0xFFFFFFu;
            }
        SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
        SDL_UpdateTexture(t, nullptr, px.data(), size * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // The label's text in the game's font at `px`, drawn once.
    const Text& text(const std::string& s, int px) {
        Text& t = texts_[{s, px}];
        if (t.texture || !font_ || TTF_SetFontSize(font_, px) != 0) return t;
        if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, s.c_str(), SDL_Color{255, 255, 255, 255})) {
            t.texture = SDL_CreateTextureFromSurface(r_, drawn);
            t.w = drawn->w;
            t.h = drawn->h;
            SDL_FreeSurface(drawn);
        }
        return t;
    }

    // Clamps before converting, since a value outside 0..1 would not fit a byte. Fractions are cut
    // off, so 0.5 gives 127.
    static SDL_Color sdlColour(Colour c) {
        auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); };
        return {b(c.r), b(c.g), b(c.b), b(c.a)};
    }

    // `c` is the centre and `hw`, `hh` are half sizes, all in pixels. Tint, opacity and blend mode
    // belong to the texture, and elements of different colours share one, so they are set anew for
    // each copy.
    void copy(SDL_Texture* t, Vec2 c, float hw, float hh, float angle, Colour col, bool add) {
        const SDL_Color k = sdlColour(col);
        SDL_SetTextureColorMod(t, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(t, k.a);
        SDL_SetTextureBlendMode(t, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        const SDL_FRect d{c.x - hw, c.y - hh, 2 * hw, 2 * hh};
        // An upright element takes SDL's plain copy and does not pay for the general turned one.
        if (angle == 0)
            SDL_RenderCopyF(r_, t, nullptr, &d);
        else
            SDL_RenderCopyExF(r_, t, nullptr, &d, angle, nullptr, SDL_FLIP_NONE);
    }

    void sprite(const SpriteRenderer& s) {
        const GameObject& o = s.object();
        // Every shape is drawn with the same disc picture, stretched to the sprite's size. SDL's
        // positive angles turn clockwise on a screen with y pointing down, so the world's angle
        // changes sign. An angle of 0 becomes -0, which still equals 0 and takes the plain copy.
        copy(disc_, toScreen(o.position().xy()), s.size.x * 0.5f * ppu_, s.size.y * 0.5f * ppu_, -o.rotation(), s.colour, false);
    }

    // A strip of two vertices a point, across the path.
    void strip(const std::vector<Vec2>& pts, const std::vector<float>& halfWidths, const std::vector<Colour>& colours,
               SDL_Texture* t) {
        verts_.clear();
        indices_.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // The direction at a point runs from the point before it to the one after, which
            // smooths the corners; the first and last points use their one neighbour. The three
            // input lists must be equally long and hold at least two points, as `u` below divides
            // by the size less one.
            const Vec2 along = (pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0]).normalized();
            // A quarter turn of the direction, scaled to the half width, gives the offset to both
            // edges.
            const Vec2 n = Vec2{-along.y, along.x} * halfWidths[i];
            const SDL_Color k = sdlColour(colours[i]);
            const float u = static_cast<float>(i) / (pts.size() - 1);
            verts_.push_back({{pts[i].x + n.x, pts[i].y + n.y}, k, {u, 0}});
            verts_.push_back({{pts[i].x - n.x, pts[i].y - n.y}, k, {u, 1}});
            if (i + 1 < pts.size()) {
                const int b = static_cast<int>(2 * i);
                // Two triangles join this point's pair of vertices (b, b + 1) to the next point's
                // (b + 2, b + 3). A band of ten points makes 20 vertices and 54 indices.
                indices_.insert(indices_.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
            }
        }
        // SDL takes the blend mode from the texture when there is one and from the renderer's draw
        // state when there is none, so each branch sets a different one. The colours come with the
        // vertices.
        if (t) {
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        } else {
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(r_, t, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }

    // Draws the line twice, the wide glow first so that the plain core lies on top. At 96 pixels a
    // unit a width of 0.06 gives half widths of about 10 and 2.9 pixels.
    void drawLine(const LineStrip& line) {
        pts_.clear();
        widths_.clear();
        colours_.clear();
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            pts_.push_back(toScreen(line.points[i].xy()));
            widths_.push_back(line.width * 0.5f * ppu_ * 3.5f);
            colours_.push_back(lerp(line.startColour, line.endColour, static_cast<float>(i) / (line.points.size() - 1)));
        }
        strip(pts_, widths_, colours_, stripe_);
        // Narrows the widths back to the line's own, so the points and colours serve both strips.
        for (float& w : widths_) w /= 3.5f;
        strip(pts_, widths_, colours_, nullptr);
    }

    void drawTrail(const Trail& t) {
        pts_.clear();
        widths_.clear();
        colours_.clear();
        for (const auto& p : t.points()) {
            // 1 for a new point and 0 at the end of its lifetime. Width shrinks with it and
            // opacity with its square: at age 0.25 of 0.5 the trail is half as wide and a quarter
            // as opaque.
            const float life = std::clamp(1.0f - p.age / t.lifetime, 0.0f, 1.0f);
            pts_.push_back(toScreen(p.position));
            widths_.push_back(t.startWidth * 0.5f * ppu_ * life * 1.6f);
            colours_.push_back(t.startColour.withAlpha(life * life));
        }
        // A single point has no direction and would make `strip` divide by zero.
        if (pts_.size() >= 2) strip(pts_, widths_, colours_, stripe_);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    std::unique_ptr<sdl::DrawCalls> calls_;
    std::unique_ptr<sdl::Backdrop> backdrop_;
    SDL_Texture *glow_ = nullptr, *disc_ = nullptr, *stripe_ = nullptr;
    TTF_Font* font_ = nullptr;
    bool ttf_ = false;
    std::map<std::pair<std::string, int>, Text> texts_;
    int w_, h_;
    float ppu_;
    // Scratch lists kept between calls: clearing them keeps their memory, so after the first
    // frames the baseline hardly allocates.
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<Vec2> pts_;
    std::vector<float> widths_;
    std::vector<Colour> colours_;
};

// The game's renderer and the bare one draw the same scene in turns (who goes first alternates), so the ratio is
// read off directly.
void BM_DrawOverBare(benchmark::State& state) {
    const int h = static_cast<int>(state.range(0)), w = h * 9 / 16;
    const unsigned parts = static_cast<unsigned>(state.range(1));
    std::string err;
    auto view = sdl::OffscreenView::create(w, h, &err);
    if (!view) {
        state.SkipWithError(err.c_str());
        return;
    }
    BareRenderer bare(w, h);
    BusyScene& b = busy(parts);
    view->draw(b.s(), 1.0f);  // text and large pictures are made on the first frame
    bare.draw(b.s());
    double oursMs = 0, bareMs = 0;
    std::uint64_t allocations = 0;
    auto ms = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
    bool oursFirst = true;
    for (auto _ : state) {
        if (!oursFirst) {
            const auto t0 = std::chrono::steady_clock::now();
            bare.draw(b.s());
            bareMs += ms(t0, std::chrono::steady_clock::now());
        }
        const auto t0 = std::chrono::steady_clock::now();
        const std::uint64_t before = heapAllocationsHere();
        view->draw(b.s(), 1.0f);
        allocations += heapAllocationsHere() - before;
        oursMs += ms(t0, std::chrono::steady_clock::now());
        if (oursFirst) {
            const auto t1 = std::chrono::steady_clock::now();
            bare.draw(b.s());
            bareMs += ms(t1, std::chrono::steady_clock::now());
        }
        oursFirst = !oursFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = bareMs > 0 ? oursMs / bareMs : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["sprites"] = view->stats().sprites;
    state.counters["lines"] = view->stats().lines;
    state.counters["particles"] = view->stats().particles;
}
// Second argument: the parts drawn (31 = the whole busy frame; 1 sprites and lights, 2 lines, 4 trails,
// 8 particles, 16 labels).
BENCHMARK(BM_DrawOverBare)
    ->ArgNames({"h", "parts"})
    ->ArgsProduct({{960, 1920}, {AllParts}})
    ->ArgsProduct({{960}, {Sprites, Lines, Trails, Particles, Labels}})
    ->MinTime(1.0)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The same in a window with the GL renderer the game's window uses (on a machine without a graphics card Mesa's
// software GL, under Xvfb in CI): both sides draw into the window's back buffer, and each frame is finished
// (glFinish) before its time is read, so the driver's work counts where it is done.
// One window for every run of the bench: opening a GL window again and again is what a busy machine refuses now
// and then, and a run that fails partway spoils its repetitions.
struct BenchWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    void (*finish)() = nullptr;
    std::unique_ptr<sdl::SceneRenderer> game;
    std::string error;
    BenchWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        error = SDL_GetError();
        if (renderer) game = sdl::SceneRenderer::create(renderer, &error);
    }
};

BenchWindow& benchWindow() {
    static BenchWindow w;
    return w;
}

void BM_DrawOverBareInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display: run under Xvfb (scripts/bench.sh does)");
        return;
    }
    const int h = static_cast<int>(state.range(0)), w = h * 9 / 16;
    const unsigned parts = static_cast<unsigned>(state.range(1));
    BenchWindow& win = benchWindow();
    if (!win.game || !win.finish) {
        state.SkipWithError(("no GL renderer in a window: " + win.error).c_str());
        return;
    }
    BusyScene& b = busy(parts);
    BareRenderer bare(win.renderer, w, h);
    auto ours = [&] {
        win.game->draw(b.s(), 1.0f, w, h);
        SDL_RenderFlush(win.renderer);
        win.finish();
    };
    auto theirs = [&] {
        bare.draw(b.s());
        win.finish();
    };
    ours();  // text, pictures and the driver's shaders are made on the first frames
    theirs();
    double oursMs = 0, bareMs = 0;
    auto timed = [](auto& draw) {
        const auto t0 = std::chrono::steady_clock::now();
        draw();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) oursMs += timed(ours);
        bareMs += timed(theirs);
        if (!oursFirst) oursMs += timed(ours);
        oursFirst = !oursFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = bareMs > 0 ? oursMs / bareMs : 0.0;
}
// The driver draws on threads of its own: the frames are counted in real time. A repetition is 30 frames of each
// side; the repetitions come from the command line (scripts/bench_table.py asks for 15), so a test can run it once.
BENCHMARK(BM_DrawOverBareInWindow)
    ->ArgNames({"h", "parts"})
    ->ArgsProduct({{960}, {AllParts, Sprites, Lines, Trails, Particles, Labels}})
    ->Iterations(30)
    ->UseRealTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// ---- start-up -----------------------------------------------------------------------------------------

void BM_SynthesizeSounds(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh bank each time, so that every iteration makes the whole set; building and
        // freeing the bank is part of the time.
        SoundBank bank;
        synthesizeSounds(bank);
        benchmark::DoNotOptimize(bank.size());
    }
}
BENCHMARK(BM_SynthesizeSounds)->Unit(benchmark::kMillisecond);

// What a renderer makes when it is created: the soft stripes and the two font faces (shapes wait until drawn).
void BM_RendererCreate(benchmark::State& state) {
    // The surface and SDL's renderer are made once outside the loop, so the time holds just the
    // making and the release of the scene renderer on top of them.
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

// Must run before SDL's video starts, as SDL reads the variable then. The last argument, 0, leaves
// a driver alone that the user has already chosen.
void useDummyVideoWithoutDisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
}

// Opening the game's window and showing its first frame, against a bare SDL window's first present.
void BM_WindowFirstFrame(benchmark::State& state) {
    useDummyVideoWithoutDisplay();
    // Fetched before the loop, so that building the scene and its warm-up frames are not timed.
    BusyScene& b = busy();
    for (auto _ : state) {
        std::string err;
        // The window closes at the end of each iteration, so its closing is in the time as well,
        // as it is on the bare side.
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
        // Started and stopped inside the loop so that the time includes bringing up SDL's video.
        // SDL counts these starts, so each needs its matching quit below for the next iteration to
        // begin afresh.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
        // With no flags SDL picks the renderer itself and gives preference to an accelerated one.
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

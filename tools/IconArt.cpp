// The lumivax_icon build tool: draws the game's icon, the glowing ball in its default colours on the game's
// night sky, with the game's own renderer, cut to a rounded square and written as a PNG.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "colours/ColourScript.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Light2D.h"
#include "platform/Mixer.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/Window.h"

namespace {

using namespace lv;

// The ball as the game first shows it: a red ball of radius 0.25 with white stripes, glowing in its colour.
void buildIcon(Scene& scene) {
    GameObject& cam = scene.create("Camera");
    auto& camera = cam.add<Camera>();
    camera.orthographicSize = 0.6f;  // 1.2 units square: the ball over a third of it, its glow near the edge
    cam.setPosition(Vec3{0, 0, -10});

    const Colour ball = ColourScript::GetBallColour(0);
    GameObject& b = scene.create("Ball");
    auto& image = b.add<SpriteRenderer>();
    image.shape = SpriteShape::Circle;
    image.size = {0.5f, 0.5f};
    image.colour = ball;
    image.sortingOrder = 10;
    auto& light = b.add<Light2D>();
    light.colour = ball;
    light.radius = 0.7f;
    light.intensity = 1.0f;

    GameObject& stripes = scene.create("Stripes", &b);
    auto& pattern = stripes.add<SpriteRenderer>();
    pattern.shape = SpriteShape::Stripes;
    pattern.size = {0.44f, 0.44f};
    pattern.param = 3.0f;
    pattern.colour = ColourScript::GetPatternColour(0);
    pattern.sortingOrder = 11;
}

// Everything outside a square with corners rounded by a fifth of its side becomes transparent, the edge
// smoothed over one pixel.
void roundCorners(sdl::RgbaImage& image) {
    const float side = static_cast<float>(image.width);
    const float radius = side * 0.2f, half = side * 0.5f;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The distance outside the rounded square, negative inside.
            const float dx = std::max(std::abs(x + 0.5f - half) - (half - radius), 0.0f);
            const float dy = std::max(std::abs(y + 0.5f - half) - (half - radius), 0.0f);
            const float outside = std::sqrt(dx * dx + dy * dy) - radius;
            const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
            std::uint8_t& alpha = image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
            alpha = static_cast<std::uint8_t>(std::lround(alpha * cover));
        }
}

}  // namespace

int main(int argc, char** argv) {
    int side = 0;
    const std::string_view sideText = argc == 3 ? argv[2] : "";
    const auto [end, ec] = std::from_chars(sideText.data(), sideText.data() + sideText.size(), side);
    if (argc != 3 || ec != std::errc() || end != sideText.data() + sideText.size() || side < 16 || side > 4096) {
        std::fprintf(stderr, "usage: lumivax_icon FILE.png SIDE (16 to 4096 pixels)\n");
        return 2;
    }
    Services services;
    auto store = PrefStore::inMemory();
    SoundBank bank;
    Mixer mixer(bank);
    services.prefs = store.get();
    services.audio = &mixer;
    Scene scene(services);
    scene.load(buildIcon);
    scene.frame(FrameInput{}, 1.0f / 60.0f);
    std::string error;
    auto view = sdl::OffscreenView::create(side, side, &error);
    if (view) view->draw(scene, 1.0f);
    sdl::RgbaImage image = view ? view->pixels() : sdl::RgbaImage{};
    roundCorners(image);
    if (!view || !sdl::writePng(image, argv[1], &error)) {
        std::fprintf(stderr, "lumivax_icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

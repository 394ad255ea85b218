// The colour-blind mode, measured: every kind of hazard, pick-up and gem is drawn as the game draws it, alone in a
// picture, and the pictures are seen in greyscale and as the three common colour-vision deficiencies see them
// (Machado, Oliveira and Fernandes 2009, full severity, on linear light). What stays lit in a picture (lightness
// above 40 of 100) is the shape a player sees there; two kinds are told apart when their shapes differ over an
// eighth of what either covers (the pick-ups, a ring each, differ by their icons: about 14%). With the mode on every
// pair of kinds stays apart in every vision, and no vision's closest pair comes closer than without the mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "course/CameraMover.h"
#include "course/CourseGenerator.h"
#include "course/ObjectSpawner.h"
#include "hazards/LaserBeamCycle.h"
#include "platform/Camera.h"
#include "platform/PlayerSettings.h"
#include "platform/Widget.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/Window.h"

namespace lv {
namespace {

constexpr int kCell = 160;               // pixels a side
constexpr float kCellHalfHeight = 1.1f;  // world units from the middle to the top of a picture

using Matrix = std::array<float, 9>;
struct Vision {
    const char* name;
    Matrix m;
    bool grey;
};
const Vision kVisions[] = {
    {"normal", {1, 0, 0, 0, 1, 0, 0, 0, 1}, false},
    {"greyscale", {1, 0, 0, 0, 1, 0, 0, 0, 1}, true},
    {"protanopia", {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f, 1.051998f}, false},
    {"deuteranopia",
     {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f},
     false},
    {"tritanopia", {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f}, false},
};

float toLinear(std::uint8_t c) {
    const float v = static_cast<float>(c) / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// Where the picture is lit (CIE lightness above 40) as this vision sees it.
std::vector<bool> litShape(const sdl::RgbaImage& img, const Vision& vision) {
    std::vector<bool> lit(static_cast<std::size_t>(img.width * img.height));
    for (std::size_t i = 0; i < lit.size(); ++i) {
        const float r = toLinear(img.pixels[4 * i]), g = toLinear(img.pixels[4 * i + 1]), b = toLinear(img.pixels[4 * i + 2]);
        const Matrix& m = vision.m;
        const float sr = std::clamp(m[0] * r + m[1] * g + m[2] * b, 0.0f, 1.0f);
        const float sg = std::clamp(m[3] * r + m[4] * g + m[5] * b, 0.0f, 1.0f);
        const float sb = std::clamp(m[6] * r + m[7] * g + m[8] * b, 0.0f, 1.0f);
        const float y = 0.2126f * sr + 0.7152f * sg + 0.0722f * sb;
        const float lightness = y > 0.008856f ? 116.0f * std::cbrt(y) - 16.0f : 903.3f * y;
        lit[i] = lightness > 40.0f;
    }
    return lit;
}

// How far two shapes differ: what one covers and the other does not, over what either covers.
float shapeDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    return either == 0 ? 0.0f : static_cast<float>(one) / static_cast<float>(either);
}

struct Kind {
    std::string name;
    GameObject* object;
    Vec2 look;  // where the picture is centred, from the object
};

// Every kind, placed far above the course, each in a picture of its own; the screens put away.
struct Gallery {
    GameSession session{config()};
    std::vector<Kind> kinds;
    std::unique_ptr<sdl::OffscreenView> view;

    static SessionConfig config() {
        SessionConfig c;
        c.inMemoryStore = true;
        c.seed = 4;
        return c;
    }
    Scene& s() { return session.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session.frame(FrameInput{}, 1.0f / 60.0f);
    }
    static bool holdsWidgets(const GameObject& o) {
        if (o.get<Widget>()) return true;
        for (const GameObject* child : o.children())
            if (holdsWidgets(*child)) return true;
        return false;
    }

    explicit Gallery(bool colourBlind) {
        playerSettings(session.services()).setColourBlindHazards(colourBlind);
        frames(1);
        for (GameObject* o : s().allObjects())
            if (!o->parent() && holdsWidgets(*o)) o->setActive(false);
        s().find<CameraMover>()->setEnabled(false);
        CourseGenerator& course = *s().find<CourseGenerator>();
        course.wiring.Slingshot->get<ObjectSpawner>()->wiring.active = false;  // no hazards of their own
        float y = 400.0f;
        auto place = [&](std::string name, const GameObject& tmpl, Vec2 offset = {}) -> GameObject& {
            GameObject& o = s().spawn(tmpl, Vec3{0.0f, y, 0.0f});
            kinds.push_back({std::move(name), &o, offset});
            y += 6.0f;
            return o;
        };
        place("slingshot", *course.wiring.Slingshot, {0.0f, 0.3f});
        GameObject& bombs = place("bomb slingshot", *course.wiring.Slingshot, {0.0f, 0.3f});
        place("blocker", *course.wiring.hazards.at(0));
        const char* pickups[] = {"magnet", "shield", "gravity", "safety net", "double gems", "aimer", "free spike"};
        for (std::size_t i = 0; i < course.wiring.Powerups.size() && i < std::size(pickups); ++i)
            place(pickups[i], *course.wiring.Powerups[i]);
        place(pickups[6], *course.wiring.hazards.at(2));
        const char* gems[] = {"gem worth 1", "gem worth 2", "gem worth 5"};
        for (std::size_t i = 0; i < course.wiring.Coins.size(); ++i) place(gems[i], *course.wiring.Coins[i]);
        GameObject& laser = place("firing laser", *course.wiring.hazards.at(1));
        frames(1);
        bombs.get<ObjectSpawner>()->AddBomb();
        // The laser's beam, a little way from its gun, once it burns.
        const LaserBeamCycle& cycle = *laser.get<LaserBeamCycle>();
        for (int i = 0; i < 60 * 15 && !cycle.firing(); ++i) frames(1);
        EXPECT_TRUE(cycle.firing());
        kinds.back().look = Vec2{laser.position().x < 0.0f ? 1.6f : -1.6f, 0.0f};
        frames(1);
        std::string error;
        view = sdl::OffscreenView::create(kCell, kCell, &error);
        EXPECT_TRUE(view) << error;
    }

    sdl::RgbaImage picture(const Kind& kind) {
        Camera& camera = *s().mainCamera();
        camera.orthographicSize = kCellHalfHeight;
        camera.object().setPosition(Vec3{kind.object->position().xy() + kind.look, -10.0f});
        view->draw(s(), 1.0f);
        return view->pixels();
    }
};

struct Closest {
    float difference = 2.0f;
    std::string between;
};

// For each vision, the pair of kinds whose shapes are closest.
std::vector<Closest> closestPairs(bool colourBlind, const char* sheet = nullptr) {
    Gallery g(colourBlind);
    std::vector<sdl::RgbaImage> pictures;
    for (const Kind& k : g.kinds) pictures.push_back(g.picture(k));
    if (sheet) {
        // The pictures side by side, for a look by eye.
        sdl::RgbaImage all;
        all.width = kCell * static_cast<int>(pictures.size());
        all.height = kCell;
        all.pixels.resize(static_cast<std::size_t>(all.width * all.height * 4));
        for (std::size_t k = 0; k < pictures.size(); ++k)
            for (int y = 0; y < kCell; ++y)
                std::copy_n(&pictures[k].pixels[static_cast<std::size_t>(y * kCell * 4)], kCell * 4,
                            &all.pixels[static_cast<std::size_t>((y * all.width + static_cast<int>(k) * kCell) * 4)]);
        sdl::writePng(all, sheet, nullptr);
    }
    std::vector<Closest> out;
    for (const Vision& vision : kVisions) {
        std::vector<std::vector<bool>> shapes;
        for (const sdl::RgbaImage& p : pictures) shapes.push_back(litShape(p, vision));
        Closest c;
        for (std::size_t a = 0; a < shapes.size(); ++a)
            for (std::size_t b = a + 1; b < shapes.size(); ++b)
                if (const float d = shapeDifference(shapes[a], shapes[b]); d < c.difference) {
                    c.difference = d;
                    c.between = g.kinds[a].name + " and " + g.kinds[b].name;
                }
        std::printf("  %s %-12s closest: %.2f (%s)\n", colourBlind ? "mode on " : "mode off", vision.name, c.difference,
                    c.between.c_str());
        out.push_back(c);
    }
    return out;
}

constexpr float kApart = 0.125f;

TEST(ColourBlindMode, EveryKindStaysApartByShapeInGreyscaleAndUnderEachColourVisionDeficiency) {
    const char* sheet = std::getenv("LV_COLOUR_BLIND_SHEET");  // a path: the pictures are written there too
    const std::vector<Closest> on = closestPairs(true, sheet);
    for (std::size_t v = 0; v < on.size(); ++v) EXPECT_GE(on[v].difference, kApart) << kVisions[v].name << ": " << on[v].between;

    const std::vector<Closest> off = closestPairs(false);
    for (std::size_t v = 0; v < on.size(); ++v)
        EXPECT_GE(on[v].difference, off[v].difference - 0.005f) << kVisions[v].name << ": the marks never make two kinds alike";
}

}  // namespace
}  // namespace lv

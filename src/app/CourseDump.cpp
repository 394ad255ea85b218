// The course dump and the course map.
#include "app/CourseDump.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/GameSession.h"
#include "course/CleanUp.h"
#include "course/ObjectSpawner.h"
#include "course/SlingshotChecker.h"
#include "hazards/LaserBeamCycle.h"
#include "platform/Physics.h"
#include "platform/sdl/Png.h"
#include "shared/DailyCourse.h"
#include "shared/KeysForTools.h"
#include "shared/PowerUp.h"
#include "shared/Tags.h"

namespace lv {

namespace {

// The camera's target climbs this fast, in units a second, so every step is made and starts in its own time.
constexpr float kClimbSpeed = 4.0f;
// After the climb the placement checks get this long to push, destroy and settle.
constexpr float kSettleSeconds = 2.0f;

bool isCheckerArea(const GameObject& o) {
    return o.compareTag(tags::Checker) || o.compareTag(tags::Checker2) || o.compareTag(tags::Checker3);
}

// An empty union takes the first box whole. Starting from a default Rect instead would stretch the
// result to wherever that Rect lies.
void grow(std::optional<Rect>& r, const Rect& b) {
    if (!r) {
        r = b;
        return;
    }
    r->min = {std::min(r->min.x, b.min.x), std::min(r->min.y, b.min.y)};
    r->max = {std::max(r->max.x, b.max.x), std::max(r->max.y, b.max.y)};
}

// The union of the shapes of an object and its children, leaving out the areas that only keep things clear.
std::optional<Rect> occupied(const GameObject& o) {
    std::optional<Rect> r;
    // Returning before the children are visited leaves out the checker's whole subtree, not just
    // its own shape. The empty result tells the caller there is nothing to add.
    if (isCheckerArea(o)) return r;
    for (const Shape* s : o.getAll<Shape>()) grow(r, s->worldBounds());
    for (const GameObject* c : o.children())
        if (c->activeSelf())
            if (auto b = occupied(*c)) grow(r, *b);
    return r;
}

// What the dump lists of a root object, if it is part of the course.
std::optional<CourseObject> describe(const GameObject& o) {
    // The order of the cases matters: a slingshot and a laser have special bounds, so they are
    // handled before the general tag list, which would measure their shapes with `occupied`.
    // Returning nullopt keeps the object out of both the dump and the map.
    CourseObject out;
    out.rotation = o.rotation();
    if (o.compareTag(tags::Slingshot)) {
        out.tag = std::string(tags::Slingshot);
        const ObjectSpawner* sp = o.get<ObjectSpawner>();
        // A slingshot without a spawner is listed as Plain. The enum value indexes kindNames
        // directly, so the two must stay in the same order.
        out.kind = std::string(ObjectSpawner::kindNames[static_cast<std::size_t>(sp ? sp->made() : ObjectSpawner::Kind::Plain)]);
        // The ring and the arms: what the placement check keeps clear.
        const SlingshotChecker* checker = o.getInChildren<SlingshotChecker>();
        const Shape* area = checker ? checker->object().get<Shape>() : nullptr;
        if (!area) return std::nullopt;
        out.bounds = area->worldBounds();
        return out;
    }
    // A laser is recognised by its component, whatever tag the object carries, and is listed under
    // the Laser tag.
    if (o.get<LaserBeamCycle>()) {
        out.tag = out.kind = std::string(tags::Laser);
        // The beam's line, burning or not.
        const LaserBeamCycle* cycle = o.get<LaserBeamCycle>();
        if (!cycle->wiring.beamShape) return std::nullopt;
        out.bounds = cycle->wiring.beamShape->worldBounds();
        return out;
    }
    // Built at compile time: nine fixed course tags, then the power-up tags from index 9 on.
    // Adding a fixed tag means raising the 9 in both array sizes and in the `9 + i` offset
    // together, or the power-ups would overwrite it.
    static constexpr std::array<std::string_view, 9 + kPowerUpCount> listed = [] {
        std::array<std::string_view, 9 + kPowerUpCount> all{
            tags::Blocker, tags::Wall,  tags::WallBounce, tags::RectangleWall, tags::RectangleWallBounce,
            tags::Spike,   tags::Coin1, tags::Coin2,      tags::Coin3};
        for (std::size_t i = 0; i < kPowerUpCount; ++i) all[9 + i] = kPowerUps[i].tag;
        return all;
    }();
    for (std::string_view tag : listed) {
        if (!o.compareTag(tag)) continue;
        auto b = occupied(o);
        if (!b) return std::nullopt;
        out.tag = out.kind = std::string(tag);
        out.bounds = *b;
        return out;
    }
    return std::nullopt;
}

}  // namespace

// Plays a headless session while the camera climbs, then lists what was spawned. `makeup` goes
// both ways: height, seed, day, fps and level are read, and viewWidth is written back, so callers
// must read that after the call.
std::vector<CourseObject> generateCourse(CourseMakeup& makeup, int screenWidth, int screenHeight) {
    SessionConfig config;
    config.inMemoryStore = true;
    config.seed = makeup.seed;
    config.dailyDay = makeup.day;
    GameSession session(config);
    Scene& scene = session.scene();
    scene.input().setScreenSize({static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
    // The fps must be above zero, because this step drives both the simulation and the climb; with
    // a negative one the climb loop would not end.
    const float kFrame = 1.0f / makeup.fps;
    session.frame(FrameInput{}, kFrame);

    float target = 0.0f;
    // Captures `target` by reference, so a call uses the height the loop has just set. The state
    // is written before session.frame so that the frame runs with it.
    auto frame = [&] {
        // As in a run after its first catch, so the slingshots roll their hazards.
        RunState& state = runState(scene);
        state.ball(KeysForTools::ball()).started = true;
        state.aimCamera(target);
        // A fixed level index is turned into a band counted from 1, so level 0 gives 1. Otherwise
        // the band follows the climb: 1 until the target reaches bandHeight, then 2, and so on,
        // capped below at maxLevel + 1.
        const int band = makeup.level ? *makeup.level + 1 : 1 + static_cast<int>(target / GameUIShared::bandHeight);
        state.gameUI(KeysForTools::gameUI()).height = std::min(band, GameUIShared::maxLevel + 1);
        // Everything made stays for the listing, however far below the view.
        for (CleanUp* c : scene.findAll<CleanUp>()) c->setEnabled(false);
        // The CleanUp components are switched off again before each of these frames, since the
        // frame before may have spawned new ones.
        session.frame(FrameInput{}, kFrame);
    };
    while (target < makeup.height) {
        // At 50 fps the target rises 0.08 units a frame. The min makes the last step land exactly
        // on the height, which ends the loop; a height of zero or less skips the climb.
        target = std::min(makeup.height, target + kClimbSpeed * kFrame);
        frame();
    }
    // At 50 fps this is 100 more frames with the target held still.
    for (int i = 0; i < static_cast<int>(kSettleSeconds / kFrame); ++i) frame();
    makeup.viewWidth = runState(scene).camera().cameraWidth;

    std::vector<CourseObject> out;
    // Only roots are described, since `occupied` already folds children into their root's box. The
    // cut is by centre, so an object listed near the top may reach a little above the height.
    for (GameObject* o : scene.activeObjects())
        if (!o->parent())
            if (auto d = describe(*o); d && d->centre().y <= makeup.height) out.push_back(*d);
    // Lowest first; objects at equal heights keep the scene's order, so the listing does not
    // shuffle ties.
    std::stable_sort(out.begin(), out.end(),
                     [](const CourseObject& a, const CourseObject& b) { return a.centre().y < b.centre().y; });
    return out;
}

namespace {

// Fields not set here, such as fps and level, keep the defaults of CourseMakeup. Without a seed
// option the course is that of seed 1.
CourseMakeup makeupOf(const AppOptions& o) {
    CourseMakeup m;
    m.height = o.courseHeight;
    m.seed = o.seed.value_or(1);
    m.day = o.daily;
    return m;
}

// Each kind's colour on the map.
Colour32 mapColour(const CourseObject& c) {
    struct Entry {
        std::string_view kind;
        Colour32 colour;
    };
    // Matched by kind and not by tag, because the slingshot kinds share one tag. The names must
    // equal those `describe` writes: an unmatched kind falls through to the pick-up green.
    static constexpr Entry entries[] = {
        {"Plain", {235, 235, 245, 255}},         {"Bomb", {255, 60, 40, 255}},
        {"Moving", {40, 220, 255, 255}},         {"OrbitingSpike", {255, 70, 200, 255}},
        {"Wall", {130, 130, 150, 255}},          {"WallBounce", {255, 120, 220, 255}},
        {"RectangleWall", {100, 110, 170, 255}}, {"RectangleWallBounce", {200, 90, 255, 255}},
        {"Laser", {255, 30, 70, 255}},           {"Spike", {255, 150, 0, 255}},
        {"Blocker", {150, 90, 255, 255}},        {"Coin1", {250, 230, 40, 255}},
        {"Coin2", {250, 230, 40, 255}},          {"Coin3", {250, 230, 40, 255}},
    };
    for (const Entry& e : entries)
        if (c.kind == e.kind) return e.colour;
    return {60, 230, 120, 255};  // power-up pick-ups
}

// Digits 3 pixels wide and 5 high, one row a string, for the height scale.
constexpr std::array<std::array<const char*, 5>, 10> kDigits{{{"###", "#.#", "#.#", "#.#", "###"},
                                                              {".#.", "##.", ".#.", ".#.", "###"},
                                                              {"###", "..#", "###", "#..", "###"},
                                                              {"###", "..#", "###", "..#", "###"},
                                                              {"#.#", "#.#", "###", "..#", "..#"},
                                                              {"###", "#..", "###", "..#", "###"},
                                                              {"###", "#..", "###", "#.#", "###"},
                                                              {"###", "..#", "..#", "..#", "..#"},
                                                              {"###", "#.#", "###", "#.#", "###"},
                                                              {"###", "#.#", "###", "..#", "###"}}};

struct Canvas {
    sdl::RgbaImage image;
    // Pixels are stored row by row, four bytes each: in a picture 100 wide, (3, 2) starts at byte
    // (2 * 100 + 3) * 4 = 812. Points outside the picture are dropped.
    void put(int x, int y, Colour32 c) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    // Both corners are included, so equal corners paint one pixel. Clamping first keeps a
    // rectangle far outside from costing loops, and one whose corners are reversed paints nothing.
    void fill(int x0, int y0, int x1, int y1, Colour32 c) {
        for (int y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x) put(x, y, c);
    }
    // Takes values of zero and up, since a minus sign has no entry in kDigits. A digit advances x
    // by four scaled columns, three of glyph and one of gap: at scale 2, 8 pixels a digit and 10
    // high.
    void number(int value, int x, int y, int scale, Colour32 c) {
        const std::string text = std::to_string(value);
        for (char ch : text) {
            const auto& rows = kDigits[static_cast<std::size_t>(ch - '0')];
            for (int r = 0; r < 5; ++r)
                for (int col = 0; col < 3; ++col)
                    if (rows[static_cast<std::size_t>(r)][col] == '#')
                        fill(x + col * scale, y + r * scale, x + col * scale + scale - 1, y + r * scale + scale - 1, c);
            x += 4 * scale;
        }
    }
};

}  // namespace

int runCourseDump(const AppOptions& options) {
    CourseMakeup makeup = makeupOf(options);
    // Has to come before the JSON is built, because it fills in makeup.viewWidth.
    const auto course = generateCourse(makeup, options.width, options.height);
    nlohmann::json objects = nlohmann::json::array();
    for (const CourseObject& c : course) {
        const Vec2 size = c.bounds.size();
        objects.push_back({{"tag", c.tag},
                           {"kind", c.kind},
                           {"x", c.centre().x},
                           {"y", c.centre().y},
                           {"width", size.x},
                           {"height", size.y},
                           {"rotation", c.rotation}});
    }
    nlohmann::json out = {
        {"height", makeup.height}, {"seed", makeup.seed}, {"viewWidth", makeup.viewWidth}, {"objects", objects}};
    // Day 0 stands for an ordinary seeded course, which gets no "daily" key.
    if (makeup.day != 0) out["daily"] = daily::dateOf(makeup.day);
    std::fputs((out.dump(1) + "\n").c_str(), stdout);
    return 0;
}

// Returns 2 when the height is refused, 1 when the file cannot be written and 0 on success.
int runCourseMap(const AppOptions& options) {
    CourseMakeup makeup = makeupOf(options);
    constexpr int kPixelsPerUnit = 32;
    constexpr int kScaleWidth = 44;  // the height scale at the left
    const float bottom = -3.0f;
    // A picture this high is about 60 MiB in memory; a course of --height 100000 would need 2.9 GB.
    constexpr int kMaxPixelsHigh = 65536;
    // Three units below zero and two above the height are added: a height of 100 gives 105 * 32 =
    // 3360 pixels. Kept as a double until the limit is checked, since casting a huge value to int
    // would be undefined.
    const double pixelsHigh = std::ceil((static_cast<double>(makeup.height) - bottom + 2.0) * kPixelsPerUnit);
    if (pixelsHigh > kMaxPixelsHigh) {
        // The limit in units undoes the sum above: 65536 / 32 - 3 - 2 = 2043.
        std::fprintf(stderr, "lumivax: --course-map draws at most %d units of course (%d pixels high); --height %g is too high\n",
                     static_cast<int>(kMaxPixelsHigh / kPixelsPerUnit + bottom - 2.0f), kMaxPixelsHigh, makeup.height);
        return 2;
    }
    // Made after the height check, so a refused height costs no simulation.
    const auto course = generateCourse(makeup, options.width, options.height);
    // The view's width is known once the course is made: x = 0 is the middle of the picture's course.
    const float half = makeup.viewWidth / 2.0f;
    Canvas canvas;
    canvas.image.width = kScaleWidth + static_cast<int>(std::ceil(makeup.viewWidth * kPixelsPerUnit));
    canvas.image.height = static_cast<int>(pixelsHigh);
    canvas.image.pixels.assign(static_cast<std::size_t>(canvas.image.width) * canvas.image.height * 4, 0);
    canvas.fill(0, 0, canvas.image.width - 1, canvas.image.height - 1, {12, 8, 28, 255});
    // The view's left edge, x = -half, lands on the first column right of the scale.
    auto px = [&](float x) { return kScaleWidth + static_cast<int>(std::lround((x + half) * kPixelsPerUnit)); };
    // Image rows run downwards and heights upwards, so y is flipped: the bottom, -3, is the last
    // row. In a picture 3360 high, y = 0 is row 3359 - 96 = 3263.
    auto py = [&](float y) { return canvas.image.height - 1 - static_cast<int>(std::lround((y - bottom) * kPixelsPerUnit)); };

    // The scale: a tick every 5 units, a long one with the height every 10, a line across at every band.
    canvas.fill(kScaleWidth - 2, 0, kScaleWidth - 1, canvas.image.height - 1, {90, 80, 130, 255});
    for (int h = 0; h <= static_cast<int>(makeup.height); h += 5) {
        const bool labelled = h % 10 == 0;
        canvas.fill(kScaleWidth - (labelled ? 12 : 6), py(static_cast<float>(h)), kScaleWidth - 2, py(static_cast<float>(h)),
                    {170, 160, 210, 255});
        // Starting 4 rows above the tick centres the 10-pixel digits on it. Four digits from x = 2
        // end at column 31, just short of the long tick at 32.
        if (labelled) canvas.number(h, 2, py(static_cast<float>(h)) - 4, 2, {200, 195, 230, 255});
        if (h > 0 && h % static_cast<int>(GameUIShared::bandHeight) == 0)
            canvas.fill(kScaleWidth, py(static_cast<float>(h)), canvas.image.width - 1, py(static_cast<float>(h)),
                        {60, 50, 100, 255});
    }
    // The flip makes max.y the upper row. The left edge is held off the scale, and an object
    // wholly left of the view ends up with reversed corners and is not drawn. Where objects
    // overlap, the one with the higher centre is painted on top.
    for (const CourseObject& c : course)
        canvas.fill(std::max(kScaleWidth, px(c.bounds.min.x)), py(c.bounds.max.y), px(c.bounds.max.x), py(c.bounds.min.y),
                    mapColour(c));

    std::string error;
    if (!sdl::writePng(canvas.image, options.courseMap, &error)) {
        std::fprintf(stderr, "lumivax: cannot write the course map %s: %s\n", options.courseMap.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace lv

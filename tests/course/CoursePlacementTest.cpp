// A whole generated course at the top level, left to settle: no slingshot waits inside a static wall or on a
// laser's line, and every kind of slingshot is there. Also the dump and map tools run as the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "app/CourseDump.h"
#include "platform/sdl/Png.h"
#include "shared/Tags.h"

namespace lv {
namespace {

// Checks finished courses from two sides. One test generates courses in-process and compares each
// slingshot with every wall and laser, using the rectangle test here. The other runs the program,
// reads its JSON dump back and loads the map picture it writes. Fixed seeds make each course
// repeatable, so a failure can be reproduced from the seed.
bool overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons mean that rectangles sharing only an edge do not overlap: with a from 0
    // to 1 and b from 1 to 2, 1 < 1 is false.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(CoursePlacement, NoSlingshotWaitsInsideAWallOrOnALasersLine) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        CourseMakeup makeup;
        makeup.height = 300.0f;
        makeup.seed = seed;
        makeup.level = 5;
        const auto course = generateCourse(makeup, 540, 960);
        std::map<std::string, int> kinds;
        int walls = 0, lasers = 0;
        for (const CourseObject& s : course) {
            if (s.tag != tags::Slingshot) continue;
            ++kinds[s.kind];
            // The ring the ball waits in: 0.31 around the slingshot's centre.
            const Vec2 c = s.centre();
            // A square of side 0.62 around the ring, so a wall that reaches only into a corner
            // counts as a hit too.
            const Rect ring{{c.x - 0.31f, c.y - 0.31f}, {c.x + 0.31f, c.y + 0.31f}};
            for (const CourseObject& o : course) {
                if (o.tag == tags::Wall || o.tag == tags::WallBounce) {
                    // This counts pairs, once per slingshot and wall. Being above zero shows that
                    // the comparison really ran, not how many walls there are.
                    ++walls;
                    EXPECT_FALSE(overlaps(ring, o.bounds))
                        << "seed " << seed << ": a slingshot at " << c.x << ", " << c.y << " inside a wall at " << o.centre().y;
                } else if (o.tag == tags::Laser) {
                    ++lasers;
                    // Only the height matters, as if the laser crossed the whole view. A laser 0.2
                    // high needs its centre more than 0.31 + 0.1 = 0.41 away.
                    EXPECT_GT(std::abs(c.y - o.centre().y), 0.31f + o.bounds.size().y / 2.0f)
                        << "seed " << seed << ": a slingshot at " << c.y << " on a laser's line";
                }
            }
            EXPECT_LE(std::abs(c.x), makeup.viewWidth / 2.0f - 0.5f) << "inside the view";
        }
        EXPECT_GT(walls, 0);
        EXPECT_GT(lasers, 0);
        // Looking up a kind that never came up adds it with a count of 0, so it fails here like
        // any other shortage.
        for (const char* k : {"Bomb", "Moving", "OrbitingSpike", "Plain"}) EXPECT_GT(kinds[k], 0) << k << " seed " << seed;
    }
}

// Over many seeds, with the levels climbing as in a run: every pick-up and gem stands inside the view's width where
// the ball can take it (the laser's area along its beam, and walls not yet at their side, pushed pick-ups out), and no
// slingshot waits on a laser's line, also between two lasers close together (seed 1051 near height 528).
TEST(CoursePlacement, PickUpsAndGemsStayInsideTheViewAndNoSlingshotIsLeftOnALasersLine) {
    constexpr const char* takeable[] = {"Double", "Safe", "Aim", "Magnet", "Shield", "Gravity", "Coin1", "Coin2", "Coin3"};
    struct Case {
        std::uint64_t seed;
        float height;
    };
    std::vector<Case> cases{{1051, 600.0f}};
    for (std::uint64_t seed = 1; seed <= 12; ++seed) cases.push_back({seed, 300.0f});
    int items = 0;
    for (const Case& c : cases) {
        CourseMakeup makeup;
        makeup.height = c.height;
        makeup.seed = c.seed;
        const auto course = generateCourse(makeup, 540, 960);
        for (const CourseObject& o : course) {
            if (std::find(std::begin(takeable), std::end(takeable), o.tag) != std::end(takeable)) {
                ++items;
                EXPECT_LE(std::abs(o.centre().x) + o.bounds.size().x / 2.0f, makeup.viewWidth / 2.0f + 1e-3f)
                    << "seed " << c.seed << ": a " << o.tag << " at " << o.centre().x << ", " << o.centre().y;
            }
            if (o.tag != tags::Slingshot) continue;
            for (const CourseObject& l : course)
                if (l.tag == tags::Laser) {
                    EXPECT_GT(std::abs(o.centre().y - l.centre().y), 0.31f + l.bounds.size().y / 2.0f)
                        << "seed " << c.seed << ": a slingshot at " << o.centre().y << " on a laser's line";
                }
        }
    }
    EXPECT_GT(items, 500);
}

// Does the segment from a to b pass through the box?
bool crosses(Vec2 a, Vec2 b, const Rect& box) {
    // Clipped against the box's two heights, the segment's part between them is tested against its width.
    const float t0 = std::clamp((box.min.y - a.y) / (b.y - a.y), 0.0f, 1.0f);
    const float t1 = std::clamp((box.max.y - a.y) / (b.y - a.y), 0.0f, 1.0f);
    const float x0 = a.x + (b.x - a.x) * t0, x1 = a.x + (b.x - a.x) * t1;
    return std::max(x0, x1) > box.min.x && std::min(x0, x1) < box.max.x;
}

// Every slingshot can be reached from the one below it: no further up than a step's greatest rise (a blocker
// between them adds none), and a static wall between them leaves a straight way past its tip, since a ball
// that meets a wall is not thrown back round it. Moving slingshots are left out: where they stand is a moment's.
// On a 9:16 screen and on the narrowest a phone's browser gives, 9:21, where walls reach further across.
TEST(CoursePlacement, EverySlingshotIsWithinReachAndSightOfTheOneBelow) {
    int wallsBetween = 0, blockersBetween = 0;
    for (int screenHeight : {960, 1260})
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            CourseMakeup makeup;
            makeup.height = 300.0f;
            makeup.seed = seed;
            const auto course = generateCourse(makeup, 540, screenHeight);
            std::vector<const CourseObject*> slingshots;
            for (const CourseObject& o : course)
                if (o.tag == tags::Slingshot) slingshots.push_back(&o);
            std::sort(slingshots.begin(), slingshots.end(),
                      [](const CourseObject* a, const CourseObject* b) { return a->centre().y < b->centre().y; });
            for (std::size_t i = 1; i < slingshots.size(); ++i) {
                const Vec2 a = slingshots[i - 1]->centre(), b = slingshots[i]->centre();
                EXPECT_LE(b.y - a.y, 6.0f + 1e-3f)
                    << "seed " << seed << " at 540x" << screenHeight << ": a slingshot at " << b.y << " over one at " << a.y;
                for (const CourseObject& o : course)
                    if (o.tag == tags::Blocker && o.centre().y > a.y && o.centre().y < b.y) ++blockersBetween;
                if (slingshots[i - 1]->kind == "Moving" || slingshots[i]->kind == "Moving") continue;
                for (const CourseObject& w : course) {
                    if ((w.tag != tags::Wall && w.tag != tags::WallBounce) || w.bounds.min.y <= a.y || w.bounds.max.y >= b.y)
                        continue;
                    ++wallsBetween;
                    const Rect grown{w.bounds.min - Vec2{0.25f, 0.25f}, w.bounds.max + Vec2{0.25f, 0.25f}};
                    EXPECT_FALSE(crosses(a, b, grown))
                        << "seed " << seed << " at 540x" << screenHeight << ": a wall at " << w.centre().x << ", " << w.centre().y
                        << " between slingshots at " << a.x << ", " << a.y << " and " << b.x << ", " << b.y;
                }
            }
        }
    EXPECT_GT(wallsBetween, 100);
    EXPECT_GT(blockersBetween, 5);
}

std::string run(const std::string& args) {
    const test::ProgramRun r = test::runProgram(args);
    EXPECT_EQ(r.exitCode, 0) << args;
    return r.output;
}

TEST(CoursePlacement, TheDumpListsTheCourseAndTheMapDrawsItAsTallAsItGoes) {
    const auto json = nlohmann::json::parse(run("--course-dump --height 80 --seed 9"));
    EXPECT_EQ(json.at("height"), 80.0);
    float last = -1e9f;
    int slingshots = 0;
    for (const auto& o : json.at("objects")) {
        for (const char* key : {"tag", "kind", "x", "y", "width", "height", "rotation"}) EXPECT_TRUE(o.contains(key)) << key;
        const float y = o.at("y");
        EXPECT_GE(y, last) << "from the bottom up";
        EXPECT_LE(y, 80.0f);
        last = y;
        slingshots += o.at("tag") == "Slingshot";
    }
    EXPECT_GT(slingshots, 80 / 6);
    EXPECT_EQ(run("--course-dump --height 80 --seed 9"), json.dump(1) + "\n") << "a seed gives the same course";

    const std::string path = testing::TempDir() + "course-map.png";
    run("--course-map " + path + " --height 80 --seed 9");
    sdl::RgbaImage image;
    std::string error;
    ASSERT_TRUE(sdl::readPng(path, image, &error)) << error;
    EXPECT_GT(image.height, 80 * 30);
    EXPECT_GT(image.width, 150);
    std::remove(path.c_str());

    // Asked for together, both come: the same dump on stdout and the same picture in the file.
    EXPECT_EQ(run("--course-dump --course-map " + path + " --height 80 --seed 9"), json.dump(1) + "\n");
    sdl::RgbaImage both;
    ASSERT_TRUE(sdl::readPng(path, both, &error)) << error;
    EXPECT_EQ(both.height, image.height);
    EXPECT_EQ(both.pixels, image.pixels);
    std::remove(path.c_str());
    const test::ProgramRun unwritable = test::runProgram("--course-dump --course-map /nonexistent-dir/map.png --height 20");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.output, "") << "no dump when the map it came with failed";
}

}  // namespace
}  // namespace lv

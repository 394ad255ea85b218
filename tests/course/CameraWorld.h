// A bare main camera with its mover and the course generator, and plain tagged templates for all it spawns.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "TestWorld.h"
#include "course/CameraMover.h"
#include "course/CourseGenerator.h"
#include "platform/Drawables.h"
#include "shared/Tags.h"

namespace lv::test {

struct CameraWorld {
    TestWorld w;
    CameraMover* mover = nullptr;
    CourseGenerator* course = nullptr;
    GameObject* camera = nullptr;

    using Tune = std::function<void(CameraMover&, CourseGenerator&)>;

    explicit CameraWorld(std::uint64_t seed, const Tune& tune = {}, float frameTime = 0.02f) : w(seed) {
        w.dt = frameTime;
        w.load([&](Scene& s) {
            auto tagged = [&](const char* tag) -> GameObject* {
                GameObject& t = s.createTemplate(tag);
                t.setTag(tag);
                return &t;
            };
            GameObject& cam = s.create("Main Camera");
            cam.add<Camera>().orthographicSize = 5.0f;
            cam.setLocalPosition({0.0f, 0.0f, -10.0f});
            camera = &cam;
            CameraMover& m = cam.add<CameraMover>();
            CourseGenerator& g = cam.add<CourseGenerator>();
            // A template for every outcome, tagged with its name: a chain's own to its list, the hazards' by their rows.
            std::map<std::string_view, GameObject*> hazards;
            auto make = [&](const auto& names, std::vector<GameObject*>& own, std::size_t ownCount) {
                for (std::size_t i = 0; i < names.size(); ++i)
                    (i < ownCount ? own.emplace_back() : hazards[names[i]]) = tagged(names[i].data());
            };
            CourseGenerator::Wiring& c = g.wiring;
            c.Slingshot = tagged("Slingshot");
            hazards[tags::Blocker] = tagged("Blocker");
            make(CourseGenerator::wallOutcomes, c.Walls, CourseGenerator::kOwnWalls);
            make(CourseGenerator::movingWallOutcomes, c.MovingWalls, 2);
            make(CourseGenerator::powerupOutcomes, c.Powerups, kPowerUpCount);
            make(CourseGenerator::coinOutcomes, c.Coins, 3);
            for (const HazardChance& h : kHazardChances) c.hazards.push_back(hazards.at(h.name));
            if (tune) tune(m, g);
            mover = &m;
            course = &g;
        });
    }

    // The slingshots and blockers of the course (or those of one tag), lowest first.
    std::vector<Vec3> steps(const char* only = nullptr) {
        std::vector<Vec3> out;
        for (const char* tag : {"Slingshot", "Blocker"})
            if (!only || std::string_view(only) == tag)
                for (GameObject* o : w.s().findAllWithTag(tag)) out.push_back(o->position());
        std::sort(out.begin(), out.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
        return out;
    }
};

}  // namespace lv::test

// The launch arc preview against the real flight: the ball pulled and let go in a scene with nothing but the ball,
// its starting slingshot and the screens, its body followed at every physics step.
#include "app/PreviewReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "course/CameraMover.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "run/PowerUps.h"
#include "scene/GameScene.h"
#include "shared/KeysForTools.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"
#include "slingshots/LaunchArcRenderer.h"

namespace lv {

namespace {

// The ball's body at every physics step once it has been launched.
class FlightTrace : public ComponentOf<FlightTrace> {
public:
    std::vector<Vec2> points;
    void fixedUpdate() override {
        if (runState(scene()).startingSlingshot().shot)
            if (const Body* b = object().body()) points.push_back(b->position());
    }
};

void buildOpenSky(Scene& scene) {
    SceneParts parts;
    GameObject& cam = scene.create("Main Camera");
    cam.add<Camera>().orthographicSize = 5.0f;
    // The game's own follow and shake, already where its follow takes it.
    const CameraMover& mover = addCameraMover(cam);
    cam.setLocalPosition(Vec3{0.0f, 0.0f, -10.0f} + mover.wiring.offset);
    parts.camera = &cam;
    buildSlingshotTemplate(scene, parts);
    buildBall(scene, parts);
    buildScreens(scene, parts);
}

float pointToPath(Vec2 p, const std::vector<Vec2>& path) {
    if (path.size() == 1) return distance(p, path.front());
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 a = path[i], ab = path[i + 1] - path[i];
        const float len2 = ab.lengthSquared();
        const float t = len2 > 0.0f ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, distance(p, a + ab * t));
    }
    return best;
}

// The flight up to where it comes back down through `endHeight`, its last step cut there.
std::vector<Vec2> flightToHeight(const std::vector<Vec2>& points, float endHeight) {
    std::vector<Vec2> out;
    bool risen = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = points[i];
        if (risen && p.y < endHeight && !out.empty()) {
            const Vec2 a = out.back();
            out.push_back(a + (p - a) * ((a.y - endHeight) / (a.y - p.y)));
            return out;
        }
        risen = risen || p.y >= endHeight;
        out.push_back(p);
    }
    return out;
}

}  // namespace

float pathDistance(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.empty() || b.empty()) return std::numeric_limits<float>::infinity();
    float worst = 0.0f;
    for (Vec2 p : a) worst = std::max(worst, pointToPath(p, b));
    for (Vec2 p : b) worst = std::max(worst, pointToPath(p, a));
    return worst;
}

PreviewRow measurePreview(float pull, float angleDegrees, float fps, bool shaking) {
    PreviewRow row;
    row.pull = pull;
    row.angle = angleDegrees;
    row.fps = fps;
    row.shaking = shaking;
    row.maxDistance = std::numeric_limits<float>::infinity();
    GameSession session(SessionConfig{.dataDir = {}, .inMemoryStore = true, .seed = 1});
    // A record above the aimer's gift: the aimer shows only because it is switched on here.
    session.store().setInt(keys::highScore, 50);
    Scene& scene = session.scene();
    scene.load(buildOpenSky);
    // No camera mover publishes the view: one tall enough that the ball never falls out of it.
    CameraShared& view = runState(scene).camera(KeysForTools::camera());
    view.cameraHeight = 1000.0f;
    view.cameraWidth = 1000.0f;
    const float dt = 1.0f / fps;
    InputRecorder finger;
    auto frames = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(std::ceil(seconds / dt)); ++i) session.frame(finger.next(), dt);
    };
    frames(1.0f);  // the ball settles on its spring

    PowerUps* powerUps = scene.find<PowerUps>();
    GameObject* ball = powerUps ? &powerUps->object() : nullptr;
    GameObject* aimer = powerUps ? powerUps->wiring.aimer : nullptr;
    const SpringJoint* spring = ball ? ball->get<SpringJoint>() : nullptr;
    const Body* anchor = spring ? spring->connectedBody.get(scene) : nullptr;
    const Camera* camera = scene.mainCamera();
    if (!aimer || !anchor || !camera) return row;
    auto& trace = ball->add<FlightTrace>();
    aimer->setActive(true);
    // A second of shake, as a catch asks for: it lasts through the grab, the pull and the release.
    if (shaking) runState(scene).requests().shake.raise();

    const Vec2 s = anchor->position();
    const Vec2 goal = s + rotate(Vec2{0.0f, -pull}, angleDegrees);
    const Vec2 grabbed = ball->position().xy();
    finger.down(camera->worldToScreen(grabbed));
    session.frame(finger.next(), dt);
    constexpr int kDragFrames = 6;
    for (int i = 1; i <= kDragFrames; ++i) {
        finger.move(camera->worldToScreen(grabbed + (goal - grabbed) * (static_cast<float>(i) / kDragFrames)));
        session.frame(finger.next(), dt);
    }
    frames(0.2f);  // held still: the ball stands at the pull, the arc drawn for it

    const LineStrip* line = aimer->get<LineStrip>();
    if (!line || line->points.empty()) return row;
    std::vector<Vec2>& arc = row.arc;
    for (const Vec3& p : line->points) arc.push_back(p.xy());

    finger.up();
    const float endHeight = arc.back().y;
    for (int i = 0; i < static_cast<int>(10.0f / dt); ++i) {
        session.frame(finger.next(), dt);
        const std::vector<Vec2>& f = trace.points;
        const bool risen = std::any_of(f.begin(), f.end(), [&](Vec2 p) { return p.y >= endHeight; });
        if (risen && !f.empty() && f.back().y < endHeight) break;
    }
    row.flight = flightToHeight(trace.points, endHeight);
    row.maxDistance = pathDistance(arc, row.flight);
    return row;
}

std::vector<PreviewRow> previewReport() {
    std::vector<PreviewRow> rows;
    for (bool shaking : {false, true})
        for (float fps : {30.0f, 60.0f, 144.0f})
            for (float pull : {0.25f, 0.5f, 0.75f, 1.0f}) {
                // The shake moves the world under a still finger by up to a fifth of a unit: a short pull at a
                // steep angle then comes level with the slingshot, where the preview is a straight aiming line and
                // no flight to compare.
                if (shaking && pull < 0.5f) continue;
                for (float angle : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f})
                    rows.push_back(measurePreview(pull, angle, fps, shaking));
            }
    return rows;
}

int runPreviewReport() {
    nlohmann::json rows = nlohmann::json::array();
    for (const PreviewRow& r : previewReport())
        rows.push_back(
            {{"pull", r.pull}, {"angle", r.angle}, {"fps", r.fps}, {"shaking", r.shaking}, {"maxDistance", r.maxDistance}});
    std::printf("%s\n", nlohmann::json{{"rows", rows}}.dump(2).c_str());
    return 0;
}

}  // namespace lv

// The camera, the course templates, the side boundaries, the wall probe, the start hint and the height band.
#include <string_view>
#include <type_traits>

#include "colours/ColourScript.h"
#include "colours/WallColour.h"
#include "course/CameraMover.h"
#include "course/CleanUp.h"
#include "course/CourseGenerator.h"
#include "course/FollowCamera.h"
#include "course/ImageDelete.h"
#include "course/MovingWallScript.h"
#include "course/WallChecker.h"
#include "course/WallScript.h"
#include "course/WallTouch.h"
#include "hazards/BeamTouch.h"
#include "hazards/BlockerScript.h"
#include "hazards/GemScript.h"
#include "hazards/ItemScript.h"
#include "hazards/LaserBeamCycle.h"
#include "hazards/LaserScript.h"
#include "hazards/PowerUpPickUp.h"
#include "hazards/SpikeScript.h"
#include "hazards/SpikeTouch.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "scene/Effects.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "scene/SpriteKit.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

// The view: 11 units tall. The camera looks 1.5 units above its target, so the slingshot that holds the ball
// sits in the lower third with the next one (3 to 6 units higher) in sight, and at the start the starting
// slingshot (at y -2.5) stands 1.5 above the bottom edge: a full pull downward stays on the screen.
constexpr float kOrthographicSize = 5.5f;
constexpr Vec3 kCameraOffset{0.0f, 1.5f, 0.0f};
constexpr float kShakeIntensity = 0.25f;

// Static walls grow out of a side edge: drawn from their origin to +x, before the random scale of their start.
constexpr float kWallLength = 4.0f;
constexpr float kWallThickness = 0.8f;
// Moving walls: a bar centred on its origin, before its random scale.
constexpr Vec2 kMovingWallSize{2.6f, 0.42f};
constexpr float kBlockerRadius = 0.42f;
constexpr float kPickupRadius = 0.4f;
constexpr float kSpikeRadius = 0.3f;
// The starting slingshot's anchor, where the start hint is shown.
constexpr Vec2 kStartHint{0.0f, -2.5f};

constexpr Colour32 kLaserRed{255, 40, 90, 255};

using kit::addColourBlindMarks;
using kit::addSprite;

Light2D& addLight(GameObject& o, Colour colour, float radius, float intensity, Vec2 offset = {}) {
    auto& l = o.add<Light2D>();
    l.colour = colour;
    l.radius = radius;
    l.intensity = intensity;
    l.offset = offset;
    return l;
}

BoxShape& addTriggerBox(GameObject& o, Vec2 size, Vec2 offset) {
    auto& b = o.add<BoxShape>();
    b.isTrigger = true;
    b.size = size;
    b.offset = offset;
    return b;
}

AnimTrack track(AnimProperty p, float from, float to, float start, float duration, Ease ease) {
    AnimTrack t;
    t.property = p;
    t.from = from;
    t.to = to;
    t.start = start;
    t.duration = duration;
    t.ease = ease;
    return t;
}

// A looping clip played while nothing else plays.
Animator& addIdle(GameObject& o, std::vector<AnimTrack> tracks) {
    auto& a = o.add<Animator>();
    AnimClip clip;
    clip.tracks = std::move(tracks);
    clip.loop = true;
    a.clips[std::string(triggers::Idle)] = std::move(clip);
    a.idleClip = triggers::Idle;
    return a;
}

// The bouncy walls' "Bounce": a quick stretch out of the wall and an elastic settle.
Animator& addBounceAnimation(GameObject& o) {
    auto& a = o.add<Animator>();
    AnimClip clip;
    clip.tracks = {track(AnimProperty::ScaleX, 1.0f, 1.12f, 0.0f, 0.07f, Ease::OutQuad),
                   track(AnimProperty::ScaleX, 1.12f, 1.0f, 0.07f, 0.45f, Ease::OutElastic),
                   track(AnimProperty::ScaleY, 1.0f, 1.3f, 0.0f, 0.07f, Ease::OutQuad),
                   track(AnimProperty::ScaleY, 1.3f, 1.0f, 0.07f, 0.45f, Ease::OutElastic)};
    a.clips[std::string(triggers::Bounce)] = std::move(clip);
    return a;
}

// What static and moving walls both carry after their drawing and solid: their script (bouncy or not, with
// the burst it explodes into and, when bouncy, the bounce), the wall colour, the clean-up and the touch.
template <class WallBehaviour>
void addWallBehaviour(GameObject& w, bool bouncy, GameObject& burst) {
    auto& script = w.add<WallBehaviour>();
    script.wiring.bouncy = bouncy;
    script.wiring.explosionParticles = &burst;
    if (bouncy) script.wiring.bounceAnimation = &addBounceAnimation(w);
    w.add<WallColour>();
    w.add<CleanUp>();
    auto& touch = w.add<WallTouch>();
    touch.wiring.bouncy = bouncy;
    touch.wiring.keepsSideways = std::is_same_v<WallBehaviour, MovingWallScript>;
}

GameObject& makeBurst(Scene& scene, std::string_view name, Colour a, Colour b) {
    GameObject& t = makeBurstTemplate(scene, std::string(name),
                                      {.count = 42,
                                       .lifeMin = 0.35f,
                                       .lifeMax = 0.9f,
                                       .speedMin = 2.0f,
                                       .speedMax = 7.5f,
                                       .sizeStart = 0.17f,
                                       .sizeEnd = 0.0f,
                                       .gravity = 4.0f,
                                       .drag = 2.2f},
                                      a, b);
    addLight(t, lerp(a, b, 0.5f), 2.6f, 1.2f);
    return t;
}

// A plain or bouncy static wall. Its first child carries the second glow that the wall colour tints; the
// "Checker" area hugs the wall and "Checker2" reaches a little around it, for what must keep clear of it.
GameObject& makeStaticWall(Scene& scene, std::string_view tag, bool bouncy, GameObject& burst) {
    const Vec2 mid{kWallLength / 2.0f, 0.0f};
    GameObject& w = scene.createTemplate(std::string(tag));
    w.setTag(std::string(tag));
    auto& body = addSprite(w, SpriteShape::RoundedBox, {kWallLength, kWallThickness}, Colour::white(), 2, mid);
    body.param = bouncy ? 1.0f : 0.45f;
    addLight(w, Colour::white(), 2.4f, 0.85f, mid);
    auto& solid = w.add<BoxShape>();
    solid.size = {kWallLength, kWallThickness};
    solid.offset = mid;
    addWallBehaviour<WallScript>(w, bouncy, burst);

    GameObject& core = scene.createTemplate("Core", &w);
    if (bouncy) {
        auto& coil =
            addSprite(core, SpriteShape::Stripes, {kWallLength - 0.35f, kWallThickness * 0.55f}, Colour{1, 1, 1, 0.5f}, 3, mid);
        coil.param = 12.0f;
    } else {
        addSprite(core, SpriteShape::RoundedBox, {kWallLength - 0.3f, kWallThickness * 0.2f}, Colour{1, 1, 1, 0.7f}, 3, mid)
            .param = 1.0f;
    }
    addLight(core, Colour::white(), 1.4f, 0.6f, mid);

    GameObject& checker = scene.createTemplate("Checker", &w);
    checker.setTag(tags::Checker);
    addTriggerBox(checker, {kWallLength + 0.2f, kWallThickness + 0.3f}, {kWallLength / 2.0f + 0.1f, 0.0f});
    GameObject& checker2 = scene.createTemplate("Checker2", &w);
    checker2.setTag(tags::Checker2);
    addTriggerBox(checker2, {kWallLength + 0.7f, kWallThickness + 1.1f}, {kWallLength / 2.0f + 0.35f, 0.0f});
    return w;
}

// The laser: the root is what gets placed at a side and carries the firing rhythm; the gun under it carries the
// laser's own behaviour and sound, the beam across the whole view (tagged "Laser", burning only while it
// fires) and the "Checker3" area along the gun and its beam.
GameObject& makeLaser(Scene& scene, float viewWidth) {
    GameObject& root = scene.createTemplate("Laser");
    root.add<CleanUp>();
    auto& cycle = root.add<LaserBeamCycle>();
    cycle.wiring.colour = kLaserRed;
    cycle.wiring.beamWidth = 0.15f;

    GameObject& gun = scene.createTemplate("LaserGun", &root);
    addSprite(gun, SpriteShape::RoundedBox, {0.62f, 0.5f}, Colour32{60, 40, 90, 255}, 4, {0.2f, 0.0f}).param = 0.5f;
    addSprite(gun, SpriteShape::RoundedBox, {0.5f, 0.1f}, Colour{1.0f, 0.16f, 0.35f, 0.55f}, 5, {0.2f, 0.13f}).param = 1.0f;
    cycle.wiring.emitter = &addSprite(gun, SpriteShape::Disc, {0.26f, 0.26f}, kLaserRed, 6, {0.42f, 0.0f});
    cycle.wiring.muzzleGlow = &addSprite(gun, SpriteShape::Glow, {1.3f, 1.3f}, kLaserRed, 7, {0.45f, 0.0f});
    cycle.wiring.emitterLight = &addLight(gun, kLaserRed, 1.3f, 0.8f, {0.42f, 0.0f});
    gun.add<AudioSource>(std::string(sounds::laser), 0.7f);
    cycle.wiring.laser = &gun.add<LaserScript>();

    const float length = viewWidth + 0.4f;
    const Vec2 mid{0.45f + length / 2.0f, 0.0f};
    GameObject& beam = scene.createTemplate("Beam", &gun);
    beam.setTag(tags::Laser);
    // Stored off: a fresh laser burns nothing until its rhythm fires it.
    auto& burn = addTriggerBox(beam, {length, 0.16f}, mid);
    burn.setEnabled(false);
    beam.add<BeamTouch>();
    cycle.wiring.beamShape = &burn;
    auto& line = beam.add<LineStrip>();
    line.width = cycle.wiring.beamWidth;
    line.sortingOrder = 4;
    line.setEnabled(false);
    cycle.wiring.beamLine = &line;
    // The aiming guide: faint dashes along the path, so the player sees where the beam will go.
    constexpr int kGuidePieces = 4;
    const float piece = length / kGuidePieces;
    for (int i = 0; i < kGuidePieces; ++i) {
        const Vec2 at{0.45f + piece * (static_cast<float>(i) + 0.5f), 0.0f};
        auto& dashes = addSprite(beam, SpriteShape::Stripes, {piece, 0.05f}, Colour{1.0f, 0.16f, 0.35f, 0.3f}, 3, at);
        dashes.param = 12.0f;
        cycle.wiring.aimGuide.push_back(&dashes);
    }
    // The colour-blind mode's hazard stripes over the burning beam: dark bars across the bright line.
    GameObject& striped = scene.createTemplate("Beam Stripes", &beam);
    for (int i = 0; i < kGuidePieces; ++i) {
        const Vec2 at{0.45f + piece * (static_cast<float>(i) + 0.5f), 0.0f};
        auto& stripes = addSprite(striped, SpriteShape::Stripes, {piece, 0.2f}, Colour{0.04f, 0.02f, 0.1f, 0.85f}, 5, at);
        stripes.param = 14.0f;
        stripes.visible = false;
        cycle.wiring.beamStripes.push_back(&stripes);
    }
    for (float along : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        auto& glow = addLight(beam, kLaserRed, 0.95f, 0.4f, {0.45f + length * along, 0.0f});
        glow.setEnabled(false);
        cycle.wiring.beamLights.push_back(&glow);
    }

    // The laser's area runs from the gun along the whole beam: nothing that must keep clear of the beam may wait
    // on its line.
    GameObject& checker3 = scene.createTemplate("Checker3", &gun);
    checker3.setTag(tags::Checker3);
    addTriggerBox(checker3, {length + 0.5f, 1.4f}, {(length + 0.5f) / 2.0f, 0.0f});
    return root;
}

// A moving wall: a kinematic bar whose sprite width, times its scale, gives how far it reaches.
GameObject& makeMovingWall(Scene& scene, std::string_view tag, bool bouncy, GameObject& burst) {
    GameObject& w = scene.createTemplate(std::string(tag));
    w.setTag(std::string(tag));
    auto& body = w.add<Body>();
    body.type = BodyType::Kinematic;
    auto& solid = w.add<BoxShape>();
    solid.size = kMovingWallSize;
    addSprite(w, SpriteShape::RoundedBox, kMovingWallSize, Colour::white(), 2).param = 1.0f;
    addLight(w, Colour::white(), 1.8f, 0.85f);
    addWallBehaviour<MovingWallScript>(w, bouncy, burst);

    GameObject& core = scene.createTemplate("Core", &w);
    if (bouncy) {
        addSprite(core, SpriteShape::Stripes, {kMovingWallSize.x - 0.3f, kMovingWallSize.y * 0.6f}, Colour{1, 1, 1, 0.5f}, 3)
            .param = 9.0f;
    } else {
        addSprite(core, SpriteShape::RoundedBox, {kMovingWallSize.x - 0.25f, kMovingWallSize.y * 0.24f}, Colour{1, 1, 1, 0.7f}, 3)
            .param = 1.0f;
    }
    addLight(core, Colour::white(), 1.1f, 0.55f);
    return w;
}

// The blocker's burst: its colours are set by the blocker that is hit, on this template, just before it is spawned.
GameObject& makeBlockerBurst(Scene& scene) {
    GameObject& t = makeBurstTemplate(scene, "ExplosionParticles2",
                                      {.count = 56,
                                       .lifeMin = 0.4f,
                                       .lifeMax = 1.0f,
                                       .speedMin = 2.5f,
                                       .speedMax = 8.5f,
                                       .sizeStart = 0.2f,
                                       .sizeEnd = 0.0f,
                                       .gravity = 3.0f,
                                       .drag = 2.4f},
                                      ColourScript::GetBlockerColour(0), ColourScript::GetBlockerColour(3));
    // A white flash at the heart of the burst, whatever its colours.
    addLight(t, Colour32{255, 240, 250, 255}, 2.8f, 1.3f);
    return t;
}

// A blocker: a pale neon ring whose glow takes one of the blocker colours when it starts.
GameObject& makeBlocker(Scene& scene, GameObject& burst) {
    GameObject& b = scene.createTemplate("Blocker");
    b.setTag(tags::Blocker);
    auto& solid = b.add<CircleShape>();
    solid.radius = kBlockerRadius;
    addSprite(b, SpriteShape::Ring, {kBlockerRadius * 2.2f, kBlockerRadius * 2.2f}, Colour32{235, 225, 255, 255}, 3).param =
        0.32f;
    addLight(b, Colour::white(), 1.5f, 0.6f);
    b.add<BlockerScript>().wiring.ExplosionParticles2 = &burst;
    b.add<CleanUp>();
    return b;
}

struct IconPart {
    SpriteShape shape;
    Vec2 size;
    Vec2 offset;
    float rotation = 0.0f;
    float param = 0.0f;
};

// The icon a power-up's pick-up draws, in the power-up's colour.
std::vector<IconPart> pickUpIcon(PowerUp kind) {
    switch (kind) {
        case PowerUp::Magnet:
            return {{SpriteShape::Star, {0.42f, 0.42f}, {}, 45.0f, 4.0f}};
        case PowerUp::Shield:
            return {{SpriteShape::Heart, {0.4f, 0.38f}, {0.0f, -0.01f}}};
        case PowerUp::Gravity:
            return {{SpriteShape::Triangle, {0.38f, 0.32f}, {0.0f, -0.02f}, 180.0f}};
        case PowerUp::Safety:
            return {{SpriteShape::Stripes, {0.42f, 0.36f}, {}, 0.0f, 3.0f}};
        case PowerUp::Double:
            return {{SpriteShape::Diamond, {0.2f, 0.3f}, {-0.1f, 0.0f}}, {SpriteShape::Diamond, {0.2f, 0.3f}, {0.1f, 0.0f}}};
        case PowerUp::Aim:
            return {{SpriteShape::Cross, {0.44f, 0.44f}, {}, 0.0f, 0.14f}, {SpriteShape::Ring, {0.26f, 0.26f}, {}, 0.0f, 0.3f}};
    }
    return {};
}

// A power-up pick-up: a glowing ring with its icon, bobbing gently.
GameObject& makePickup(Scene& scene, const PowerUpDef& def, std::vector<IconPart> icon) {
    const Colour32 colour = def.colour;
    GameObject& p = scene.createTemplate(std::string(def.tag));
    p.setTag(std::string(def.tag));
    auto& trigger = p.add<CircleShape>();
    trigger.isTrigger = true;
    trigger.radius = kPickupRadius;
    addSprite(p, SpriteShape::Disc, {kPickupRadius * 2.0f, kPickupRadius * 2.0f}, Colour{0.03f, 0.02f, 0.1f, 0.85f}, 4);
    addSprite(p, SpriteShape::Ring, {kPickupRadius * 2.1f, kPickupRadius * 2.1f}, colour, 5).param = 0.16f;
    addLight(p, colour, 1.2f, 0.9f);
    addIdle(p, {track(AnimProperty::Scale, 1.0f, 1.09f, 0.0f, 0.6f, Ease::InOutQuad),
                track(AnimProperty::Scale, 1.09f, 1.0f, 0.6f, 0.6f, Ease::InOutQuad)});
    p.add<CleanUp>();
    p.add<ItemScript>();
    p.add<PowerUpPickUp>().wiring.kind = def.kind;
    GameObject& i = scene.createTemplate("Icon", &p);
    for (const IconPart& part : icon) {
        auto& s = addSprite(i, part.shape, part.size, colour, 6, part.offset);
        s.rotation = part.rotation;
        s.param = part.param;
    }
    return p;
}

// The free spike: a spinning star of spikes on a kinematic body, so it can slide across the view.
GameObject& makeSpike(Scene& scene) {
    GameObject& s = scene.createTemplate("Spike");
    s.setTag(tags::Spike);
    auto& body = s.add<Body>();
    body.type = BodyType::Kinematic;
    auto& trigger = s.add<CircleShape>();
    trigger.isTrigger = true;
    trigger.radius = kSpikeRadius;
    addSprite(s, SpriteShape::Spike, {0.85f, 0.85f}, Colour32{255, 45, 85, 255}, 5).param = 9.0f;
    addSprite(s, SpriteShape::Disc, {0.3f, 0.3f}, Colour32{255, 210, 220, 255}, 6);
    // The colour-blind mode draws its points pale round the red, so they read in any colour vision.
    addSprite(addColourBlindMarks(scene, s), SpriteShape::Spike, {1.0f, 1.0f}, Colour{1.0f, 0.95f, 0.97f, 0.95f}, 4).param = 9.0f;
    addLight(s, Colour32{255, 30, 70, 255}, 1.4f, 1.0f);
    addIdle(s, {track(AnimProperty::Rotation, 0.0f, -360.0f, 0.0f, 1.6f, Ease::Linear)});
    s.add<SpikeScript>();
    s.add<CleanUp>();
    s.add<SpikeTouch>();
    return s;
}

// A gem: a diamond with a glint, turning on its upright axis.
GameObject& makeGem(Scene& scene, std::string_view tag, int worth, Colour32 colour, float size) {
    GameObject& g = scene.createTemplate(std::string(tag));
    g.setTag(std::string(tag));
    auto& trigger = g.add<CircleShape>();
    trigger.isTrigger = true;
    trigger.radius = size * 0.45f;
    addSprite(g, SpriteShape::Diamond, {size * 0.8f, size}, colour, 5);
    addLight(g, colour, size * 2.2f, 0.9f);
    addIdle(g, {track(AnimProperty::ScaleX, 1.0f, 0.3f, 0.0f, 0.55f, Ease::InOutQuad),
                track(AnimProperty::ScaleX, 0.3f, 1.0f, 0.55f, 0.55f, Ease::InOutQuad)});
    g.add<CleanUp>();
    g.add<GemScript>().wiring.worth = worth;
    GameObject& glint = scene.createTemplate("Glint", &g);
    addSprite(glint, SpriteShape::Star, {size * 0.36f, size * 0.36f}, Colour{1, 1, 1, 0.9f}, 6, {size * 0.12f, size * 0.18f})
        .param = 4.0f;
    // The colour-blind mode's mark of its worth, dark on the bright diamond: one dot, two dots, or a star for five.
    GameObject& worthMark = addColourBlindMarks(scene, g);
    const Colour ink{0.04f, 0.02f, 0.1f, 0.9f};
    if (worth == 1) {
        addSprite(worthMark, SpriteShape::Disc, {size * 0.22f, size * 0.22f}, ink, 7);
    } else if (worth == 2) {
        for (float y : {-0.14f, 0.14f})
            addSprite(worthMark, SpriteShape::Disc, {size * 0.2f, size * 0.2f}, ink, 7, {0.0f, size * y});
    } else {
        addSprite(worthMark, SpriteShape::Star, {size * 0.46f, size * 0.46f}, ink, 7).param = 5.0f;
    }
    return g;
}

// A side boundary: solid, just outside its edge, tall enough to cover the view; a faint neon rim shows the edge.
void makeBoundary(Scene& scene, bool left, float viewHeight) {
    GameObject& b = scene.create(left ? "WallLeft" : "WallRight");
    b.setTag(left ? tags::WallLeft : tags::WallRight);
    auto& solid = b.add<BoxShape>();
    solid.size = {0.2f, viewHeight * 2.0f};
    addSprite(b, SpriteShape::Box, {0.07f, viewHeight * 2.0f}, Colour{0.6f, 0.45f, 1.0f, 0.35f}, 1, {left ? 0.1f : -0.1f, 0.0f});
    b.add<FollowCamera>().wiring.left = left;
    b.add<WallTouch>();
}

// "Pull to launch": a finger drawn on the ball sliding down, with chevrons beside it, gone after 3 s.
void makeStartHint(Scene& scene) {
    GameObject& hint = scene.create("PullHint");
    hint.setPosition(kStartHint);
    hint.add<ImageDelete>();
    addLight(hint, Colour32{17, 216, 245, 255}, 1.2f, 0.5f);

    GameObject& finger = scene.create("Finger", &hint);
    finger.setLocalPosition({0.0f, 0.0f, 0.0f});
    addSprite(finger, SpriteShape::Disc, {0.42f, 0.42f}, Colour{1, 1, 1, 0.55f}, 20);
    addSprite(finger, SpriteShape::Ring, {0.62f, 0.62f}, Colour{0.6f, 0.95f, 1.0f, 0.8f}, 20).param = 0.18f;
    addIdle(finger, {track(AnimProperty::OffsetY, 0.0f, -0.7f, 0.0f, 0.8f, Ease::InOutQuad),
                     track(AnimProperty::OffsetY, -0.7f, -0.7f, 0.8f, 0.4f, Ease::Linear),
                     track(AnimProperty::Alpha, 0.0f, 1.0f, 0.0f, 0.2f, Ease::OutQuad),
                     track(AnimProperty::Alpha, 1.0f, 0.0f, 0.8f, 0.4f, Ease::OutQuad)});

    for (float side : {-1.0f, 1.0f}) {
        GameObject& arrows = scene.create("Chevrons", &hint);
        arrows.setLocalPosition({side * 0.95f, 0.0f, 0.0f});
        const float alphas[] = {0.95f, 0.65f, 0.35f};
        for (int i = 0; i < 3; ++i) {
            // Pointing down: the way to pull.
            auto& s = addSprite(arrows, SpriteShape::Triangle, {0.32f, 0.22f}, Colour{0.07f, 0.85f, 0.96f, alphas[i]}, 19,
                                {0.0f, 0.3f - 0.3f * static_cast<float>(i)});
            s.rotation = 180.0f;
        }
        addIdle(arrows, {track(AnimProperty::OffsetY, 0.0f, -0.2f, 0.0f, 0.6f, Ease::InOutQuad),
                         track(AnimProperty::OffsetY, -0.2f, 0.0f, 0.6f, 0.6f, Ease::InOutQuad)});
    }
}

}  // namespace

void buildCamera(Scene& scene, SceneParts& parts) {
    GameObject& cam = scene.create("Main Camera");
    cam.add<Camera>().orthographicSize = kOrthographicSize;
    // Where the camera settles over its first target, so the run opens without a drift.
    cam.setLocalPosition(Vec3{0.0f, 0.0f, -10.0f} + kCameraOffset);
    parts.camera = &cam;
}

CameraMover& addCameraMover(GameObject& camera) {
    auto& mover = camera.add<CameraMover>();
    mover.wiring.offset = kCameraOffset;
    mover.wiring.Intensity = kShakeIntensity;
    return mover;
}

void buildCourse(Scene& scene, SceneParts& parts) {
    const float viewHeight = 2.0f * kOrthographicSize;
    const Vec2 screen = scene.input().screenSize();
    const float viewWidth = screen.y > 0.0f ? viewHeight * screen.x / screen.y : viewHeight;

    GameObject& wallBurst = makeBurst(scene, "WallBurst", Colour32{255, 255, 255, 255}, Colour32{17, 216, 245, 255});
    GameObject& bounceBurst = makeBurst(scene, "BounceBurst", Colour32{255, 93, 227, 255}, Colour32{253, 255, 0, 255});

    // The camera's mover first: the generator lays the course across the view the mover measures.
    addCameraMover(*parts.camera);
    auto& course = parts.camera->add<CourseGenerator>();
    CourseGenerator::Wiring& w = course.wiring;
    w.Slingshot = parts.slingshotTemplate;
    // The templates are made in this order (the scene's objects keep it); the hazards go to the generator by the rows
    // of their chances (hazards/HazardChances.h): the blocker, the laser, the free spike.
    GameObject& blocker = makeBlocker(scene, makeBlockerBurst(scene));
    w.Walls = {&makeStaticWall(scene, CourseGenerator::wallOutcomes[0], false, wallBurst),
               &makeStaticWall(scene, CourseGenerator::wallOutcomes[1], true, bounceBurst)};
    GameObject& laser = makeLaser(scene, viewWidth);
    w.MovingWalls = {&makeMovingWall(scene, CourseGenerator::movingWallOutcomes[0], false, wallBurst),
                     &makeMovingWall(scene, CourseGenerator::movingWallOutcomes[1], true, bounceBurst)};
    // Each power-up's pick-up, in the order of their outcomes in the course's roll.
    for (int at = 0; at < static_cast<int>(kPowerUpCount); ++at)
        for (const PowerUpDef& d : kPowerUps)
            if (d.courseOutcome == at) w.Powerups.push_back(&makePickup(scene, d, pickUpIcon(d.kind)));
    GameObject& spike = makeSpike(scene);
    w.hazards = {&blocker, &laser, &spike};
    // Gems worth 1, 2 and 5.
    w.Coins = {&makeGem(scene, CourseGenerator::coinOutcomes[0], 1, {17, 216, 245, 255}, 0.5f),
               &makeGem(scene, CourseGenerator::coinOutcomes[1], 2, {255, 93, 227, 255}, 0.62f),
               &makeGem(scene, CourseGenerator::coinOutcomes[2], 5, {253, 230, 0, 255}, 0.78f)};
    // The ball's builder gives them the sparkles it makes.
    parts.pickUps.assign(w.Powerups.begin(), w.Powerups.end());
    parts.gems.assign(w.Coins.begin(), w.Coins.end());
    parts.spikes.push_back(&spike);

    makeBoundary(scene, true, viewHeight);
    makeBoundary(scene, false, viewHeight);

    GameObject& probe = scene.create("WallChecker");
    probe.setTag(tags::WallChecker);
    auto& probeShape = probe.add<CircleShape>();
    probeShape.isTrigger = true;
    probeShape.radius = 0.1f;
    probe.add<WallChecker>();

    makeStartHint(scene);
}

}  // namespace lv

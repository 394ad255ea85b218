// The course slingshot template: a glowing ring on a trigger the ball enters, an anchor for the spring, two
// arms with knobs that glow and carry the band, the catch and explosion bursts, the bomb's ticking and the
// pop, recoil and shrink-away animations; the placement check, the hazard roll with its bombs and orbiting spike.
// Also the two slingshots of the shop: the shop slingshot itself and the gliding one its catch places above the ball.
#include "colours/ColourScript.h"
#include "colours/SlingshotColour.h"
#include "course/CleanUp.h"
#include "course/ObjectSpawner.h"
#include "course/SlingshotCatch.h"
#include "course/SlingshotChecker.h"
#include "hazards/SpikeSpinner.h"
#include "hazards/SpikeTouch.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "run/BallScript.h"
#include "scene/Effects.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "scene/SpriteKit.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"
#include "slingshots/SlingshotMover.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/SlingshotTeleporter.h"
#include "slingshots/shopSlingshotScript.h"

namespace lv {

namespace {

// Tuning of the slingshot's look and size, in world units.
constexpr float kCatchRadius = 0.35f;
constexpr float kRingSize = 0.62f;
constexpr Vec2 kArmTip{0.62f, 0.22f};  // the right arm's tip; the left arm is its mirror
constexpr float kBandWidth = 0.07f;
// The placement check covers the ring and both arms.
constexpr Vec2 kCheckerSize{1.5f, 0.8f};
// The orbiting spikes circle this far from the slingshot's centre: across the path of a ball flying in.
constexpr float kOrbitRadius = 1.25f;
constexpr float kOrbitSpikeRadius = 0.26f;
constexpr Colour32 kDangerRed{255, 40, 70, 255};
// The shop slingshot stands low on the left of the first view, beside the starting slingshot and below the height
// at which the ball's climb hides it; its trolley floats just above it.
constexpr Vec2 kShopSlingshotAt{-1.9f, -0.4f};
constexpr float kTrolleyAbove = 0.75f;

AnimClip clipOf(std::vector<AnimTrack> tracks) {
    AnimClip clip;
    clip.tracks = std::move(tracks);
    return clip;
}

GameObject& makeCatchBurst(Scene& scene) {
    return makeBurstTemplate(scene, "SlingshotParticle",
                             {.count = 26,
                              .lifeMin = 0.25f,
                              .lifeMax = 0.55f,
                              .speedMin = 1.5f,
                              .speedMax = 4.5f,
                              .sizeStart = 0.14f,
                              .sizeEnd = 0.0f,
                              .drag = 3.0f});
}

GameObject& makeExplosionBurst(Scene& scene) {
    return makeBurstTemplate(scene, "ExplosionParticle",
                             {.count = 44,
                              .lifeMin = 0.5f,
                              .lifeMax = 1.1f,
                              .speedMin = 2.0f,
                              .speedMax = 7.0f,
                              .sizeStart = 0.22f,
                              .sizeEnd = 0.02f,
                              .gravity = 5.0f,
                              .drag = 1.2f});
}

// One arm: a glowing knob at the tip, a faint post down to the ring, a light and one half of the band.
GameObject& makeArm(Scene& scene, GameObject& root, const char* name, float side, bool asTemplate) {
    GameObject& arm = asTemplate ? scene.createTemplate(name, &root) : scene.create(name, &root);
    arm.setLocalPosition({kArmTip.x * side, kArmTip.y, 0.0f});
    auto& post = arm.add<SpriteRenderer>();
    post.shape = SpriteShape::RoundedBox;
    post.size = {0.08f, 0.42f};
    post.offset = {-0.16f * side, -0.12f};
    post.rotation = -40.0f * side;
    post.param = 0.04f;
    post.colour = Colour{0.85f, 0.9f, 1.0f, 0.35f};
    post.sortingOrder = 1;
    auto& knob = arm.add<SpriteRenderer>();
    knob.shape = SpriteShape::Disc;
    knob.size = {0.2f, 0.2f};
    knob.sortingOrder = 3;
    auto& light = arm.add<Light2D>();
    light.radius = 0.75f;
    light.intensity = 0.9f;
    light.setEnabled(false);  // lit once the slingshot holds the ball
    auto& band = arm.add<LineStrip>();
    band.width = kBandWidth;
    band.sortingOrder = 2;
    band.setEnabled(false);  // drawn from the catch on, stretched to the ball
    return arm;
}

// A bomb on an arm's tip: a dark shell round a red core that glows dully and flares with the fuse's blinks, a
// spark on its top. It stands in place of the arm's knob, so a bomb slingshot reads as one at a glance.
GameObject& makeBomb(Scene& scene) {
    GameObject& b = scene.createTemplate("Bomb");
    auto& shell = b.add<SpriteRenderer>();
    shell.shape = SpriteShape::Disc;
    shell.size = {0.36f, 0.36f};
    shell.colour = Colour32{70, 8, 22, 255};
    shell.sortingOrder = 4;
    auto& core = b.add<SpriteRenderer>();  // the one the fuse's blinks light: the second sprite
    core.shape = SpriteShape::Disc;
    core.size = {0.22f, 0.22f};
    core.colour = Colour{1.0f, 0.16f, 0.27f, 0.35f};
    core.sortingOrder = 5;
    auto& spark = b.add<SpriteRenderer>();
    spark.shape = SpriteShape::Star;
    spark.size = {0.16f, 0.16f};
    spark.offset = {0.0f, 0.2f};
    spark.param = 5.0f;
    spark.colour = Colour32{255, 210, 90, 255};
    spark.sortingOrder = 6;
    auto& glow = b.add<Light2D>();
    glow.colour = kDangerRed;
    glow.radius = 0.9f;
    glow.intensity = 0.45f;
    // The colour-blind mode rings the bomb in white and crosses it, so a bomb slingshot is not told by its red.
    GameObject& marks = kit::addColourBlindMarks(scene, b);
    const Colour white{1.0f, 1.0f, 1.0f, 0.95f};
    kit::addSprite(marks, SpriteShape::Ring, {0.5f, 0.5f}, white, 6).param = 0.16f;
    auto& cross = kit::addSprite(marks, SpriteShape::Cross, {0.24f, 0.24f}, white, 6);
    cross.param = 0.22f;
    cross.rotation = 45.0f;
    return b;
}

// The orbiting spike: an arm turning about the slingshot with a spike at each end and a faint ring along
// their path, so the player sees where the spikes will pass.
GameObject& makeOrbitingSpike(Scene& scene, SceneParts& parts) {
    GameObject& arm = scene.createTemplate("OrbitingSpike");
    arm.add<SpikeSpinner>();
    arm.add<CleanUp>();  // a spike left behind before it rides with its slingshot goes below the view too
    auto& path = arm.add<SpriteRenderer>();
    path.shape = SpriteShape::Ring;
    path.size = {2.0f * kOrbitRadius, 2.0f * kOrbitRadius};
    path.param = 0.02f;
    path.colour = Colour{1.0f, 0.16f, 0.27f, 0.22f};
    path.sortingOrder = 1;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& spike = scene.createTemplate("Spike", &arm);
        spike.setTag(tags::Spike);
        parts.spikes.push_back(&spike);
        spike.setLocalPosition({side * kOrbitRadius, 0.0f, 0.0f});
        auto& trigger = spike.add<CircleShape>();
        trigger.isTrigger = true;
        trigger.radius = kOrbitSpikeRadius;
        auto& star = spike.add<SpriteRenderer>();
        star.shape = SpriteShape::Spike;
        star.size = {0.75f, 0.75f};
        star.param = 8.0f;
        star.colour = kDangerRed;
        star.sortingOrder = 5;
        auto& heart = spike.add<SpriteRenderer>();
        heart.shape = SpriteShape::Disc;
        heart.size = {0.26f, 0.26f};
        heart.colour = Colour32{255, 210, 220, 255};
        heart.sortingOrder = 6;
        auto& light = spike.add<Light2D>();
        light.colour = kDangerRed;
        light.radius = 1.2f;
        light.intensity = 0.9f;
        spike.add<SpikeTouch>();
        // The colour-blind mode draws its points pale round the red, as the free spike's.
        kit::addSprite(kit::addColourBlindMarks(scene, spike), SpriteShape::Spike, {0.9f, 0.9f},
                       Colour{1.0f, 0.95f, 0.97f, 0.95f}, 4)
            .param = 8.0f;
    }
    return arm;
}

// What every slingshot that can hold the ball has: the ring on its catch trigger, the hook, the glow, the arms
// with the band, the open, recoil and hide clips and its SlingshotScript, made as a template or as a scene object.
struct SlingshotMade {
    GameObject* root;
    GameObject* armLeft;
    GameObject* armRight;
    SpriteRenderer* halo;
    Light2D* ringLight;
    Animator* animator;
    AudioSource* ticking;
    SlingshotScript* script;
    AnimClip* hide;
};

SlingshotMade makeSlingshot(Scene& scene, const char* name, bool asTemplate, const GameObject* catchBurst,
                            const GameObject* explosionBurst) {
    auto make = [&](const char* n, GameObject* parent) -> GameObject& {
        return asTemplate ? scene.createTemplate(n, parent) : scene.create(n, parent);
    };
    GameObject& root = make(name, nullptr);
    // The slingshot's own body: kinematic, so a sliding slingshot is moved by its velocity.
    auto& body = root.add<Body>();
    body.type = BodyType::Kinematic;
    auto& trigger = root.add<CircleShape>();
    trigger.radius = kCatchRadius;
    trigger.isTrigger = true;

    auto& halo = root.add<SpriteRenderer>();  // the main ring the ball drops into
    halo.shape = SpriteShape::Ring;
    halo.size = {kRingSize, kRingSize};
    halo.param = 0.09f;
    halo.sortingOrder = 2;
    auto& ringLight = root.add<Light2D>();
    ringLight.radius = 1.3f;
    ringLight.intensity = 1.0f;

    GameObject& hookObject = make("Hook", &root);
    auto& hook = hookObject.add<Body>();
    hook.type = BodyType::Kinematic;

    GameObject& glowObject = make("Glow", &root);
    auto& glow = glowObject.add<SpriteRenderer>();
    glow.shape = SpriteShape::Glow;
    glow.size = {1.5f, 1.5f};
    glow.colour = Colour{1.0f, 1.0f, 1.0f, 0.18f};
    glow.sortingOrder = 0;

    GameObject& armLeft = makeArm(scene, root, "ArmLeft", -1.0f, asTemplate);
    GameObject& armRight = makeArm(scene, root, "ArmRight", 1.0f, asTemplate);

    auto& animator = root.add<Animator>();
    animator.clips[std::string(triggers::Open)] = clipOf({{AnimProperty::Scale, 0.7f, 1.0f, 0.0f, 0.28f, Ease::OutBack}});
    animator.clips[std::string(triggers::End)] = clipOf({{AnimProperty::Scale, 1.0f, 0.82f, 0.0f, 0.06f, Ease::OutQuad},
                                                         {AnimProperty::Scale, 0.82f, 1.0f, 0.06f, 0.4f, Ease::OutElastic},
                                                         {AnimProperty::OffsetY, 0.0f, -0.08f, 0.0f, 0.06f, Ease::OutQuad},
                                                         {AnimProperty::OffsetY, -0.08f, 0.0f, 0.06f, 0.3f, Ease::OutQuad}});
    AnimClip& hide = animator.clips[std::string(triggers::HideShop)];
    hide = clipOf({{AnimProperty::Scale, 1.0f, 0.0f, 0.0f, 0.45f, Ease::InBack},
                   {AnimProperty::Alpha, 1.0f, 0.0f, 0.15f, 0.3f, Ease::Linear}});

    auto& ticking = root.add<AudioSource>(std::string(sounds::bombTimer));
    ticking.loop = true;

    auto& sling = root.add<SlingshotScript>();
    sling.wiring.hook = &hook;
    sling.wiring.catapultLineFront = armRight.get<LineStrip>();
    sling.wiring.catapultLineBack = armLeft.get<LineStrip>();
    sling.wiring.slingshotAnimator = &animator;
    sling.wiring.lights = {&ringLight, armLeft.get<Light2D>(), armRight.get<Light2D>()};
    sling.wiring.Arms = {&armLeft, &armRight};
    sling.wiring.bombTimer = &ticking;
    sling.wiring.SlingshotParticle = catchBurst;
    sling.wiring.ExplosionParticle = explosionBurst;
    sling.setEnabled(false);  // the ball's contact hands it the ball and enables it
    return {&root, &armLeft, &armRight, &halo, &ringLight, &animator, &ticking, &sling, &hide};
}

// A course slingshot's colours come from its SlingshotColour, picked when it is made.
void addColours(SlingshotMade& made) {
    auto& colour = made.root->add<SlingshotColour>();
    colour.wiring.sprites = {made.halo, made.armLeft->getAll<SpriteRenderer>()[1], made.armRight->getAll<SpriteRenderer>()[1]};
    colour.wiring.lights = {made.ringLight, made.armLeft->get<Light2D>(), made.armRight->get<Light2D>()};
    colour.wiring.lines = {made.armLeft->get<LineStrip>(), made.armRight->get<LineStrip>()};
}

void addPlacementCheck(Scene& scene, GameObject& root) {
    GameObject& checkerObject = scene.createTemplate("SlingshotChecker", &root);
    auto& checkerShape = checkerObject.add<BoxShape>();
    checkerShape.isTrigger = true;
    checkerShape.size = kCheckerSize;
    checkerObject.add<SlingshotChecker>();
}

// The slingshot the shop's catch places above the ball: a course slingshot that lands at a random place across
// the view and glides from side to side on its own mover, turning at the edges and off walls. It carries no
// hazard roll, so nothing else moves it.
GameObject& makeExitSlingshot(Scene& scene, const GameObject* catchBurst, const GameObject* explosionBurst) {
    SlingshotMade made = makeSlingshot(scene, "Exit Slingshot", true, catchBurst, explosionBurst);
    GameObject& root = *made.root;
    root.setTag(tags::Slingshot);
    made.hide->onEnd = [](Animator& a) {
        if (auto* sling = a.object().get<SlingshotScript>()) sling->HideShop();
    };
    addColours(made);
    root.add<CleanUp>();
    addGravityField(scene, root);
    root.add<SlingshotMover>();
    root.add<SlingshotTeleporter>().wiring.teleportOnStart = true;
    // The placement check reads a slingshot's hazard roll; this one rolls nothing and never moves by it.
    auto& spawner = root.add<ObjectSpawner>();
    spawner.wiring.active = false;
    spawner.wiring.canMove = false;
    addPlacementCheck(scene, root);
    root.add<SlingshotCatch>();
    return root;
}

// The trolley over the shop slingshot: a basket on two wheels with a handle, in the shop's pink.
void addTrolley(Scene& scene, GameObject& shop) {
    GameObject& trolley = scene.create("Trolley", &shop);
    trolley.setLocalPosition({0.0f, kTrolleyAbove, 0.0f});
    const Colour pink = ColourScript::Pink;
    auto part = [&](SpriteShape shape, Vec2 size, Vec2 offset, float rotation, float param, Colour colour) {
        auto& sprite = trolley.add<SpriteRenderer>();
        sprite.shape = shape;
        sprite.size = size;
        sprite.offset = offset;
        sprite.rotation = rotation;
        sprite.param = param;
        sprite.colour = colour;
        sprite.sortingOrder = 4;
    };
    part(SpriteShape::RoundedBox, {0.5f, 0.28f}, {0.0f, 0.0f}, 0.0f, 0.05f, pink);
    part(SpriteShape::RoundedBox, {0.42f, 0.04f}, {0.0f, 0.03f}, 0.0f, 0.02f, Colour{0.2f, 0.02f, 0.18f, 0.8f});
    part(SpriteShape::RoundedBox, {0.42f, 0.04f}, {0.0f, -0.05f}, 0.0f, 0.02f, Colour{0.2f, 0.02f, 0.18f, 0.8f});
    part(SpriteShape::RoundedBox, {0.05f, 0.26f}, {-0.3f, 0.1f}, 20.0f, 0.025f, pink);
    part(SpriteShape::Disc, {0.11f, 0.11f}, {-0.15f, -0.2f}, 0.0f, 0.0f, ColourScript::White);
    part(SpriteShape::Disc, {0.11f, 0.11f}, {0.15f, -0.2f}, 0.0f, 0.0f, ColourScript::White);
    auto& light = trolley.add<Light2D>();
    light.colour = pink;
    light.radius = 0.9f;
    light.intensity = 0.6f;
    // A gentle bob, so the eye finds it.
    auto& bob = trolley.add<Animator>();
    AnimClip idle = clipOf({{AnimProperty::OffsetY, 0.0f, 0.08f, 0.0f, 0.6f, Ease::InOutQuad},
                            {AnimProperty::OffsetY, 0.08f, 0.0f, 0.6f, 0.6f, Ease::InOutQuad}});
    idle.loop = true;
    bob.clips["Bob"] = idle;
    bob.idleClip = "Bob";
}

}  // namespace

void buildSlingshotTemplate(Scene& scene, SceneParts& parts) {
    const GameObject& catchBurst = makeCatchBurst(scene);
    const GameObject& explosionBurst = makeExplosionBurst(scene);
    SlingshotMade made = makeSlingshot(scene, "Slingshot", true, &catchBurst, &explosionBurst);
    GameObject& root = *made.root;
    root.setTag(tags::Slingshot);
    // A slingshot with the hide clip shrinks away, then goes.
    made.hide->onEnd = [](Animator& a) {
        if (auto* sling = a.object().get<SlingshotScript>()) sling->HideShop();
    };
    addColours(made);

    root.add<CleanUp>();  // gone once it has fallen well below the view
    addGravityField(scene, root);

    auto& spawner = root.add<ObjectSpawner>();
    spawner.wiring.ArmLeft = made.armLeft;
    spawner.wiring.ArmRight = made.armRight;
    spawner.wiring.bomb = &makeBomb(scene);
    spawner.wiring.OrbitingSpike = &makeOrbitingSpike(scene, parts);

    addPlacementCheck(scene, root);
    root.add<SlingshotCatch>();

    parts.slingshotTemplate = &root;
    parts.exitSlingshotTemplate = &makeExitSlingshot(scene, &catchBurst, &explosionBurst);
}

void buildShopSlingshot(Scene& scene, SceneParts& parts) {
    SlingshotMade made = makeSlingshot(
        scene, "Shop Slingshot", false,
        parts.slingshotTemplate ? parts.slingshotTemplate->get<SlingshotScript>()->wiring.SlingshotParticle : nullptr, nullptr);
    GameObject& shop = *made.root;
    shop.setTag(tags::Shop);
    shop.setPosition(kShopSlingshotAt);
    // Always the shop's pink, so a player learns it at a glance; it draws nothing from the course's dice.
    const Colour pink = ColourScript::Pink;
    const Colour dark = ColourScript::GetDarkSlingshotColour(1);
    made.halo->colour = pink;
    made.ringLight->colour = pink;
    for (GameObject* arm : {made.armLeft, made.armRight}) {
        arm->getAll<SpriteRenderer>()[1]->colour = pink;
        arm->get<Light2D>()->colour = pink;
        arm->get<LineStrip>()->setGradient(pink, dark);
    }
    auto& script = shop.add<shopSlingshotScript>();
    script.wiring.exitSlingshot = parts.exitSlingshotTemplate;
    addTrolley(scene, shop);
    script.wiring.trolley = shop.children().back();
    made.hide->onEnd = [](Animator& a) {
        if (auto* s = a.object().get<shopSlingshotScript>()) s->HideShop();
    };
    shop.add<CleanUp>();
    addGravityField(scene, shop);
    parts.shopSlingshot = &shop;
    if (parts.ball)
        if (auto* ball = parts.ball->get<BallScript>()) ball->wiring.shopSlingshot = made.animator;
}

}  // namespace lv

// The power-ups' objects on the course: the safety net's template and the gravity field a course slingshot
// carries.
#include <string>

#include "course/CleanUp.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "run/GravityScript.h"
#include "run/SafetyNetScript.h"
#include "scene/GameScene.h"
#include "scene/SpriteKit.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"
#include "slingshots/SlingshotScript.h"

namespace lv {

namespace {

// The net: a glowing bar with a mesh hanging under it, a little wider than the ball can miss it by in one step.
constexpr Vec2 kNetCatchArea{1.9f, 0.5f};
constexpr float kNetWidth = 1.8f;
constexpr Colour32 kNetColour{67, 255, 140, 255};
// The gravity field: how far around its slingshot it reaches and how hard it pulls the flying ball.
constexpr float kFieldRadius = 2.6f;
constexpr float kFieldPull = -14.0f;
constexpr Colour32 kFieldColour{176, 90, 255, 255};

AnimClip clipOf(std::vector<AnimTrack> tracks, bool loop = false) {
    AnimClip clip;
    clip.tracks = std::move(tracks);
    clip.loop = loop;
    return clip;
}

using kit::addSprite;

// One end of the net, where the band is tied when it holds the ball.
GameObject& makeNetEnd(Scene& scene, GameObject& root, const char* name, float side) {
    GameObject& end = scene.createTemplate(name, &root);
    end.setLocalPosition({side * kNetWidth * 0.5f, 0.0f, 0.0f});
    addSprite(end, SpriteShape::Disc, {0.2f, 0.2f}, Colour::white(), 4);
    auto& light = end.add<Light2D>();
    light.colour = kNetColour;
    light.radius = 0.7f;
    light.intensity = 0.8f;
    auto& band = end.add<LineStrip>();
    band.width = 0.06f;
    band.sortingOrder = 3;
    band.setGradient(Colour::white(), kNetColour);
    band.setEnabled(false);
    return end;
}

}  // namespace

GameObject& makeSafetyNet(Scene& scene) {
    GameObject& root = scene.createTemplate("SafetyNet");
    root.setTag(tags::SafetyNet);
    auto& body = root.add<Body>();
    body.type = BodyType::Kinematic;
    auto& trigger = root.add<BoxShape>();
    trigger.isTrigger = true;
    trigger.size = kNetCatchArea;

    // The first sprite is the catch mark the slingshot hides once it holds the ball; the bar stays.
    addSprite(root, SpriteShape::Ring, {0.5f, 0.5f}, Colour(kNetColour).withAlpha(0.8f), 3).param = 0.08f;
    auto& glowLight = root.add<Light2D>();
    glowLight.colour = kNetColour;
    glowLight.radius = 2.2f;
    glowLight.intensity = 0.9f;

    GameObject& bar = scene.createTemplate("Bar", &root);
    addSprite(bar, SpriteShape::Glow, {kNetWidth + 1.0f, 0.9f}, Colour(kNetColour).withAlpha(0.35f), 1);
    addSprite(bar, SpriteShape::RoundedBox, {kNetWidth, 0.09f}, Colour::white(), 3).param = 0.045f;
    // The mesh: a row of diamonds under the bar.
    for (int i = 0; i < 6; ++i) {
        const float x = (static_cast<float>(i) - 2.5f) * kNetWidth / 6.0f;
        addSprite(bar, SpriteShape::Diamond, {0.26f, 0.22f}, Colour(kNetColour).withAlpha(0.55f), 2, {x, -0.13f});
    }

    GameObject& hookObject = scene.createTemplate("Hook", &root);
    hookObject.setLocalPosition({0.0f, 0.1f, 0.0f});
    auto& hook = hookObject.add<Body>();
    hook.type = BodyType::Kinematic;

    GameObject& left = makeNetEnd(scene, root, "NetLeft", -1.0f);
    GameObject& right = makeNetEnd(scene, root, "NetRight", 1.0f);

    // One animator for both: the net's own "Fast" and "Fade" and, once it holds the ball, the slingshot's.
    auto& animator = root.add<Animator>();
    animator.clips[std::string(triggers::Fast)] = clipOf({{AnimProperty::ScaleX, 0.3f, 1.0f, 0.0f, 0.25f, Ease::OutBack},
                                                          {AnimProperty::Alpha, 0.4f, 1.0f, 0.0f, 0.25f, Ease::OutQuad}});
    // The last five seconds: blinking ever faster, then gone.
    AnimClip fade;
    float at = 0.0f;
    for (float half : {0.4f, 0.4f, 0.3f, 0.3f, 0.25f, 0.25f, 0.15f, 0.15f, 0.1f, 0.1f}) {
        fade.tracks.push_back({AnimProperty::Alpha, 1.0f, 0.15f, at, half, Ease::InOutQuad});
        fade.tracks.push_back({AnimProperty::Alpha, 0.15f, 1.0f, at + half, half, Ease::InOutQuad});
        at += 2.0f * half;
    }
    fade.tracks.push_back({AnimProperty::Alpha, 1.0f, 0.0f, at, 5.0f - at, Ease::InQuad});
    animator.clips[std::string(triggers::Fade)] = std::move(fade);
    // With reduced motion the same five seconds are one steady fade: the badge counts them down.
    animator.clips[std::string(triggers::FadeSteady)] = clipOf({{AnimProperty::Alpha, 1.0f, 0.15f, 0.0f, 5.0f, Ease::InQuad}});
    animator.clips[std::string(triggers::Open)] = clipOf({{AnimProperty::ScaleY, 0.5f, 1.0f, 0.0f, 0.3f, Ease::OutBack}});
    animator.clips[std::string(triggers::End)] = clipOf({{AnimProperty::ScaleY, 1.0f, 0.7f, 0.0f, 0.06f, Ease::OutQuad},
                                                         {AnimProperty::ScaleY, 0.7f, 1.0f, 0.06f, 0.4f, Ease::OutElastic}});

    auto& sling = root.add<SlingshotScript>();
    sling.wiring.isSafety = true;
    sling.wiring.hook = &hook;
    sling.wiring.catapultLineFront = right.get<LineStrip>();
    sling.wiring.catapultLineBack = left.get<LineStrip>();
    sling.wiring.slingshotAnimator = &animator;
    sling.wiring.lights = {&glowLight, left.get<Light2D>(), right.get<Light2D>()};
    sling.wiring.Arms = {&left, &right};
    sling.setEnabled(false);  // the ball's contact hands it the ball and enables it

    root.add<SafetyNetScript>().wiring.fastAnimator = &animator;
    root.add<CleanUp>();  // a net that has caught is left behind as the course climbs
    return root;
}

void addGravityField(Scene& scene, GameObject& slingshot) {
    GameObject& field = scene.createTemplate("Gravity Field", &slingshot);
    auto& area = field.add<CircleShape>();
    area.isTrigger = true;
    area.radius = kFieldRadius;
    auto& pull = field.add<PointEffector>();
    pull.forceMagnitude = kFieldPull;
    pull.affectsTag = std::string(tags::Player);
    // Drawn as a faint purple halo with a slow pulse, so the player sees where the ball will be drawn.
    addSprite(field, SpriteShape::Glow, {kFieldRadius * 2.0f, kFieldRadius * 2.0f}, Colour(kFieldColour).withAlpha(0.16f), -1);
    addSprite(field, SpriteShape::Ring, {kFieldRadius * 2.0f, kFieldRadius * 2.0f}, Colour(kFieldColour).withAlpha(0.3f), -1)
        .param = 0.02f;
    auto& pulse = field.add<Animator>();
    pulse.clips[std::string(triggers::Idle)] = clipOf({{AnimProperty::Scale, 1.0f, 0.85f, 0.0f, 0.8f, Ease::InOutQuad},
                                                       {AnimProperty::Scale, 0.85f, 1.0f, 0.8f, 0.8f, Ease::InOutQuad}},
                                                      true);
    pulse.idleClip = triggers::Idle;
    field.setActive(false);  // on only while the gravity power-up runs

    auto& gravity = slingshot.add<GravityScript>();
    gravity.wiring.gravityObject = &field;
    gravity.wiring.pointEffector = &pull;
}

}  // namespace lv

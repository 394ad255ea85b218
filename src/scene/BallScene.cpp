// The ball and the starting slingshot: the ball's body, spring, look, patterns, sounds and power-up displays,
// the starting slingshot's anchor, arms and band, and the effect templates of the ball's contacts.
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "colours/ColourScript.h"
#include "hazards/GemScript.h"
#include "hazards/PowerUpPickUp.h"
#include "hazards/SpikeTouch.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "platform/Widgets.h"
#include "run/AimerScript.h"
#include "run/BallContacts.h"
#include "run/BallScript.h"
#include "run/BallUnstick.h"
#include "run/PowerUps.h"
#include "run/ShieldScript.h"
#include "scene/BallPatterns.h"
#include "scene/BallTuning.h"
#include "scene/Effects.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "shared/Tags.h"
#include "slingshots/LaunchArcRenderer.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

namespace {

namespace t = ballTuning;
using C = ColourScript;

// Gives a clip its own child object of the ball, so each sound has a separate source with its own
// volume and loop setting. The returned pointer goes straight into a component's wiring. The clip
// name is copied into a string twice, once for the object's name and once for the source.
AudioSource* addSound(Scene& scene, GameObject& ball, std::string_view clip, float volume = 1.0f, bool loop = false) {
    GameObject& o = scene.create(std::string(clip) + " Sound", &ball);
    AudioSource& a = o.add<AudioSource>(std::string(clip), volume);
    a.loop = loop;
    return &a;
}

// Fixes the lifetimes, the start size and the lowest speed of 1, and leaves the count, top speed
// and colours to the caller. That is how a richer gem bursts bigger: 14 pieces at up to 3 units/s
// for the first, 26 at up to 4.5 for the third. Keep speedMax at 1 or more, or the speed range
// turns upside down.
const GameObject* particleTemplate(Scene& scene, const char* name, Colour a, Colour b, int count, float speedMax) {
    return &makeBurstTemplate(
        scene, name,
        {.count = count, .lifeMin = 0.35f, .lifeMax = 0.8f, .speedMin = 1.0f, .speedMax = speedMax, .sizeStart = 0.14f}, a, b);
}

// Builds two root objects at the same point, the visible fork and the shapeless anchor. Neither is
// a child of the ball, so both stay put when it flies off. It fills the sling's wiring and
// parts.startAnchor, and buildBall needs the hook from here to finish its spring.
void buildStartingSlingshot(Scene& scene, SceneParts& parts, StartingSlingshot& sling) {
    const Colour arm = C::GetSlingshotColour(7);
    const Colour dark = C::GetDarkSlingshotColour(7);

    GameObject& base = scene.create("Starting Slingshot");
    base.setPosition(t::startAnchor);
    // The fork: a short stem and two arms leaning out to where the band is tied.
    GameObject& stem = scene.create("Stem", &base);
    // Centred 0.75 below the anchor and 0.8 tall, the stem reaches from -1.15 up to -0.35, the
    // height where the arms begin.
    stem.setLocalPosition({0.0f, -0.75f, 0.0f});
    auto& stemSprite = stem.add<SpriteRenderer>();
    stemSprite.shape = SpriteShape::RoundedBox;
    stemSprite.size = {0.14f, 0.8f};
    stemSprite.param = 0.07f;
    stemSprite.colour = dark;
    stemSprite.sortingOrder = 1;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& a = scene.create(side < 0 ? "Left Arm" : "Right Arm", &base);
        // The midpoint between the stem's top at (0, -0.35) and the band's tie point. With armEnd
        // (0.55, 0.35) the right arm is centred at (0.275, 0).
        a.setLocalPosition({side * t::armEnd.x * 0.5f, (t::armEnd.y - 0.35f) * 0.5f, 0.0f});
        auto& sprite = a.add<SpriteRenderer>();
        sprite.shape = SpriteShape::RoundedBox;
        sprite.size = {0.13f, 0.95f};
        sprite.param = 0.065f;
        // The lean follows from the same two points: 0.55 across and 0.7 up is about 38 degrees
        // from upright, and about 0.89 long, which the 0.95 sprite just covers. Angle and length
        // are written out by hand, so a change to armEnd must be carried over to both.
        sprite.rotation = -side * 38.0f;
        sprite.colour = arm;
        sprite.sortingOrder = 2;
        auto& light = a.add<Light2D>();
        light.colour = arm;
        light.radius = 0.7f;
        light.intensity = 0.5f;
    }
    auto& glow = base.add<SpriteRenderer>();
    glow.shape = SpriteShape::Glow;
    glow.size = {2.2f, 2.2f};
    glow.colour = arm.withAlpha(0.35f);
    glow.sortingOrder = 0;
    auto& baseLight = base.add<Light2D>();
    baseLight.colour = arm;
    baseLight.radius = 1.6f;
    baseLight.intensity = 0.45f;
    auto& stretch = base.add<AudioSource>(std::string(sounds::stretch), 0.8f);
    stretch.loop = true;

    // The band: its back half behind the ball, its front half over it, each tied to one arm's end.
    auto bandEnd = [&](const char* name, float side, int order) -> LineStrip& {
        GameObject& end = scene.create(name, &base);
        end.setLocalPosition({side * t::armEnd.x, t::armEnd.y, 0.0f});
        auto& line = end.add<LineStrip>();
        line.width = 0.07f;
        line.setGradient(arm, dark);
        line.sortingOrder = order;
        // The strip's points are world positions, so the end's place is read back only after its
        // local position is set. The right half starts at (0.55, -2.15) and runs to the anchor at
        // (0, -2.5).
        line.setPoint(0, end.position());
        line.setPoint(1, Vec3{t::startAnchor, 0.0f});
        return line;
    };
    // Orders 5 and 15 enclose everything drawn on the ball: its circle at 10, its pattern at 11
    // and the shield ring at 12. A new layer on the ball has to stay between them to look held by
    // the band.
    sling.wiring.catapultLineBack = &bandEnd("Band Back", -1.0f, 5);
    sling.wiring.catapultLineFront = &bandEnd("Band Front", 1.0f, 15);
    sling.wiring.Stretch = &stretch;

    // The anchor the ball's spring pulls onto: a body with no shapes.
    GameObject& anchor = scene.create("Starting Anchor");
    anchor.setPosition(t::startAnchor);
    // Kinematic, so the spring's pull moves the ball and never drags the anchor.
    anchor.add<Body>().type = BodyType::Kinematic;
    parts.startAnchor = &anchor;
    sling.wiring.hook = anchor.body();
}

}  // namespace

// Exact comparison works here because 0.25 and 0.5 are both exact in binary. Changing only one of
// the two constants stops the build.
static_assert(kPatternBallDiameter == 2.0f * t::radius, "the shop draws the patterns on a ball of this size");

// Expects the camera, the slingshot template and the course's gems, pick-ups and spikes to be in
// parts already, so it has to follow buildCamera and buildCourse. With the lists still empty, the
// loops near the end would do nothing and the templates would get no sparkles.
void buildBall(Scene& scene, SceneParts& parts) {
    GameObject& ball = scene.create("Ball");
    ball.setTag(tags::Player);
    // The ball starts exactly on the anchor, where the spring is at rest, so nothing pulls it
    // until it is moved.
    ball.setPosition(t::startAnchor);
    parts.ball = &ball;

    Body& body = ball.add<Body>();
    body.type = BodyType::Dynamic;
    body.gravityScale = t::gravityScale;
    body.mass = t::mass;
    // At the full launch speed of about 13.86 units/s the ball covers some 0.28 units in a 0.02 s
    // step, more than its own radius, hence the request for continuous collision.
    body.bullet = true;
    ball.add<CircleShape>().radius = t::radius;
    SpringJoint& spring = ball.add<SpringJoint>();
    // A rest length of zero pulls the ball right onto the anchor. The frequency is the 3
    // oscillations per second that the damping in BallTuning.h is matched to; changing it alone
    // changes the launch speed.
    spring.distance = 0.0f;
    spring.frequency = 3.0f;
    spring.dampingRatio = t::springDamping;

    auto& sprite = ball.add<SpriteRenderer>();
    sprite.shape = SpriteShape::Circle;
    sprite.size = {2.0f * t::radius, 2.0f * t::radius};
    sprite.sortingOrder = 10;
    auto& light = ball.add<Light2D>();
    light.radius = 1.3f;
    light.intensity = 0.9f;
    auto& trail = ball.add<Trail>();
    trail.lifetime = 0.1f;
    trail.startWidth = 2.0f * t::radius * 0.9f;

    BallScript& script = ball.add<BallScript>();
    BallContacts& contacts = ball.add<BallContacts>();
    PowerUps& powerUps = ball.add<PowerUps>();
    StartingSlingshot& sling = ball.add<StartingSlingshot>();
    ball.add<BallUnstick>();
    script.wiring.rb = &body;
    script.wiring.cameraPos = parts.camera;
    script.wiring.slingshot = parts.slingshotTemplate;
    script.wiring.Tr = &trail;
    script.wiring.ballImage = &sprite;
    script.wiring.BallLight = &light;
    sling.wiring.rb = &body;

    // The children are appended in table order, so an index into allPatterns is also an index into
    // kPatterns. All start inactive, and no colour is set on them here.
    for (const PatternLook& look : kPatterns) {
        GameObject& p = scene.create(look.name, &ball);
        auto& ps = p.add<SpriteRenderer>();
        ps.shape = look.shape;
        ps.size = look.size;
        ps.param = look.param;
        ps.sortingOrder = 11;
        auto& pl = p.add<Light2D>();
        pl.radius = 0.4f;
        pl.intensity = 0.5f;
        p.setActive(false);
        script.wiring.allPatterns.push_back(&p);
    }

    // Power-up displays: the shield and the magnet's field around the ball, the aimer's arrow.
    GameObject& shieldInfo = scene.create("Shield", &ball);
    auto& shieldRing = shieldInfo.add<SpriteRenderer>();
    shieldRing.shape = SpriteShape::Ring;
    shieldRing.size = {0.85f, 0.85f};
    shieldRing.param = 0.05f;
    shieldRing.colour = Colour(C::LightBlue).withAlpha(0.9f);
    shieldRing.sortingOrder = 12;
    auto& shieldLight = shieldInfo.add<Light2D>();
    shieldLight.colour = C::LightBlue;
    shieldLight.radius = 0.9f;
    shieldInfo.add<ShieldScript>();
    // Like the magnet field and the aimer below, the shield is handed over switched off, so a new
    // ball shows no power-up.
    shieldInfo.setActive(false);
    powerUps.wiring.shieldInfo = &shieldInfo;

    GameObject& magnetInfo = scene.create("Magnet Field", &ball);
    auto& field = magnetInfo.add<SpriteRenderer>();
    field.shape = SpriteShape::Glow;
    field.size = {1.6f, 1.6f};
    field.colour = Colour(Colour32{255, 70, 95, 255}).withAlpha(0.5f);  // the magnet pick-up's red
    field.sortingOrder = 9;
    magnetInfo.setActive(false);
    powerUps.wiring.magnetInfo = &magnetInfo;

    // The aimer: a glow out of the slingshot along the pull, and the launch arc, where the pull will throw the ball,
    // drawn in the ball's pattern colour.
    GameObject& aimer = scene.create("Aimer", &ball);
    const Colour aimColour = Colour32{17, 245, 216, 255};  // the aim pick-up's colour
    auto& aimLight = aimer.add<Light2D>();
    aimLight.colour = aimColour;
    aimLight.radius = 0.8f;
    aimLight.intensity = 0.5f;
    aimLight.offset = {0.0f, 1.2f};
    // The aimer and the launch arc share the ball's own spring by address. Its connected body is
    // set only at the end of this function, so neither can use it while the scene is being built.
    aimer.add<AimerScript>().wiring.ballSpring = &spring;
    auto& arc = aimer.add<LineStrip>();
    arc.width = 0.05f;
    arc.sortingOrder = 8;
    aimer.add<LaunchArcRenderer>().wiring.ballSpring = &spring;
    aimer.setActive(false);
    powerUps.wiring.aimer = &aimer;

    contacts.wiring.slingshotSound = addSound(scene, ball, sounds::catchSound);
    contacts.wiring.gemSound = addSound(scene, ball, sounds::gem);
    contacts.wiring.laserBurn = addSound(scene, ball, sounds::laserBurn);
    script.wiring.highscoreSound = addSound(scene, ball, sounds::highScore);
    contacts.wiring.itemSound = addSound(scene, ball, sounds::item);
    contacts.wiring.spikeSound = addSound(scene, ball, sounds::spike);
    contacts.wiring.bounceSound = addSound(scene, ball, sounds::bounce);
    script.wiring.explosionSound = addSound(scene, ball, sounds::explosion);
    script.wiring.woosh = addSound(scene, ball, sounds::woosh);
    script.wiring.gameOverSound = addSound(scene, ball, sounds::gameOver);
    script.wiring.swipeSound = addSound(scene, ball, sounds::swipe);
    script.wiring.shieldPop = addSound(scene, ball, sounds::shieldPop);
    powerUps.wiring.electricitySound = addSound(scene, ball, sounds::electricity, 0.6f, true);
    // Reuses the item sound's source instead of making another, so this line must stay below the
    // one that creates itemSound.
    powerUps.wiring.startSound = contacts.wiring.itemSound;
    powerUps.wiring.endSound = addSound(scene, ball, sounds::powerDown, 0.8f);
    for (std::string_view hit : {sounds::wallHit1, sounds::wallHit2, sounds::wallHit3})
        contacts.wiring.wallSounds.push_back(addSound(scene, ball, hit, 0.8f));

    // The sparkles of what the ball takes, and of a spike its shield breaks.
    const GameObject* gemSparkles[] = {
        particleTemplate(scene, "Coin1 Effect", C::Cyan, C::White, 14, 3.0f),
        particleTemplate(scene, "Coin2 Effect", C::LightGreen, C::White, 18, 3.5f),
        particleTemplate(scene, "Coin3 Effect", C::Yellow, C::Orange, 26, 4.5f),
    };
    // In the order of the power-ups' pick-up effects, which the power-up table numbers after the gems' three.
    const GameObject* pickUpSparkles[] = {
        particleTemplate(scene, "Safe Effect", C::White, C::Grey, 20, 3.5f),
        particleTemplate(scene, "Double Effect", C::Orange, C::Yellow, 20, 3.5f),
        particleTemplate(scene, "Aim Effect", C::Pink, C::White, 20, 3.5f),
        particleTemplate(scene, "Magnet Effect", C::Purple, C::Pink, 20, 3.5f),
        particleTemplate(scene, "Shield Effect", C::LightBlue, C::White, 20, 3.5f),
        particleTemplate(scene, "Gravity Effect", C::Blue, C::Cyan, 20, 3.5f),
    };
    const GameObject* spikeSparks = particleTemplate(scene, "Spike Break Effect", C::Red, C::White, 30, 5.0f);
    // Gems and sparkles are paired by position, in the course's order of worth 1, 2 and 5. The
    // loop stops at the shorter list, and each gem must carry a GemScript.
    for (std::size_t i = 0; i < parts.gems.size() && i < std::size(gemSparkles); ++i)
        parts.gems[i]->get<GemScript>()->wiring.sparkle = gemSparkles[i];
    // Pick-ups arrive in the order of the course's roll, so the sparkle is looked up by kind and
    // not by position. Taking off the three gem effects turns effect 3 into index 0 (Safe) and
    // effect 8 into index 5 (Gravity). An effect number outside 3 to 8 has no entry here, and one
    // below 3 would wrap to a huge unsigned index.
    for (GameObject* p : parts.pickUps) {
        PowerUpPickUp* pickUp = p->get<PowerUpPickUp>();
        pickUp->wiring.sparkle =
            pickUpSparkles[static_cast<std::size_t>(powerUp(pickUp->wiring.kind).pickUpEffect) - std::size(gemSparkles)];
    }
    // Every spike shares the one spark template.
    for (GameObject* spike : parts.spikes) spike->get<SpikeTouch>()->wiring.breakSparks = spikeSparks;

    script.wiring.safetyNet = &makeSafetyNet(scene);

    buildStartingSlingshot(scene, parts, sling);
    // Has to come after the slingshot is built, since the hook is that anchor's body and does not
    // exist before.
    spring.connectedBody = sling.wiring.hook;
}

}  // namespace lv

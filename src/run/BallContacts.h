// The ball's side of every meeting: what it meets says what it does (a MetByBall component on the other object),
// and this is the ball's half, its narrow actions: catches by slingshots and the safety net, gems and pick-ups,
// deaths on hazards, the bounces and sounds of walls.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "shared/BallActions.h"

namespace lv {

class AudioSource;
class BallScript;
class Body;
class GameObject;
class Shape;
struct Collision;

class BallContacts : public ComponentOf<BallContacts>, public BallActions {
public:
    // What the scene sets: the ball's sounds of what it meets.
    struct Wiring {
        AudioSource* slingshotSound = nullptr;  // the catch: its pitch rises with quick catches
        AudioSource* gemSound = nullptr;
        AudioSource* laserBurn = nullptr;
        AudioSource* itemSound = nullptr;
        AudioSource* spikeSound = nullptr;
        AudioSource* bounceSound = nullptr;
        std::vector<AudioSource*> wallSounds;

        template <class V>
        void visit(V& v) {
            v.may(slingshotSound, "slingshotSound");
            v.may(gemSound, "gemSound");
            v.may(laserBurn, "laserBurn");
            v.may(itemSound, "itemSound");
            v.may(spikeSound, "spikeSound");
            v.may(bounceSound, "bounceSound");
            v.may(wallSounds, "wallSounds");
        }
    };
    Wiring wiring;

    // A bouncy wall's push off, along the contact's normal, for one physics step.
    static constexpr float bounceForce = 800.0f;

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(Shape& other) override;
    void onCollisionEnter(const Collision& collision) override;

    // The ball's actions, for what it meets.
    void BOOM() override;
    Catch catchBySlingshot(GameObject& slingshot, Shape& area) override;
    void catchByShop(GameObject& shop, Shape& area, const GameObject* exitSlingshot) override;
    void catchByNet(GameObject& net, Shape& area) override;
    void takeGems(int worth, const GameObject& gem) override;
    void takePowerUp(PowerUp kind, const GameObject& pickUp) override;
    bool shieldTakes() override;
    void dieStuckTo(GameObject& spike) override;
    void dieBurnt(const GameObject& beam) override;
    void bounceOff(Vec2 normal, bool keepSideways) override;
    void knock() override;

private:
    enum class SpeedStep { Capped, Unit, Still };

    void handOver(GameObject& slingshotObject, Shape& slingshotShape, SpeedStep step);
    void catchSound();
    void scoreAnimation();
    void play(AudioSource* sound);
    void switchOffBallShape();

    BallScript* ball_ = nullptr;
    Body* rb_ = nullptr;
    float scorePitch_ = 1.0f;
    float scoreTimer_ = 0.0f;
};

}  // namespace lv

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
    AudioSource* slingshotSound = nullptr;  // the catch: its pitch rises with quick catches
    AudioSource* gemSound = nullptr;
    AudioSource* laserBurn = nullptr;
    AudioSource* itemSound = nullptr;
    AudioSource* spikeSound = nullptr;
    AudioSource* bounceSound = nullptr;
    std::vector<AudioSource*> wallSounds;
    float bounceForce = 800.0f;

    int scoreAnimations = 0;  // the score animation shown last
    float scorePitch = 1.0f;
    float scoreTimer = 0.0f;

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(Shape& other) override;
    void onCollisionEnter(const Collision& collision) override;
    void remapRefs(const RefMap& m) override {
        m(slingshotSound, gemSound, laserBurn, itemSound, spikeSound, bounceSound, wallSounds);
    }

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
};

}  // namespace lv

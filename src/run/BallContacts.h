// What the ball does when it meets something, decided by the other object's tag: catches by slingshots and the
// safety net, gems and pick-ups, deaths on spikes and lasers, and the sounds and bounces of walls.
#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "shared/PowerUp.h"

namespace lv {

class AudioSource;
class BallScript;
class Body;
class GameObject;
class Shape;
struct Collision;

class BallContacts : public ComponentOf<BallContacts> {
public:
    // Collection effects, by pick-up: Coin1, Coin2, Coin3, Safe, Double, Aim, Magnet, Shield, Gravity.
    std::array<const GameObject*, 3 + kPowerUpCount> itemParticles{};
    const GameObject* spikeParticles = nullptr;  // template
    AudioSource* slingshotSound = nullptr;       // the catch: its pitch rises with quick catches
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

private:
    struct Rules;
    enum class SpeedStep { Capped, Unit, Still };
    // What each tag the ball can enter does.
    void catchBySlingshot(GameObject& o, Shape& shape);
    void catchByShop(GameObject& o, Shape& shape);
    void catchByNet(GameObject& o, Shape& shape);
    void takeGem(GameObject& o, int kind);
    void takePowerUp(GameObject& o, PowerUp kind);
    void hitSpike(GameObject& o);
    void hitLaser(GameObject& o);

    void handOver(GameObject& slingshotObject, Shape& slingshotShape, SpeedStep step);
    void catchSound();
    void scoreAnimation();
    void effect(const GameObject* particles, const GameObject& at);
    void play(AudioSource* sound);
    void switchOffBallShape();

    BallScript* ball_ = nullptr;
    Body* rb_ = nullptr;
};

}  // namespace lv

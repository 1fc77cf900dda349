// SPDX-License-Identifier: MIT
#pragma once
// The race's moving parts: the runner (PlayerScript), the spawned objects
// (SpikeController) and their spawners, the camera mover and the parallax layers.
// The race controller (game_play_manager.h) switches them on and off.
#include <vector>

#include "engine/components/animator.h"
#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/physics/physics.h"

namespace paw::game {

class GamePlayManager;

/// Adds `amount` to "PlayerXP", saturating at the largest int: the coins of a very
/// long race (they grow with the square of its length) never wrap negative.
void addPlayerXP(long long amount);

/// On every spawned object: the points an eating item is worth. A contact with an
/// object tagged "Wall" (carried behind the camera) destroys its object.
class SpikeController : public Component, public CollisionHandler {
    PAW_CLASS(SpikeController)
public:
    int score = 0;

    /// Takes the object's points once: false when it has already been eaten (two
    /// contacts of one item in one step count once).
    bool consume();

    void onTriggerEnter2D(Collider2D& other) override;
    void onCollisionEnter2D(const Collision2D& c) override;

private:
    bool consumed_ = false;
    void touched(GameObject& other);
};

/// The runner. Its x is carried by the camera (it rides under it), its vertical
/// motion comes from physics: it falls, lands on the ground tagged "Player" and
/// jumps with a force applied by the race controller.
class PlayerScript : public Component, public CollisionHandler {
    PAW_CLASS(PlayerScript)
public:
    float JumpForce = 0;
    bool isGrounded = false;
    bool isGameStart = false;
    GameObject* EndGamePanel = nullptr;
    GameObject* SecondLifePanel = nullptr;
    GameObject* GamePlayManager = nullptr;
    Text* score = nullptr;
    Image* FilledBar = nullptr;
    Animator* anim = nullptr;
    Rigidbody2D* RB = nullptr;

    void awake() override;
    void onCollisionEnter2D(const Collision2D& c) override;
    void onCollisionStay2D(const Collision2D& c) override;
    void onTriggerEnter2D(Collider2D& other) override;
    /// Step: the eating pose ends.
    void EatAnimation();

private:
    void contactBegan(GameObject& other);
    int scoreValue() const;
    void addToScore(int points);
};

/// Spawns copies of its templates at a spawn point found by name, on a schedule of
/// its own that disabling does not stop; `isGameStoped` (true lets it create) gates
/// the creation. Subclasses choose the template, the rotation and the delays.
class Spawner : public Component {
    PAW_CLASS(Spawner)
public:
    bool isGameStoped = false;

    void start() override;
    /// Step: creates one object if allowed, then arms the next.
    void Spawn();

protected:
    GameObject* spawnPoint_ = nullptr;
    virtual const char* spawnPointName() const = 0;
    virtual float firstDelay() const = 0;
    virtual float nextDelay() = 0;
    virtual bool gated() const { return true; }
    /// The index of the template to create next (-1: none); `created` tells it one was.
    virtual int choose() = 0;
    virtual void created(int) {}
    virtual float rotationFor(int) const { return 0; }
    virtual const std::vector<TemplateRef>& templates() const = 0;
};

/// Eating items: a random template other than the last, every 2 to 4 s.
class SpikeGenrator : public Spawner {
    PAW_CLASS(SpikeGenrator)
public:
    std::vector<TemplateRef> spike;

protected:
    const char* spawnPointName() const override { return "EatingItemSpawn"; }
    float firstDelay() const override { return 1; }
    float nextDelay() override;
    int choose() override;
    const std::vector<TemplateRef>& templates() const override { return spike; }
};

/// Animals passing by, in template order; the first two face the other way.
class AnimalGenrator : public Spawner {
    PAW_CLASS(AnimalGenrator)
public:
    std::vector<TemplateRef> spike;
    int petNumber = 0;

protected:
    const char* spawnPointName() const override { return "AnimalsSpawn"; }
    float firstDelay() const override { return 15; }
    float nextDelay() override;
    int choose() override;
    void created(int) override;
    float rotationFor(int index) const override { return index < 2 ? 180.0f : 0.0f; }
    const std::vector<TemplateRef>& templates() const override { return spike; }
};

/// Hurdles, every 3 s: a random template other than the last. Gated like the other
/// spawners, so that it makes nothing before the start, while paused or stopped.
class HurdleGenrator : public Spawner {
    PAW_CLASS(HurdleGenrator)
public:
    std::vector<TemplateRef> hurdle;

protected:
    const char* spawnPointName() const override { return "HurdleSpawn"; }
    float firstDelay() const override { return 3; }
    float nextDelay() override { return 3; }
    int choose() override;
    const std::vector<TemplateRef>& templates() const override { return hurdle; }
};

/// Carries its object (the camera) along its own x axis every fixed step.
class CameraMovment : public Component {
    PAW_CLASS(CameraMovment)
public:
    float movespeed = 0;

    void fixedUpdate() override;
    /// Loads the game scene.
    void mainMenu();
};

/// A background layer following the camera with parallax, wrapped around so it
/// never runs out; runs after every other update of the frame.
class MoveBackground : public Component {
    PAW_CLASS(MoveBackground)
public:
    Vec2 parallaxEffectMultiplier{0, 0};

    void start() override;
    void lateUpdate() override;
    float textureUnitSizeX() const { return textureUnitSizeX_; }

private:
    GameObject* camera_ = nullptr;
    std::uint64_t cameraId_ = 0;
    Vec3 lastCameraPosition_;
    float textureUnitSizeX_ = 0;
};

}  // namespace paw::game

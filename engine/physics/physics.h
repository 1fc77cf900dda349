// SPDX-License-Identifier: MIT
#pragma once
// 2D physics on Box2D: colliders, rigid bodies and contact reports.
//
// Scale: 100 world units per metre. Every collider object gets a body: the one of
// its Rigidbody2D when it has one, else a static body; a Rigidbody2D keeps its body
// (and falls) with no collider enabled at all. Objects moved by code
// (drags, tweens) carry their transform into their bodies before each step;
// dynamic bodies moved by physics (gravity, velocity) write back after it.
// Three kinds of collider: a trigger reports enter/stay/exit without contact points;
// a report-only collider (the default) reports collisions with their points but
// never pushes (tools slide over spots untouched); a solid collider pushes and is
// pushed by other solid colliders, and reports like a report-only one. A pair
// pushes only when both sides are solid.
// Box2D makes no contacts unless one side is dynamic: a collider without a rigid
// body that rides under a camera (a scrolling wall) gets a dynamic body without
// gravity that code carries, so it still meets static objects (a kinematic one
// when it is solid, so that nothing pushes it).
//
// Reports are buffered during the Box2D step and delivered after it, in the fixed
// step of the frame: begin, then persist (every step while touching), then end.
// A report goes to every CollisionHandler component, enabled or not, on the collider's
// object and, if different, on its rigid body's object. Disabling a collider,
// disabling or destroying its object, or hiding it ends its contacts at once: the
// end is reported before the call that caused it returns (right after the report
// being delivered, when it happens inside a handler).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/contact_point.h"

namespace paw {

class World;

enum class BodyType { dynamic, kinematic, staticBody };

/// Constraint flags of a rigid body (bitwise or).
enum RigidbodyConstraints : int {
    constraintsNone = 0,
    freezePositionX = 1,
    freezePositionY = 2,
    freezeRotation = 4,
    freezeAll = 7,
};

class Rigidbody2D : public Component {
    PAW_CLASS(Rigidbody2D)
public:
    BodyType bodyType = BodyType::dynamic;
    float mass = 1;

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    int constraints() const { return constraints_; }
    void setConstraints(int flags);
    Vec2 velocity() const;  // world units per second
    void setVelocity(Vec2 v);
    void addForce(Vec2 force);
    void wakeUp();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    float gravityScale_ = 1;
    int constraints_ = constraintsNone;
    Vec2 velocity_;  // kept while the object has no body yet
    friend class PhysicsWorld;
};

/// Base of every collider kind; the panda's rules disable "whatever collider" a spot has.
class Collider2D : public Component {
    PAW_CLASS(Collider2D)
public:
    bool isTrigger = false;
    bool solid = false;  // pushes other solid colliders (ignored on a trigger)
    Vec2 offset;
    /// Report filtering: two colliders report with each other only when each one's
    /// `reportsWith` mask holds the other's `layer` bit (0..15). The defaults report
    /// with everything. Read when the collider is placed in the physics world.
    int layer = 0;
    int reportsWith = 0xFFFF;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    /// The shape in the body's frame, in world units with the object's scale applied.
    struct Shape {
        bool circle = false;
        Vec2 center;
        Vec2 halfExtents;  // box
        float radius = 0;  // circle
        bool operator==(const Shape&) const = default;
    };
    /// Pure: a collider without a shape cannot be placed in a template. `scale` is the
    /// object's world scale (the caller often has it at hand).
    virtual Shape shape(Vec3 scale) const = 0;
    friend class PhysicsWorld;
};

/// A box; a size of (0, 0) takes the object's rectangle size.
class BoxCollider2D : public Collider2D {
    PAW_CLASS(BoxCollider2D)
public:
    Vec2 size{0, 0};

protected:
    Shape shape(Vec3 scale) const override;
};

class CircleCollider2D : public Collider2D {
    PAW_CLASS(CircleCollider2D)
public:
    float radius = 0;  // 0: half the smaller side of the object's rectangle

protected:
    Shape shape(Vec3 scale) const override;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the receiver's collider
    Collider2D* otherCollider = nullptr;  // the other one
    GameObject* gameObject = nullptr;     // the other collider's object
    std::vector<ContactPoint2D> contacts; // may be empty on an end report
};

/// Implemented by components that want contact reports.
class CollisionHandler {
public:
    virtual ~CollisionHandler() = default;
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}
};

/// The physics world of a World; made on first use and stepped with the fixed step.
class PhysicsWorld {
public:
    static constexpr float kUnitsPerMetre = 100.0f;
    static PhysicsWorld& of(World& world);
    static void release(World& world);  // tests: drop the physics world of `world`

    Vec2 gravity() const;  // world units per second squared
    void setGravity(Vec2 g);
    /// Number of touching collider pairs right now.
    std::size_t touchingPairs() const;

    struct Impl;
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();

private:
    std::unique_ptr<Impl> impl_;
    friend class Rigidbody2D;
    friend class Collider2D;
};

template <>
struct EnumNames<BodyType> {
    static const std::vector<std::pair<std::string, BodyType>>* table();
};

}  // namespace paw

// SPDX-License-Identifier: MIT
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/components/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_cast.h"
#include "engine/core/world.h"

namespace paw {

// --- class tables ---------------------------------------------------------------

const std::vector<std::pair<std::string, BodyType>>* EnumNames<BodyType>::table() {
    static const std::vector<std::pair<std::string, BodyType>> names{
        {"dynamic", BodyType::dynamic}, {"kinematic", BodyType::kinematic}, {"static", BodyType::staticBody}};
    return &names;
}

const ClassInfo& Rigidbody2D::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Rigidbody2D>("Rigidbody2D")
                                      .base<Component>()
                                      .field("bodyType", &Rigidbody2D::bodyType)
                                      .field("mass", &Rigidbody2D::mass)
                                      .field("gravityScale", &Rigidbody2D::gravityScale_)
                                      .field("constraints", &Rigidbody2D::constraints_);
    return info;
}

const ClassInfo& Collider2D::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Collider2D>("Collider2D")
                                      .base<Component>()
                                      .field("isTrigger", &Collider2D::isTrigger)
                                      .field("solid", &Collider2D::solid)
                                      .field("offset", &Collider2D::offset)
                                      .field("layer", &Collider2D::layer)
                                      .field("reportsWith", &Collider2D::reportsWith);
    return info;
}

const ClassInfo& BoxCollider2D::staticClassInfo() {
    static const ClassInfo info =
        ClassInfo::of<BoxCollider2D>("BoxCollider2D").base<Collider2D>().field("size", &BoxCollider2D::size);
    return info;
}

const ClassInfo& CircleCollider2D::staticClassInfo() {
    static const ClassInfo info =
        ClassInfo::of<CircleCollider2D>("CircleCollider2D").base<Collider2D>().field("radius", &CircleCollider2D::radius);
    return info;
}

PAW_REGISTER_CLASS(Rigidbody2D)
PAW_REGISTER_CLASS(Collider2D)
PAW_REGISTER_CLASS(BoxCollider2D)
PAW_REGISTER_CLASS(CircleCollider2D)

// --- shapes -----------------------------------------------------------------------

Collider2D::Shape BoxCollider2D::shape(Vec3 s) const {
    const GameObject& o = *gameObject();
    const Vec2 local = (size.x == 0 && size.y == 0) ? o.size() : size;
    Shape out;
    out.center = {offset.x * s.x, offset.y * s.y};
    out.halfExtents = {std::abs(local.x * s.x) * 0.5f, std::abs(local.y * s.y) * 0.5f};
    return out;
}

Collider2D::Shape CircleCollider2D::shape(Vec3 s) const {
    const GameObject& o = *gameObject();
    const float local = radius > 0 ? radius : 0.5f * std::min(std::abs(o.size().x), std::abs(o.size().y));
    Shape out;
    out.circle = true;
    out.center = {offset.x * s.x, offset.y * s.y};
    out.radius = local * std::max(std::abs(s.x), std::abs(s.y));
    return out;
}

namespace {

constexpr float kUnits = PhysicsWorld::kUnitsPerMetre;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D keeps a skin of b2_polygonRadius around polygons; boxes are shrunk by it so
// that they touch where their rectangles do. Nothing gets thinner than a slop.
constexpr float kMinExtent = b2_linearSlop;

b2Vec2 toMetres(Vec2 v) { return {v.x / kUnits, v.y / kUnits}; }
Vec2 toUnits(b2Vec2 v) { return {v.x * kUnits, v.y * kUnits}; }

b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::dynamic: return b2_dynamicBody;
        case BodyType::kinematic: return b2_kinematicBody;
        case BodyType::staticBody: break;
    }
    return b2_staticBody;
}

bool underCamera(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p->getComponent<Camera>()) return true;
    }
    return false;
}

bool doomed(const GameObject* o) {
    for (; o; o = o->parent()) {
        if (o->destroyRequested()) return true;
    }
    return false;
}

}  // namespace

// --- the bridge ------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    struct BodyRec;

    /// One collider component, known from its first enable to its destruction.
    struct ColliderRec {
        Collider2D* collider = nullptr;
        std::uint64_t id = 0;
        GameObject* object = nullptr;
        BodyRec* body = nullptr;
        b2Fixture* fixture = nullptr;
        /// Bumped whenever the collider's contacts are ended by us (fixture gone, body
        /// disabled or retyped): buffered reports of an older epoch are stale.
        std::uint32_t epoch = 0;
        Collider2D::Shape shape;  // as given to Box2D
        bool trigger = false;
        bool solid = false;  // pushes: solid and not a trigger, as given to Box2D
    };

    /// The body of one object; lives while the object has a collider with a fixture
    /// or a rigid body (which falls and moves with no collider at all).
    struct BodyRec {
        GameObject* object = nullptr;
        b2Body* body = nullptr;
        Rigidbody2D* rb = nullptr;
        std::vector<ColliderRec*> colliders;
        BodyType type = BodyType::staticBody;  // as applied
        float mass = 0;                        // as applied
        Vec2 syncedPos;                        // object transform as last exchanged with the body
        float syncedRot = 0;
        /// No rigid body, under a camera: a dynamic body without gravity that only
        /// code moves (see physics.h).
        bool carried = false;
        /// Placed or reshaped by the last prepare: its contacts need colliding again.
        bool moved = false;
        bool keepAwake = false;  // scratch of collideMoved()
    };

    enum class Kind { begin, stay, end };

    /// A contact report, fixed-size so that buffers never allocate once warm.
    struct PairReport {
        ColliderRec* a = nullptr;
        ColliderRec* b = nullptr;
        std::uint32_t epochA = 0, epochB = 0;
        const b2Contact* contact = nullptr;  // identity only
        bool sensor = false;
        bool cancelled = false;
        int pointCount = 0;
        b2Vec2 points[b2_maxManifoldPoints];
        b2Vec2 normal{0, 0};  // from a to b
    };

    class Listener final : public b2ContactListener {
    public:
        explicit Listener(Impl& impl) : impl_(impl) {}
        void BeginContact(b2Contact* c) override { impl_.onBegin(c); }
        void EndContact(b2Contact* c) override { impl_.onEnd(c); }
        /// Touching pairs report; only two solid colliders push each other.
        void PreSolve(b2Contact* c, const b2Manifold*) override {
            if (!(recOf(c->GetFixtureA())->solid && recOf(c->GetFixtureB())->solid)) c->SetEnabled(false);
        }

    private:
        Impl& impl_;
    };

    World& world;
    b2World b2{b2Vec2(0, -9.81f)};
    Listener listener{*this};
    std::unordered_map<const Collider2D*, std::unique_ptr<ColliderRec>> colliders;
    std::unordered_map<const GameObject*, std::unique_ptr<BodyRec>> bodyByObject;
    std::vector<BodyRec*> bodies;
    std::vector<b2Body*> stillBodies;  // put to sleep for one update (collideMoved), reused
    std::vector<PairReport> begins, persists, stepEnds, immediateEnds;
    std::size_t pendingBeginFrom = 0;  // begins at and after this index are not yet delivered
    bool stepping = false;
    bool preparing = false;
    bool delivering = false;
    /// Box2D's state has been changed by us, other than by placing a body (see
    /// prepare()), since the last full step began: the next step is a full one.
    bool changed = true;
    /// A body has been placed since the last step began.
    bool placed = false;
    /// Steps in a row that began with nothing changed or moving, and in which no
    /// contact began, ended, appeared or went (see step()).
    int quietSteps = 0;
    Collision2D scratch;
    InterfaceCast<CollisionHandler> handlerOf;

    explicit Impl(World& w) : world(w) {
        b2.SetContactListener(&listener);
        scratch.contacts.reserve(b2_maxManifoldPoints);
    }
    ~Impl() { b2.SetContactListener(nullptr); }

    // --- Box2D callbacks: buffer only, the world is locked ----------------------

    static ColliderRec* recOf(b2Fixture* f) { return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer); }

    PairReport makeReport(b2Contact* c, bool withPoints) const {
        PairReport r;
        r.a = recOf(c->GetFixtureA());
        r.b = recOf(c->GetFixtureB());
        r.epochA = r.a->epoch;
        r.epochB = r.b->epoch;
        r.contact = c;
        r.sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        if (withPoints && !r.sensor) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            r.pointCount = c->GetManifold()->pointCount;
            for (int i = 0; i < r.pointCount; ++i) r.points[i] = wm.points[i];
            r.normal = wm.normal;
        }
        return r;
    }

    void onBegin(b2Contact* c) { begins.push_back(makeReport(c, true)); }

    void onEnd(b2Contact* c) {
        if (stepping) {
            stepEnds.push_back(makeReport(c, false));
            return;
        }
        // Ended by us, outside the step: nobody has heard of a begin still waiting
        // in the buffer, so both go; anything else ends now.
        const PairReport r = makeReport(c, false);
        if (!cancelPendingBegin(r)) immediateEnds.push_back(r);
    }

    static bool samePair(const PairReport& x, const PairReport& y) {
        return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
    }
    static bool current(const PairReport& r) { return r.epochA == r.a->epoch && r.epochB == r.b->epoch; }

    bool cancelPendingBegin(const PairReport& end) {
        for (std::size_t i = pendingBeginFrom; i < begins.size(); ++i) {
            PairReport& b = begins[i];
            if (!b.cancelled && samePair(b, end) && current(b)) {
                b.cancelled = true;
                return true;
            }
        }
        return false;
    }

    // --- bodies and fixtures ----------------------------------------------------------

    Rigidbody2D* rigidbodyOf(const GameObject& o, const Rigidbody2D* leaving) const {
        for (auto& c : o.components()) {
            if (c.get() == leaving || !world.isAlive(c->id())) continue;
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) return rb;
        }
        return nullptr;
    }

    BodyRec& bodyFor(GameObject& o) {
        if (auto it = bodyByObject.find(&o); it != bodyByObject.end()) return *it->second;
        auto rec = std::make_unique<BodyRec>();
        BodyRec& b = *rec;
        b.object = &o;
        b.rb = rigidbodyOf(o, nullptr);
        b.type = b.rb ? b.rb->bodyType : BodyType::staticBody;
        b.syncedPos = o.position().xy();
        b.syncedRot = o.rotation();
        b.carried = !b.rb && underCamera(o);
        b2BodyDef def;
        def.type = b.carried ? b2_dynamicBody : toBox2d(b.type);
        if (b.carried) def.gravityScale = 0;
        def.position = toMetres(b.syncedPos);
        def.angle = b.syncedRot * kDegToRad;
        def.allowSleep = false;  // a sleeping body loses its contacts
        def.enabled = !b.rb || b.rb->isActiveAndEnabled();
        if (b.rb) {
            def.gravityScale = b.rb->gravityScale_;
            def.fixedRotation = (b.rb->constraints_ & freezeRotation) != 0;
            def.linearVelocity = toMetres(b.rb->velocity_);
        }
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&b);
        changed = true;
        b.body = b2.CreateBody(&def);
        bodies.push_back(&b);
        bodyByObject.emplace(&o, std::move(rec));
        return b;
    }

    void destroyBody(BodyRec& b) {
        changed = true;
        b2.DestroyBody(b.body);  // no fixtures left: no contacts end here
        std::erase(bodies, &b);
        bodyByObject.erase(b.object);
    }

    void destroyBodyIfUnused(BodyRec& b) {
        if (b.colliders.empty() && !b.rb) destroyBody(b);
    }

    void bumpEpochs(BodyRec& b) {
        for (ColliderRec* c : b.colliders) ++c->epoch;
    }

    /// Body mass follows the rigid body's mass; inertia keeps the shapes' distribution.
    /// Box2D leaves a dynamic body without fixtures massless, and gravity scales with
    /// mass: such a body gets the rigid body's mass (1 if unset) so that it still falls.
    void applyMass(BodyRec& b) {
        changed = true;
        b.mass = b.rb ? b.rb->mass : 0;
        if (b.body->GetType() != b2_dynamicBody || !b.rb) return;
        b.body->ResetMassData();
        b2MassData md;
        b.body->GetMassData(&md);
        const float target = b.rb->mass > 0 ? b.rb->mass : (md.mass > 0 ? md.mass : 1.0f);
        if (md.mass > 0) {
            md.I *= target / md.mass;
        } else {
            md.center.SetZero();
            md.I = 0;
        }
        md.mass = target;
        b.body->SetMassData(&md);
    }

    /// Brings the body in line with the object's rigid body (or its absence). May end
    /// contacts: the caller settles.
    void refreshBody(BodyRec& b, const Rigidbody2D* leaving, const Rigidbody2D* off) {
        changed = true;
        b.rb = rigidbodyOf(*b.object, leaving);
        const BodyType type = b.rb ? b.rb->bodyType : BodyType::staticBody;
        const bool enabled = !b.rb || (b.rb != off && b.rb->isActiveAndEnabled());
        const b2BodyType box2dType = b.carried && !b.rb ? b.body->GetType() : toBox2d(type);
        if (!enabled && b.body->IsEnabled()) {
            b.body->SetEnabled(false);
            bumpEpochs(b);
        }
        if (box2dType != b.body->GetType()) {
            b.body->SetType(box2dType);
            bumpEpochs(b);
        }
        b.type = type;
        if (b.rb) {
            b.body->SetGravityScale(b.rb->gravityScale_);
            b.body->SetFixedRotation((b.rb->constraints_ & freezeRotation) != 0);
        }
        if (enabled && !b.body->IsEnabled()) b.body->SetEnabled(true);
        applyMass(b);
        if (type != BodyType::staticBody) b.body->SetAwake(true);
    }

    void fillShape(b2PolygonShape& poly, const Collider2D::Shape& s) const {
        const float hx = std::max(s.halfExtents.x / kUnits - b2_polygonRadius, kMinExtent);
        const float hy = std::max(s.halfExtents.y / kUnits - b2_polygonRadius, kMinExtent);
        poly.SetAsBox(hx, hy, toMetres(s.center), 0);
    }
    void fillShape(b2CircleShape& circle, const Collider2D::Shape& s) const {
        circle.m_p = toMetres(s.center);
        circle.m_radius = std::max(s.radius / kUnits, kMinExtent);
    }

    void createFixture(ColliderRec& c) {
        b2FixtureDef def;
        def.density = 1;
        def.friction = 0;
        def.isSensor = c.collider->isTrigger;
        def.filter.categoryBits = static_cast<uint16_t>(1u << std::clamp(c.collider->layer, 0, 15));
        def.filter.maskBits = static_cast<uint16_t>(c.collider->reportsWith & 0xFFFF);
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        c.shape = c.collider->shape(c.collider->gameObject()->lossyScale());
        c.trigger = c.collider->isTrigger;
        c.solid = c.collider->solid && !c.trigger;
        b2PolygonShape poly;
        b2CircleShape circle;
        if (c.shape.circle) {
            fillShape(circle, c.shape);
            def.shape = &circle;
        } else {
            fillShape(poly, c.shape);
            def.shape = &poly;
        }
        c.fixture = c.body->body->CreateFixture(&def);
        applyMass(*c.body);
    }

    /// Resizes in place, so that a contact that still overlaps goes on untouched.
    void reshape(ColliderRec& c, const Collider2D::Shape& s) {
        b2Shape* shape = c.fixture->GetShape();
        if (s.circle) fillShape(*static_cast<b2CircleShape*>(shape), s);
        else fillShape(*static_cast<b2PolygonShape*>(shape), s);
        c.shape = s;
        b2Body* body = c.body->body;
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
        applyMass(*c.body);
    }

    void destroyFixture(ColliderRec& c) {
        changed = true;
        BodyRec& b = *c.body;
        b.body->DestroyFixture(c.fixture);  // ends its contacts in here
        c.fixture = nullptr;
        ++c.epoch;
        c.body = nullptr;
        std::erase(b.colliders, &c);
        destroyBodyIfUnused(b);
    }

    // --- component hooks -----------------------------------------------------------------

    void attach(Collider2D& col) {
        auto& slot = colliders[&col];
        if (!slot) {
            slot = std::make_unique<ColliderRec>();
            slot->collider = &col;
            slot->id = col.id();
            slot->object = col.gameObject();
        }
        ColliderRec& c = *slot;
        if (c.fixture || !col.isActiveAndEnabled()) return;
        BodyRec& b = bodyFor(*col.gameObject());
        // A carried solid (a ground that scrolls with the camera) is not pushed back.
        if (b.carried && col.solid && !col.isTrigger && b.body->GetType() != b2_kinematicBody) {
            b.body->SetType(b2_kinematicBody);
            bumpEpochs(b);
        }
        c.body = &b;
        b.colliders.push_back(&c);
        createFixture(c);
    }

    void detach(Collider2D& col) {
        auto it = colliders.find(&col);
        if (it == colliders.end() || !it->second->fixture) return;
        destroyFixture(*it->second);
        settle();
    }

    void forget(Collider2D& col) {
        auto it = colliders.find(&col);
        if (it == colliders.end()) return;
        ColliderRec& c = *it->second;  // records are stable; map iterators are not across handlers
        if (c.fixture) {
            destroyFixture(c);
            settle();
        }
        if (c.fixture) destroyFixture(c);  // re-enabled by a handler while going: silently
        for (auto* buffer : {&begins, &persists, &stepEnds, &immediateEnds}) {
            for (PairReport& r : *buffer) {
                if (r.a == &c || r.b == &c) r.cancelled = true;
            }
        }
        colliders.erase(&col);
    }

    void rigidbodyEnabled(Rigidbody2D& rb) {
        const bool had = bodyByObject.count(rb.gameObject()) != 0;
        BodyRec& b = bodyFor(*rb.gameObject());
        if (!had) return;  // made just now from the rigid body
        refreshBody(b, nullptr, nullptr);
        settle();
    }

    void rigidbodyChanged(const GameObject& o, const Rigidbody2D* leaving, const Rigidbody2D* off) {
        auto it = bodyByObject.find(&o);
        if (it == bodyByObject.end()) return;
        BodyRec& b = *it->second;
        refreshBody(b, leaving, off);
        destroyBodyIfUnused(b);
        settle();
    }

    void objectDestroyed(const GameObject& o) {
        auto it = bodyByObject.find(&o);
        if (it == bodyByObject.end()) return;
        BodyRec& b = *it->second;
        b.rb = nullptr;  // goes with the object
        if (b.colliders.empty()) {
            destroyBody(b);
            return;
        }
        for (bool last = false; !last;) {
            last = b.colliders.size() == 1;
            destroyFixture(*b.colliders.back());  // the last one takes the body record with it
        }
        settle();
    }

    BodyRec* bodyOf(const Rigidbody2D& rb) {
        auto it = bodyByObject.find(rb.gameObject());
        return it != bodyByObject.end() && it->second->rb == &rb ? it->second.get() : nullptr;
    }

    // --- the step ---------------------------------------------------------------------------

    void prepare(BodyRec& b) {
        b.moved = false;
        if (b.rb && (b.rb->bodyType != b.type || b.rb->mass != b.mass)) refreshBody(b, nullptr, nullptr);
        const GameObject::Pose pose = b.object->worldPose();  // the body's colliders are all on its object
        for (ColliderRec* c : b.colliders) {
            if (c->collider->solid && !c->collider->isTrigger && !c->solid) {
                changed = true;  // a solid collider is pushed by the solver
            }
            c->solid = c->collider->solid && !c->collider->isTrigger;
            if (c->collider->isTrigger != c->trigger) {
                // A pair changes kind: end it as one kind, begin it again as the other.
                changed = true;
                b.body->DestroyFixture(c->fixture);
                ++c->epoch;
                createFixture(*c);
                continue;
            }
            const Collider2D::Shape s = c->collider->shape(pose.scale);
            if (!(s == c->shape)) {
                reshape(*c, s);
                b.moved = true;
            }
        }
        // Carry moves made by code (drags, tweens) into the body.
        const Vec2 p = pose.position.xy();
        const float r = pose.rotation;
        if (p == b.syncedPos && r == b.syncedRot) return;
        // Placed as the solver leaves a body at rest at its centre of mass (no negative
        // zeros), so that a placed body needs no solver step to be where Box2D puts it.
        b2Vec2 metres = toMetres(p);
        metres.x += 0.0f;
        metres.y += 0.0f;
        b.body->SetTransform(metres, r * kDegToRad + 0.0f);
        if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
        if (b.carried) b.body->SetLinearVelocity({0, 0});
        const b2Vec2 centre = b.body->GetLocalCenter();
        bool pushes = false;
        for (const ColliderRec* c : b.colliders) pushes = pushes || c->solid;
        if (centre.x == 0 && centre.y == 0 && !pushes) placed = true;
        else changed = true;  // the solver moves the centre back by rounding, or pushes
        b.syncedPos = p;
        b.syncedRot = r;
        b.moved = true;
    }

    void writeBack(BodyRec& b) {
        if (!b.rb || b.body->GetType() != b2_dynamicBody || !b.body->IsEnabled()) return;
        b2Vec2 v = b.body->GetLinearVelocity();
        const float w = b.body->GetAngularVelocity();
        const b2Vec2 g = b2.GetGravity();
        const bool falls = b.body->GetGravityScale() != 0 && (g.x != 0 || g.y != 0);
        if (!falls && v.x == 0 && v.y == 0 && w == 0) return;
        changed = true;  // moving: the next step is a full one anyway
        const int k = b.rb->constraints_;
        Vec2 p = toUnits(b.body->GetPosition());
        if (k & (freezePositionX | freezePositionY)) {
            if (k & freezePositionX) {
                p.x = b.syncedPos.x;
                v.x = 0;
            }
            if (k & freezePositionY) {
                p.y = b.syncedPos.y;
                v.y = 0;
            }
            b.body->SetLinearVelocity(v);
            b.body->SetTransform(toMetres(p), b.body->GetAngle());
        }
        if (p != b.syncedPos) {
            b.object->setPosition({p.x, p.y, b.object->position().z});
            b.syncedPos = b.object->position().xy();
        }
        if (w != 0 && !(k & freezeRotation)) {
            b.object->setRotation(b.body->GetAngle() / kDegToRad);
            b.syncedRot = b.object->rotation();
        }
    }

    /// Whether no enabled body would move in a step: no velocity, and no gravity on a
    /// dynamic body (a force is a change: it goes with the next full step).
    bool atRest() const {
        const b2Vec2 g = b2.GetGravity();
        const bool gravity = g.x != 0 || g.y != 0;
        for (const BodyRec* b : bodies) {
            const b2Body& body = *b->body;
            if (body.GetType() == b2_staticBody || !body.IsEnabled()) continue;
            const b2Vec2 v = body.GetLinearVelocity();
            if (v.x != 0 || v.y != 0 || body.GetAngularVelocity() != 0) return false;
            if (body.GetType() == b2_dynamicBody && gravity && body.GetGravityScale() != 0) return false;
        }
        return true;
    }

    /// A step as Box2D takes it, or as much of it as can change anything. With every
    /// body at rest and nothing but placements since the last full step (contacts never
    /// push), the solver (and Box2D's own timing of it) has nothing to do: finding new
    /// pairs and updating the contacts is the whole step. And after two quiet steps in a row
    /// (nothing changed or moving before them, no contact begun, ended, made or gone
    /// in them) Box2D's state is a fixed point: a step would find the same contacts
    /// with the same points, so only the persist reports are delivered.
    void step(float dt) {
        preparing = true;
        for (BodyRec* b : bodies) prepare(*b);
        preparing = false;
        settle();  // ends from retyped bodies and switched triggers
        const bool resting = atRest();
        const bool full = changed || !resting;
        if (!full && !placed && quietSteps >= 2) {
            deliverStepReports();
            return;
        }
        const bool unchanged = !changed && !placed;
        changed = false;
        placed = false;
        const int32 contactsBefore = b2.GetContactCount();
        stepping = true;
        if (full) {
            b2.Step(dt, kVelocityIterations, kPositionIterations);
        } else {
            collideMoved();
        }
        stepping = false;
        const bool quiet = unchanged && resting && begins.empty() && stepEnds.empty() && b2.GetContactCount() == contactsBefore;
        quietSteps = quiet ? quietSteps + 1 : 0;
        for (BodyRec* b : bodies) writeBack(*b);
        deliverStepReports();
    }

    /// Finds and updates the contacts of the bodies placed since the last step, with
    /// every body at rest and nothing else changed. A contact between two bodies that
    /// stayed where they were would come out of Box2D's update as it went in (same
    /// transforms and shapes, no solver in between). Box2D skips the update of a pair
    /// when neither side is awake and moving, so the still bodies sleep through it and
    /// are woken after it; at rest they have no velocity or force for the sleep to
    /// clear. Box2D never counts a static body as moving, so whatever touches a placed
    /// static body stays awake.
    void collideMoved() {
        // The world owns its contact manager as a non-const member; Box2D only
        // hands it out read-only.
        auto& contacts = const_cast<b2ContactManager&>(b2.GetContactManager());
        contacts.FindNewContacts();  // first: a new pair of a placed static body wakes its other side
        for (BodyRec* b : bodies) b->keepAwake = b->moved;
        for (BodyRec* b : bodies) {
            if (!b->moved || b->body->GetType() != b2_staticBody) continue;
            for (b2ContactEdge* e = b->body->GetContactList(); e; e = e->next) {
                reinterpret_cast<BodyRec*>(e->other->GetUserData().pointer)->keepAwake = true;
            }
        }
        stillBodies.clear();
        for (BodyRec* b : bodies) {
            b2Body& body = *b->body;
            if (b->keepAwake || body.GetType() == b2_staticBody || !body.IsAwake()) continue;
            body.SetAwake(false);
            stillBodies.push_back(&body);
        }
        contacts.Collide();
        for (b2Body* body : stillBodies) body->SetAwake(true);
    }

    // --- delivery ------------------------------------------------------------------------------

    bool begunThisStep(const b2Contact* c) const {
        for (const PairReport& r : begins) {
            if (r.contact == c) return true;
        }
        return false;
    }

    void deliverStepReports() {
        delivering = true;
        for (std::size_t i = 0; i < begins.size(); ++i) {
            pendingBeginFrom = i + 1;
            const PairReport r = begins[i];
            if (r.cancelled || !current(r)) continue;
            deliverPair(Kind::begin, r);
            flushImmediate();
        }
        pendingBeginFrom = begins.size();
        // Stay goes to pairs that were touching before this step as well as after it.
        persists.clear();
        for (b2Contact* c = b2.GetContactList(); c; c = c->GetNext()) {
            if (c->IsTouching() && !begunThisStep(c)) persists.push_back(makeReport(c, true));
        }
        for (std::size_t i = 0; i < persists.size(); ++i) {
            const PairReport r = persists[i];
            if (r.cancelled || !current(r)) continue;
            deliverPair(Kind::stay, r);
            flushImmediate();
        }
        for (std::size_t i = 0; i < stepEnds.size(); ++i) {
            const PairReport r = stepEnds[i];
            if (r.cancelled) continue;
            deliverPair(Kind::end, r);
            flushImmediate();
        }
        begins.clear();
        persists.clear();
        stepEnds.clear();
        pendingBeginFrom = 0;
        delivering = false;
    }

    void flushImmediate() {
        for (std::size_t i = 0; i < immediateEnds.size(); ++i) {
            const PairReport r = immediateEnds[i];  // handlers may append
            if (!r.cancelled) deliverPair(Kind::end, r);
        }
        immediateEnds.clear();
    }

    /// Delivers the ends our own calls caused, unless a delivery is running (it
    /// delivers them right after its current report) or the step is being prepared.
    void settle() {
        if (delivering || preparing || immediateEnds.empty()) return;
        delivering = true;
        flushImmediate();
        delivering = false;
    }

    void deliverPair(Kind kind, const PairReport& r) {
        deliverSide(kind, r, *r.a, *r.b, true);
        deliverSide(kind, r, *r.b, *r.a, false);
    }

    void deliverSide(Kind kind, const PairReport& r, ColliderRec& own, ColliderRec& other, bool flipNormal) {
        if (!world.isAlive(own.id) || !world.isAlive(other.id)) return;
        GameObject* obj = own.object;
        if (!r.sensor) {
            scratch.collider = own.collider;
            scratch.otherCollider = other.collider;
            scratch.gameObject = other.object;
            scratch.contacts.clear();
            if (kind != Kind::end) {
                // The normal points from the other collider toward the receiver.
                const b2Vec2 n = flipNormal ? -r.normal : r.normal;
                for (int i = 0; i < r.pointCount; ++i) {
                    scratch.contacts.push_back({toUnits(r.points[i]), {n.x, n.y}, own.collider, other.collider});
                }
            }
        }
        // Index loop: a handler may add components; none go before the frame ends.
        // Only a handler's call can doom or hide the object, so the checks wait for one.
        for (std::size_t i = 0; i < obj->components().size(); ++i) {
            Component* c = obj->components()[i].get();
            CollisionHandler* h = handlerOf(*c);
            if (!h) continue;
            if (doomed(obj)) return;
            // Reports reach a handler whether or not it is enabled (a tool whose
            // applicator was switched off still hears its contacts end).
            if (!world.isAlive(c->id()) || !obj->activeInHierarchy()) continue;
            if (r.sensor) {
                switch (kind) {
                    case Kind::begin: h->onTriggerEnter2D(*other.collider); break;
                    case Kind::stay: h->onTriggerStay2D(*other.collider); break;
                    case Kind::end: h->onTriggerExit2D(*other.collider); break;
                }
            } else {
                switch (kind) {
                    case Kind::begin: h->onCollisionEnter2D(scratch); break;
                    case Kind::stay: h->onCollisionStay2D(scratch); break;
                    case Kind::end: h->onCollisionExit2D(scratch); break;
                }
            }
        }
    }

    std::size_t touchingPairs() {
        std::size_t n = 0;
        for (b2Contact* c = b2.GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
        return n;
    }

    /// After a release, colliders already enabled join the new world.
    void adoptEnabledColliders(GameObject& o) {
        if (!o.activeSelf()) return;
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            auto* col = dynamic_cast<Collider2D*>(o.components()[i].get());
            if (col && col->enabled() && world.isAlive(col->id())) attach(*col);
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) adoptEnabledColliders(*o.child(i));
    }
};

// --- the world's fixed-step system -----------------------------------------------------

namespace {

/// A service of the World; steps its physics world with the fixed clock.
class PhysicsStepper final : public WorldService {
public:
    void fixedStep(float dt) override {
        if (impl) impl->step(dt);
    }
    void onObjectDestroyed(GameObject& o) override {
        if (impl) impl->objectDestroyed(o);
    }

    std::unique_ptr<PhysicsWorld> physics;
    PhysicsWorld::Impl* impl = nullptr;
};

/// The physics world of `w` if it has one; never makes one.
PhysicsWorld::Impl* implOf(const World& w) {
    PhysicsStepper* s = w.findService<PhysicsStepper>();
    return s ? s->impl : nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(World& world) {
    const bool again = world.findService<PhysicsStepper>() != nullptr;
    PhysicsStepper* s = &world.service<PhysicsStepper>();
    if (!s->physics) {
        s->physics = std::make_unique<PhysicsWorld>(world);
        s->impl = s->physics->impl_.get();
        if (again) {
            for (GameObject* r : world.roots()) s->impl->adoptEnabledColliders(*r);
        }
    }
    return *s->physics;
}

void PhysicsWorld::release(World& world) {
    if (PhysicsStepper* s = world.findService<PhysicsStepper>()) {
        s->impl = nullptr;
        s->physics.reset();
    }
}

Vec2 PhysicsWorld::gravity() const { return toUnits(impl_->b2.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) {
    impl_->changed = true;
    impl_->b2.SetGravity(toMetres(g));
    for (auto* b : impl_->bodies) {
        if (b->body->GetType() == b2_dynamicBody) b->body->SetAwake(true);
    }
}
std::size_t PhysicsWorld::touchingPairs() const { return impl_->touchingPairs(); }

// --- component hooks -----------------------------------------------------------------------

void Collider2D::onEnable() { PhysicsWorld::of(world()).impl_->attach(*this); }

void Collider2D::onDisable() {
    if (world().tearingDown()) return;  // the physics world goes after every object
    if (auto* impl = implOf(world())) impl->detach(*this);
}

void Collider2D::onDestroy() {
    if (world().tearingDown()) return;
    if (auto* impl = implOf(world())) impl->forget(*this);
}

void Rigidbody2D::onEnable() { PhysicsWorld::of(world()).impl_->rigidbodyEnabled(*this); }

void Rigidbody2D::onDisable() {
    if (world().tearingDown()) return;
    if (auto* impl = implOf(world())) impl->rigidbodyChanged(*gameObject(), nullptr, this);
}

void Rigidbody2D::onDestroy() {
    if (world().tearingDown()) return;
    if (auto* impl = implOf(world())) impl->rigidbodyChanged(*gameObject(), this, this);
}

namespace {
b2Body* bodyOf(const Rigidbody2D& rb) {
    if (!rb.gameObject()) return nullptr;
    PhysicsWorld::Impl* impl = implOf(rb.world());
    if (!impl) return nullptr;
    auto* rec = impl->bodyOf(rb);
    return rec ? rec->body : nullptr;
}

/// The body of `rb`, about to be changed by the caller.
b2Body* bodyToChange(const Rigidbody2D& rb) {
    b2Body* b = bodyOf(rb);
    if (b) implOf(rb.world())->changed = true;
    return b;
}
}  // namespace

void Rigidbody2D::setGravityScale(float g) {
    gravityScale_ = g;
    if (b2Body* b = bodyToChange(*this)) {
        b->SetGravityScale(g);
        b->SetAwake(true);  // a sleeping body would not notice
    }
}

void Rigidbody2D::setConstraints(int flags) {
    constraints_ = flags;
    if (!gameObject()) return;
    PhysicsWorld::Impl* impl = implOf(world());
    auto* rec = impl ? impl->bodyOf(*this) : nullptr;
    if (!rec) return;
    impl->changed = true;
    rec->body->SetFixedRotation((flags & freezeRotation) != 0);
    impl->applyMass(*rec);  // fixed rotation resets the mass
    rec->body->SetAwake(true);
}

Vec2 Rigidbody2D::velocity() const {
    const b2Body* b = bodyOf(*this);
    return b ? toUnits(b->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (b2Body* b = bodyToChange(*this)) {
        b->SetLinearVelocity(toMetres(v));
        b->SetAwake(true);
    }
}

void Rigidbody2D::addForce(Vec2 force) {
    if (b2Body* b = bodyToChange(*this)) b->ApplyForceToCenter(toMetres(force), true);
}

void Rigidbody2D::wakeUp() {
    if (b2Body* b = bodyToChange(*this)) b->SetAwake(true);
}

}  // namespace paw

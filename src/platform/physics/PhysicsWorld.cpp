#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Box2D wants fixed-ish steps; a long frame is cut into pieces no longer than this.
constexpr float kMaxSubstep = 1.0f / 30.0f;
constexpr float kFriction = 0.6f;
// Box2D asserts on boxes without area.
constexpr float kMinHalfExtent = 0.001f;
constexpr float kShapeTolerance = 1e-5f;

float AngleOf(const Quat& q) {
    Vec3 x = q * Vec3(1, 0, 0);
    return (x.x == 0 && x.y == 0) ? 0.0f : std::atan2(x.y, x.x);
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= kShapeTolerance;
}

bool IsIdentity(const Quat& q) {
    return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0;
}

// A fixture's user data is its collider's slot (never 0, so 0 is no collider).
uint32_t SlotOf(const b2Fixture* f) {
    return uint32_t(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Box2D 2.4 keeps user data as an integer; ours is the owning Rigidbody.
Rigidbody* RigidbodyOf(const b2Body* b) {
    return reinterpret_cast<Rigidbody*>(  // NOLINT(performance-no-int-to-ptr)
        const_cast<b2Body*>(b)->GetUserData().pointer);
}

bool Live(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->gameObject().isDestroying();
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(this);
    // Box2D takes fixtures, their shapes and proxies from its own block
    // allocator, which grows a 16 KiB chunk at each new peak and keeps what is
    // given back: room for kWarmFixtures made at once, on a body switched off
    // (so its fixtures never reach the broad phase), then given back, spares a
    // run those allocations.
    {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.enabled = false;
        b2Body* warm = world_.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        for (int i = 0; i < kWarmFixtures; ++i) warm->CreateFixture(&fd);
        world_.DestroyBody(warm);
    }
    StaticBodyAt(0);
    slots_.reserve(1024);
    bodies_.reserve(16);
    scratch_.reserve(16);
    notices_.reserve(64);
    delivering_.reserve(64);
    replaced_.reserve(16);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive us must not reach back into a dead world.
    slots_.ForEach([](Slot& s) {
        s.collider->world_ = nullptr;
        s.collider->slot_ = {};
    });
    for (Rigidbody* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->index_ = -1;
    }
    world_.SetContactListener(nullptr);
}

Vec3 PhysicsWorld::gravity() const {
    b2Vec2 g = world_.GetGravity();
    return {g.x, g.y, 0};
}

void PhysicsWorld::setGravity(Vec3 g) {
    world_.SetGravity(b2Vec2(g.x, g.y));
}

int PhysicsWorld::fixtureCount() const {
    int n = 0;
    slots_.ForEach([&n](const Slot& s) { n += s.fixture ? 1 : 0; });
    return n;
}

// ---- colliders and bodies ------------------------------------------------

Collider* PhysicsWorld::ColliderAt(uint32_t slot) const {
    const Slot* s = slots_.AtSlot(slot);
    return s ? s->collider : nullptr;
}

Rigidbody* PhysicsWorld::FindBody(const Collider* c) const {
    // Every rigid body with a Box2D body is in bodies_: an object that holds
    // none of them has none to give, and is passed without a look at its
    // components (the course's pieces sit three or four objects deep).
    auto holdsBody = [this](const Transform* t) {
        for (const Rigidbody* rb : bodies_)
            if (&rb->transform() == t) return true;
        return false;
    };
    for (const Transform* t = &c->transform(); t; t = t->parent()) {
        if (!holdsBody(t)) continue;
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->body_) return rb;
    }
    return nullptr;
}

void PhysicsWorld::Trace(Slot& s) const {
    const Transform* stop = s.body ? &s.body->transform() : nullptr;
    s.depth = 0;
    s.deep = false;
    for (const Transform* t = s.transform; t && t != stop; t = t->parent()) {
        if (s.depth == kMaxChain) {
            s.deep = true;
            return;
        }
        s.chain[s.depth++] = t;
    }
}

bool PhysicsWorld::ChainIntact(const Slot& s) const {
    if (s.deep) return false;
    if (s.depth == 0) return true;  // on the body's own object
    for (int k = 0; k + 1 < s.depth; ++k)
        if (s.chain[k]->parent() != s.chain[k + 1]) return false;
    return s.chain[s.depth - 1]->parent() == (s.body ? &s.body->transform() : nullptr);
}

PhysicsWorld::Shape PhysicsWorld::Measure(const Slot& slot) const {
    const Transform* stop = slot.body ? &slot.body->transform() : nullptr;
    Vec3 p(slot.boxCenter, 0);
    Quat r(1, 0, 0, 0);
    Vec3 s(1);
    bool turned = false;
    // Most pieces carry no rotation. The ancestors are known, so their loads
    // need not wait for each other.
    auto apply = [&](const Transform* t) {
        const Quat lr = t->localRotation();
        const Vec3 ls = t->localScale();
        if (IsIdentity(lr)) {
            p = t->localPosition() + ls * p;
        } else {
            p = t->localPosition() + lr * (ls * p);
            r = lr * r;
            turned = true;
        }
        s *= ls;
    };
    if (slot.deep) {
        for (const Transform* t = slot.transform; t && t != stop; t = t->parent()) apply(t);
    } else {
        for (int k = 0; k < slot.depth; ++k) apply(slot.chain[k]);
    }
    if (stop) {
        // The body's frame has the body's scale but not its place or turn.
        Vec3 bs = stop->lossyScale();
        p *= bs;
        s *= bs;
    }
    Shape out;
    out.center = {p.x, p.y};
    out.angle = turned ? AngleOf(r) : 0.0f;
    out.half = {std::max(std::fabs(slot.boxSize.x * s.x) * 0.5f, kMinHalfExtent),
                std::max(std::fabs(slot.boxSize.y * s.y) * 0.5f, kMinHalfExtent)};
    return out;
}

b2Body* PhysicsWorld::StaticBodyAt(float x) {
    const float band = std::floor(x / kStaticBand);
    int k = 0;
    if (std::isfinite(band)) {
        k = int(std::fmod(band, float(kStaticBodies)));
        if (k < 0) k += kStaticBodies;
    }
    if (!statics_[k]) {
        b2BodyDef def;
        def.type = b2_staticBody;
        statics_[k] = world_.CreateBody(&def);
    }
    return statics_[k];
}

void PhysicsWorld::CreateFixture(uint32_t slot) {
    Slot& s = *slots_.AtSlot(slot);
    s.body = FindBody(s.collider);
    Trace(s);
    s.shape = Measure(s);
    b2PolygonShape poly;
    poly.SetAsBox(s.shape.half.x, s.shape.half.y, b2Vec2(s.shape.center.x, s.shape.center.y),
                  s.shape.angle);
    b2FixtureDef def;
    def.shape = &poly;
    def.isSensor = s.collider->isTrigger();
    def.friction = kFriction;
    def.restitution = 0;
    def.density = 1;
    def.userData.pointer = uintptr_t(slot);
    s.trigger = def.isSensor;
    if (s.body) {
        s.fixture = s.body->body_->CreateFixture(&def);
        s.body->ApplySettings();
    } else {
        s.fixture = StaticBodyAt(s.shape.center.x)->CreateFixture(&def);
    }
}

void PhysicsWorld::DestroyFixture(uint32_t slot, bool replacing) {
    Slot& s = *slots_.AtSlot(slot);
    if (!s.fixture) return;
    ending_ = replacing ? Ending::Replacing : Ending::Quiet;
    s.fixture->GetBody()->DestroyFixture(s.fixture);
    ending_ = Ending::Step;
    s.fixture = nullptr;
    if (s.body && s.body->body_) s.body->ApplySettings();
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->slot_) return;
    c->slot_ = slots_.Insert(Slot{});
    Slot& s = *slots_.Get(c->slot_);
    s.collider = c;
    s.transform = &c->transform();
    const auto* box = static_cast<const BoxCollider*>(c);
    s.boxCenter = {box->center().x, box->center().y};
    s.boxSize = {box->size().x, box->size().y};
    c->world_ = this;
    CreateFixture(c->slot_.slot);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!slots_.Contains(c->slot_)) return;
    const uint32_t slot = c->slot_.slot;
    DestroyFixture(slot, false);
    std::erase_if(replaced_, [slot](const PairKey& k) { return k.a == slot || k.b == slot; });
    slots_.Erase(c->slot_);
    c->slot_ = {};
}

void PhysicsWorld::RebuildCollider(Collider* c) {
    if (!slots_.Contains(c->slot_)) return;
    DestroyFixture(c->slot_.slot, false);
    CreateFixture(c->slot_.slot);
}

void PhysicsWorld::ShapeChanged(const Collider* c) {
    Slot* found = slots_.Get(c->slot_);
    if (!found) return;
    Slot& s = *found;
    const auto* box = static_cast<const BoxCollider*>(c);
    s.boxCenter = {box->center().x, box->center().y};
    s.boxSize = {box->size().x, box->size().y};
    // Rays see the new box at once; its contacts carry on.
    DestroyFixture(c->slot_.slot, true);
    CreateFixture(c->slot_.slot);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->body_) return;
    const Transform& t = rb->transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.angle = AngleOf(t.rotation());
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_.CreateBody(&def);
    rb->world_ = this;
    rb->index_ = int(bodies_.size());
    bodies_.push_back(rb);
    rb->writtenPosition_ = {p.x, p.y};
    rb->writtenAngle_ = def.angle;
    // Colliders below it now move with it.
    for (uint32_t i = 1; i < slots_.slotEnd(); ++i) {
        const Slot* s = slots_.AtSlot(i);
        if (s && s->fixture && s->body != rb && s->collider->transform().IsChildOf(&t) &&
            FindBody(s->collider) == rb) {
            DestroyFixture(i, true);
            CreateFixture(i);
        }
    }
    rb->ApplySettings();
    if (!rb->isKinematic_) {
        rb->body_->SetLinearVelocity(b2Vec2(rb->velocity_.x, rb->velocity_.y));
        rb->body_->SetAngularVelocity(rb->angularVelocity_.z);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (!rb->body_) return;
    scratch_.clear();
    for (uint32_t i = 1; i < slots_.slotEnd(); ++i)
        if (const Slot* s = slots_.AtSlot(i); s && s->body == rb) {
            DestroyFixture(i, true);
            scratch_.push_back(i);
        }
    b2Body* body = rb->body_;
    rb->body_ = nullptr;
    world_.DestroyBody(body);
    bodies_.erase(bodies_.begin() + rb->index_);
    for (size_t i = size_t(rb->index_); i < bodies_.size(); ++i) bodies_[i]->index_ = int(i);
    rb->index_ = -1;
    // Its colliders stay in the world, carried by an outer body or static.
    for (uint32_t i : scratch_) CreateFixture(i);
}

// ---- the step -------------------------------------------------------------

void PhysicsWorld::SyncBody(Rigidbody* rb) {
    b2Body* b = rb->body_;
    const Transform& t = rb->transform();
    Vec3 p = t.position();
    float a = AngleOf(t.rotation());
    if (rb->isKinematic_) {
        if (b->GetPosition().x != p.x || b->GetPosition().y != p.y || b->GetAngle() != a)
            b->SetTransform(b2Vec2(p.x, p.y), a);
        // Placed by code only: nothing may carry it off between placements.
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    } else if (p.x != rb->writtenPosition_.x || p.y != rb->writtenPosition_.y ||
               a != rb->writtenAngle_) {
        b->SetTransform(b2Vec2(p.x, p.y), a);
        b->SetAwake(true);
        rb->writtenPosition_ = {p.x, p.y};
        rb->writtenAngle_ = a;
    }
}

void PhysicsWorld::SyncSlot(uint32_t slot) {
    Slot& s = *slots_.AtSlot(slot);
    if (!s.fixture) return;
    if (!ChainIntact(s)) {
        // Re-parented: another body may carry it now.
        if (FindBody(s.collider) != s.body) {
            DestroyFixture(slot, true);
            CreateFixture(slot);
            return;
        }
        Trace(s);
    }
    const Shape now = Measure(s);
    if (!Near(now.center.x, s.shape.center.x) || !Near(now.center.y, s.shape.center.y) ||
        !Near(now.angle, s.shape.angle) || !Near(now.half.x, s.shape.half.x) ||
        !Near(now.half.y, s.shape.half.y)) {
        DestroyFixture(slot, true);
        CreateFixture(slot);
    }
}

void PhysicsWorld::SyncTransforms() {
    const uint64_t now = Transform::changeClock();
    for (Rigidbody* rb : bodies_) SyncBody(rb);
    // Only pieces whose transform (or an ancestor's) changed since the last sync
    // can have moved; most of the course stands still.
    for (uint32_t i = 1; i < slots_.slotEnd(); ++i) {
        const Slot* s = slots_.AtSlot(i);
        if (!s || s->transform->changeStamp() <= syncedAt_) continue;
        SyncSlot(i);
    }
    syncedAt_ = now;
}

void PhysicsWorld::PhysicsStep(float scaledDelta) {
    SyncTransforms();
    if (scaledDelta <= 0) return;  // time stands still
    const int pieces = std::max(1, int(std::ceil(scaledDelta / kMaxSubstep)));
    const float h = scaledDelta / float(pieces);
    for (int i = 0; i < pieces; ++i) world_.Step(h, 8, 3);
    // A rebuilt fixture that no longer touches its old partner really left it.
    for (const PairKey& k : replaced_) {
        if (!k.trigger) continue;
        Notice n;
        n.kind = Kind::TriggerExit;
        n.a = ColliderAt(k.a);
        n.b = ColliderAt(k.b);
        notices_.push_back(n);
    }
    replaced_.clear();
    WriteBack();
    Deliver();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        b2Body* b = rb->body_;
        if (rb->isKinematic_ || !b->IsAwake()) continue;
        Transform& t = rb->transform();
        const b2Vec2 p = b->GetPosition();
        t.setPosition({p.x, p.y, t.position().z});
        t.setRotation(glm::angleAxis(b->GetAngle(), Vec3(0, 0, 1)));
        // Read back what the transform holds, so the next sync sees no move by code.
        Vec3 now = t.position();
        rb->writtenPosition_ = {now.x, now.y};
        rb->writtenAngle_ = AngleOf(t.rotation());
    }
}

// ---- Box2D callbacks: record only, never call game code -----------------------

PhysicsWorld::PairKey PhysicsWorld::Key(b2Contact* contact) {
    uint32_t a = SlotOf(contact->GetFixtureA()), b = SlotOf(contact->GetFixtureB());
    if (a > b) std::swap(a, b);
    return {a, b, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    const PairKey key = Key(contact);
    if (auto it = std::find(replaced_.begin(), replaced_.end(), key); it != replaced_.end()) {
        *it = replaced_.back();  // same pair as before the rebuild: no news
        replaced_.pop_back();
        return;
    }
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Notice n;
    n.a = ColliderAt(SlotOf(fa));
    n.b = ColliderAt(SlotOf(fb));
    if (key.trigger) {
        n.kind = Kind::TriggerEnter;
    } else {
        n.kind = Kind::CollisionEnter;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        n.contactCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < n.contactCount && i < 2; ++i)
            n.points[i] = {wm.points[i].x, wm.points[i].y};
        n.normal = {wm.normal.x, wm.normal.y};
        b2Vec2 va = fa->GetBody()->GetLinearVelocity(), vb = fb->GetBody()->GetLinearVelocity();
        n.velocityA = {va.x, va.y};
        n.velocityB = {vb.x, vb.y};
    }
    notices_.push_back(n);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    if (ending_ == Ending::Quiet) return;
    const PairKey key = Key(contact);
    if (ending_ == Ending::Replacing) {
        replaced_.push_back(key);
        return;
    }
    if (!key.trigger) return;  // no collision-exit notice in this engine
    Notice n;
    n.kind = Kind::TriggerExit;
    n.a = ColliderAt(SlotOf(contact->GetFixtureA()));
    n.b = ColliderAt(SlotOf(contact->GetFixtureB()));
    notices_.push_back(n);
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    // A kinematic body is not pushed by static blocks or other kinematic bodies;
    // it still pushes free ones.
    Rigidbody* a = RigidbodyOf(contact->GetFixtureA()->GetBody());
    Rigidbody* b = RigidbodyOf(contact->GetFixtureB()->GetBody());
    const bool fixedA = !a || a->isKinematic_;
    const bool fixedB = !b || b->isKinematic_;
    if (fixedA && fixedB) contact->SetEnabled(false);
}

// ---- delivery -----------------------------------------------------------------

void PhysicsWorld::Deliver() {
    if (notices_.empty()) return;
    delivering_.swap(notices_);
    for (const Notice& n : delivering_) {
        Collider* a = n.a.get();
        Collider* b = n.b.get();
        if (!Live(a) || !Live(b)) continue;
        GameObject* ra[2] = {&a->gameObject(), nullptr};
        if (Rigidbody* rb = a->attachedRigidbody(); rb && &rb->gameObject() != ra[0])
            ra[1] = &rb->gameObject();
        GameObject* rbs[2] = {&b->gameObject(), nullptr};
        if (Rigidbody* rb = b->attachedRigidbody(); rb && &rb->gameObject() != rbs[0])
            rbs[1] = &rb->gameObject();
        for (GameObject* r : ra)
            if (r) DeliverTo(*r, n, b, true);
        for (GameObject* r : rbs)
            if (r) DeliverTo(*r, n, a, false);
    }
    delivering_.clear();
}

void PhysicsWorld::DeliverTo(GameObject& receiver, const Notice& n, Collider* other, bool sideA) {
    // Both ends are checked again before every call: game code may switch off or
    // destroy either of them while we deliver.
    const Collider* self = sideA ? n.a.get() : n.b.get();
    const size_t count = receiver.components().size();
    for (size_t i = 0; i < count && i < receiver.components().size(); ++i) {
        if (!Live(self) || n.a.get() == nullptr || n.b.get() == nullptr || !Live(other)) return;
        if (!receiver.activeInHierarchy() || receiver.isDestroying()) return;
        Component* c = receiver.components()[i].get();
        if (c->isDestroying()) continue;
        switch (n.kind) {
            case Kind::TriggerEnter:
                SafeCall([&] { c->OnTriggerEnter(other); });
                break;
            case Kind::TriggerExit:
                SafeCall([&] { c->OnTriggerExit(other); });
                break;
            case Kind::CollisionEnter: {
                Collision col;
                col.collider = other;
                col.gameObject = &other->gameObject();
                col.rigidbody = other->attachedRigidbody();
                Vec2 rel = sideA ? n.velocityA - n.velocityB : n.velocityB - n.velocityA;
                col.relativeVelocity = {rel.x, rel.y, 0};
                // Box2D's normal points from A to B; ours from the other to the receiver.
                Vec2 normal = sideA ? -n.normal : n.normal;
                col.contactCount = n.contactCount;
                for (int k = 0; k < n.contactCount && k < 2; ++k)
                    col.contacts[k] = {{n.points[k].x, n.points[k].y, 0}, {normal.x, normal.y, 0}};
                SafeCall([&] { c->OnCollisionEnter(col); });
                break;
            }
        }
    }
}

// ---- ray queries ----------------------------------------------------------------

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float length, RaycastHit& hit,
                           bool hitTriggers) {
    Vec2 d(direction.x, direction.y);
    const float dl = glm::length(d);
    if (!(length > 0) || !(dl > 1e-9f) || !std::isfinite(length)) return false;
    d /= dl;
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2(origin.x + d.x * length, origin.y + d.y * length);
    rayHitTriggers_ = hitTriggers;
    rayFixture_ = nullptr;
    rayFraction_ = 1;
    world_.RayCast(this, p1, p2);
    if (!rayFixture_) return false;
    Collider* c = ColliderAt(SlotOf(rayFixture_));
    hit.collider = static_cast<BoxCollider*>(c);
    hit.gameObject = &c->gameObject();
    hit.transform = &c->transform();
    hit.rigidbody = c->attachedRigidbody();
    hit.name.assign(c->gameObject().name());
    hit.point = {rayPoint_.x, rayPoint_.y, origin.z};
    hit.normal = {rayNormal_.x, rayNormal_.y, 0};
    hit.distance = rayFraction_ * length;
    return true;
}

float PhysicsWorld::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                  float fraction) {
    if (fixture->IsSensor() && !rayHitTriggers_) return -1;
    const Collider* c = ColliderAt(SlotOf(fixture));
    if (!Live(c)) return -1;
    // Box2D reports in no particular order; clipping to each hit keeps the nearest.
    rayFixture_ = fixture;
    rayPoint_ = point;
    rayNormal_ = normal;
    rayFraction_ = fraction;
    return fraction;
}

}  // namespace platform

#pragma once
// The scene's Box2D world. Colliders without a rigid body are fixtures of a
// few shared static bodies: Box2D 2.4 walks its body list several times a
// step, and one body for 400 pieces steps about 3 µs against 10 µs for a body
// per piece (bench/physics). Which static body carries a fixture goes by its
// x, in bands of kStaticBand units dealt out in turn: removing a fixture
// searches its body's list of fixtures, and a run removes hundreds a minute.
// A moved piece has its fixture rebuilt. Rigid bodies are
// dynamic Box2D bodies; a kinematic one has gravity off, never sleeps and is
// placed from its transform before each step.
//
// Every change to Box2D happens outside its callbacks. Contacts found during
// the step are queued and delivered after it, so game code never runs inside
// Box2D. A collider switched off, deactivated or destroyed leaves quietly: no
// exit notice. A collider moved by code keeps its contacts: the exit and
// re-entry that rebuilding its fixture would cause cancel out.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SlotMap.h"
#include "platform/physics/Physics.h"

namespace platform {

class BoxCollider;
class Collider;
class Rigidbody;

class PhysicsWorld : public SceneService, private b2ContactListener, private b2RayCastCallback {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void PhysicsStep(float scaledDelta) override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);
    bool Raycast(Vec3 origin, Vec3 direction, float length, RaycastHit& hit, bool hitTriggers);
    // Transforms moved by code into Box2D (done before every step).
    void SyncTransforms();

    // Called by the components.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void RebuildCollider(Collider* c);
    // The box's own center or size changed.
    void ShapeChanged(const Collider* c);
    Rigidbody* BodyOf(Handle collider) const {
        const Slot* s = slots_.Get(collider);
        return s ? s->body : nullptr;
    }
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);

    // Diagnostics for tests and the benchmark.
    int fixtureCount() const;
    int bodyCount() const { return world_.GetBodyCount(); }
    b2World& box2d() { return world_; }

  private:
    static constexpr int kMaxChain = 8;
    static constexpr int kStaticBodies = 16;
    static constexpr float kStaticBand = 8.0f;
    static constexpr int kWarmFixtures = 1024;
    // Shape of a collider in the frame of the body that carries it.
    struct Shape {
        Vec2 center{0};
        float angle = 0;
        Vec2 half{0};
    };
    struct Slot {
        Collider* collider = nullptr;
        // Copies of what the sync reads each step, so it chases fewer pointers.
        const Transform* transform = nullptr;
        Vec2 boxCenter{0}, boxSize{1};
        b2Fixture* fixture = nullptr;
        Rigidbody* body = nullptr;  // nullptr: the shared static body
        Shape shape;
        // The transforms from the collider up to its body (or the root), to
        // notice re-parenting; a deeper one is walked every time.
        const Transform* chain[kMaxChain] = {};
        int depth = 0;
        bool deep = false;
        bool trigger = false;
    };
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct Notice {
        Kind kind = Kind::TriggerEnter;
        Ref<Collider> a, b;
        int contactCount = 0;
        Vec2 points[2];
        Vec2 normal{0};  // from a towards b
        Vec2 velocityA{0}, velocityB{0};
    };
    // Fixtures by the slot of their collider, which Box2D's user data holds.
    struct PairKey {
        uint32_t a, b;
        bool trigger;
        friend bool operator==(const PairKey&, const PairKey&) = default;
    };

    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    // b2RayCastCallback
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override;

    Collider* ColliderAt(uint32_t slot) const;
    Rigidbody* FindBody(const Collider* c) const;
    void Trace(Slot& s) const;
    bool ChainIntact(const Slot& s) const;
    Shape Measure(const Slot& s) const;
    void CreateFixture(uint32_t slot);
    // Quiet: contacts end without notices. Replacing: ends are kept aside and
    // cancel against a begin of the same pair in the next step.
    void DestroyFixture(uint32_t slot, bool replacing);
    void SyncBody(Rigidbody* rb);
    void SyncSlot(uint32_t slot);
    void WriteBack();
    void Deliver();
    void DeliverTo(GameObject& receiver, const Notice& n, Collider* other, bool sideA);
    static PairKey Key(b2Contact* contact);

    b2World world_;
    // The static bodies, made on first use; the first exists from the start.
    b2Body* statics_[kStaticBodies] = {};
    b2Body* StaticBodyAt(float x);
    SlotMap<Slot> slots_;
    std::vector<Rigidbody*> bodies_;
    std::vector<uint32_t> scratch_;
    std::vector<Notice> notices_, delivering_;
    std::vector<PairKey> replaced_;
    enum class Ending { Step, Quiet, Replacing } ending_ = Ending::Step;
    uint64_t syncedAt_ = 0;  // the transforms' change clock at the last sync
    // Ray query in progress.
    bool rayHitTriggers_ = true;
    b2Fixture* rayFixture_ = nullptr;
    b2Vec2 rayPoint_{0, 0}, rayNormal_{0, 0};
    float rayFraction_ = 1;
};

}  // namespace platform

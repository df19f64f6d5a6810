/*
 * Simulates particle effects on the CPU. Update picks the scaled or unscaled frame time and hands
 * it to Step, which ages and moves the live particles, then works out how many new ones the bursts
 * and the continuous rate owe and passes them to Emit. Live particles fill the front of a buffer
 * that is only ever enlarged, with live_ as their count, so clearing just sets the count to zero.
 * Play, Stop, Pause and Clear can act on one system or on its whole subtree.
 */
#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
constexpr uint32_t kFirstSeed = 0x9e3779b9u;
uint32_t g_seedCounter = kFirstSeed;
std::vector<ParticleSystem*>& Active() {
    static std::vector<ParticleSystem*> list;
    return list;
}
}  // namespace

// Effects made in the same order draw the same sequences, run after run.
PELLORA_STATIC_RESET({ g_seedCounter = kFirstSeed; });

// A copy (a spawned effect) has its settings, not the original's particles.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour<ParticleSystem, Renderer>(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startDelay(other.startDelay),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      startColorChoices(other.startColorChoices),
      gravityModifier(other.gravityModifier),
      maxParticles(other.maxParticles),
      simulationSpace(other.simulationSpace),
      useUnscaledTime(other.useUnscaledTime),
      randomSeed(other.randomSeed),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      shapeRadius(other.shapeRadius),
      shapeAngle(other.shapeAngle),
      endColor(other.endColor),
      endSizeMultiplier(other.endSizeMultiplier) {}

namespace {
// Depth first over the subtree, inactive objects included: an effect prepared
// while hidden must obey too. No list is built, so hand-outs allocate nothing.
template <class F>
void VisitSystems(const GameObject& o, F& f) {
    for (const auto& c : o.components())
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && !p->isDestroying()) f(*p);
    for (Transform* ch : o.transform().children()) VisitSystems(ch->gameObject(), f);
}
}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (withChildren)
        VisitSystems(gameObject(), f);
    else
        f(*this);
}

float ParticleSystem::Draw() {
    // Zero means unseeded: xorshift would stay at 0 for good, while a nonzero state never reaches
    // it.
    if (rng_ == 0) Seed();
    // xorshift32: each system has its own sequence, so effects never shift the
    // game's own random draws (and with them a seeded course).
    uint32_t x = rng_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_ = x;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return float(x >> 8) / float(1u << 24);
}

void ParticleSystem::Reserve() {
    const size_t cap = size_t(std::max(0, maxParticles));
    // Never shrinks, so lowering maxParticles leaves particles already alive in place; EmitOne
    // applies the lower limit.
    if (particles_.size() < cap) particles_.resize(cap);
}

void ParticleSystem::Seed() {
    // The counter moves on even when randomSeed is set, so giving one effect a fixed seed does not
    // shift the sequences of those seeded after it.
    g_seedCounter = g_seedCounter * 1664525u + 1013904223u;
    // Setting the low bit keeps the state from being zero.
    rng_ = randomSeed != 0 ? randomSeed : g_seedCounter | 1u;
}

void ParticleSystem::Awake() {
    if (rng_ == 0) Seed();
    Reserve();
}

ParticleSystem::~ParticleSystem() {
    // Does nothing if OnDisable has already removed it; otherwise it keeps a dangling pointer out
    // of the list.
    std::erase(Active(), this);
}

// The live list itself, not a copy: enabling or disabling a system while walking it changes it
// underfoot.
const std::vector<ParticleSystem*>& ParticleSystem::active() {
    return Active();
}

void ParticleSystem::OnEnable() {
    if (std::find(Active().begin(), Active().end(), this) == Active().end())
        Active().push_back(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    std::erase(Active(), this);
    playing_ = paused_ = false;
    live_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Resuming keeps the cycle time, delay and emission carry; only a fresh start below resets
        // them.
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_) return;
        p.playing_ = true;
        p.emissionDone_ = false;
        p.cycleTime_ = 0;
        p.emitCarry_ = 0;
        p.delayLeft_ = std::max(0.0f, p.startDelay);
        p.Reserve();
        // Bursts at the very start go out at once.
        if (p.delayLeft_ <= 0)
            for (const ParticleBurst& b : p.bursts)
                if (b.time <= 0) p.Emit(b.count);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        // Without the clear, particles already out live on: Step ages and moves them whether or
        // not the system is playing.
        p.playing_ = false;
        p.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.live_ = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.live_ = 0; });
}

void ParticleSystem::EmitOne() {
    // Full: the effect is at its limit (maxParticles may have been lowered since
    // the buffer was sized; the buffer itself only ever grows, at Play).
    const size_t limit = std::min(particles_.size(), size_t(std::max(0, maxParticles)));
    if (live_ >= limit) return;
    Particle& p = particles_[live_++];
    Vec3 dir(0, 1, 0);
    Vec3 pos(0);
    switch (shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere: {
            // A uniform height z with a uniform angle spreads directions evenly over the sphere.
            // The cube root below does the same for the volume, where a plain draw would crowd the
            // centre.
            float z = Draw() * 2 - 1, a = Draw() * 6.2831853f, r = std::sqrt(1 - z * z);
            dir = Vec3(r * std::cos(a), z, r * std::sin(a));
            pos = dir * (shapeRadius * std::cbrt(Draw()));
            break;
        }
        case ParticleShape::Cone: {
            // The square root spreads the directions evenly over the cone's cross-section, up to
            // shapeAngle from the axis. The base position reuses the angle a, so particles lean
            // outward from where they start.
            float spread = std::tan(shapeAngle * kDeg2Rad) * std::sqrt(Draw()),
                  a = Draw() * 6.2831853f;
            dir = glm::normalize(Vec3(spread * std::cos(a), 1, spread * std::sin(a)));
            float rr = shapeRadius * std::sqrt(Draw());
            pos = Vec3(rr * std::cos(a), 0, rr * std::sin(a));
            break;
        }
    }
    p.velocity = dir * Draw(startSpeed);
    p.position = pos;
    // World particles are placed once, here, and do not follow the transform later.
    // TransformDirection only rotates, so the object's scale changes where they start but not
    // their speed.
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(p.velocity);
    }
    p.age = 0;
    // Kept above zero because Step divides by it.
    p.lifetime = std::max(0.0001f, Draw(startLifetime));
    p.startSize = p.size = Draw(startSize);
    Color c = startColor;
    if (!startColorChoices.empty()) {
        const size_t n = startColorChoices.size();
        // With 3 choices a draw of 0.7 gives 2.1, hence index 2. The min guards against the
        // product rounding up to n. The pick tints startColor rather than replacing it.
        const Color& pick = startColorChoices[std::min(n - 1, size_t(Draw() * float(n)))];
        c = {c.r * pick.r, c.g * pick.g, c.b * pick.b, c.a * pick.a};
    }
    p.startColor = p.color = c;
}

void ParticleSystem::Emit(int count) {
    Reserve();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    // Long spans in frame-sized steps, so bursts and ageing stay right.
    constexpr float kStep = 1.0f / 60.0f;
    // For example, 0.04 s becomes two steps of 1/60 s and one of about 0.0067 s.
    while (seconds > 0) {
        float dt = std::min(seconds, kStep);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0 || paused_) return;
    // Age and move; the dead are swapped out with the last live one.
    const Vec3 gravity(0, -9.81f * gravityModifier, 0);
    for (size_t i = 0; i < live_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, so the particle moved into this place gets its own step next.
            p = particles_[--live_];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Share of life gone, 0 to 1. Colour and size are worked out from the start values each
        // time, so no error builds up: with an endSizeMultiplier of 0, a particle halfway through
        // life has half its start size.
        const float u = p.age / p.lifetime;
        p.color = {p.startColor.r * (1 + (endColor.r - 1) * u),
                   p.startColor.g * (1 + (endColor.g - 1) * u),
                   p.startColor.b * (1 + (endColor.b - 1) * u),
                   p.startColor.a * (1 + (endColor.a - 1) * u)};
        p.size = p.startSize * (1 + (endSizeMultiplier - 1) * u);
        ++i;
    }
    // A finished one-shot still counts as playing until its last particle dies, so Play has no
    // effect on it before then.
    if (!playing_ || emissionDone_) {
        if (playing_ && live_ == 0 && emissionDone_) playing_ = false;  // a one-shot has run out
        return;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Only the time past the delay goes to emission: 0.010 s of delay left and a step of 0.016
        // s leave 0.006 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
        // Fired here because the range test further down excludes its start, so it would miss
        // bursts at time 0. Play fires them itself when there is no delay.
        for (const ParticleBurst& b : bursts)
            if (b.time <= 0) Emit(b.count);
    }
    // The floor keeps a zero duration from making endless empty cycles or a fmod by zero.
    const float len = std::max(0.0001f, duration);
    float from = cycleTime_;
    float to = from + dt;
    // Continuous emission, carrying fractions over frames.
    emitCarry_ += rateOverTime * dt;
    // A rate of 90 at 1/60 s owes 1.5: one particle goes out and 0.5 is carried, so the next step
    // emits two.
    int n = int(emitCarry_);
    emitCarry_ -= float(n);
    // Bursts crossed in (from, to], cycle by cycle; a long hitch replays a few cycles only.
    for (int cycles = 0; cycles < 64; ++cycles) {
        const float end = std::min(to, len);
        for (const ParticleBurst& b : bursts)
            if (b.time > from && b.time <= end) Emit(b.count);
        if (to < len) break;
        if (!loop) {
            emissionDone_ = true;
            n = 0;
            break;
        }
        // Carries the overshoot into the next cycle. With a length of 1, going from 0.9 to 1.2
        // covers (0.9, 1] first, then the bursts at time 0, then (0, 0.2].
        from = 0;
        to -= len;
        for (const ParticleBurst& b : bursts)
            if (b.time <= 0) Emit(b.count);
        // The step ended exactly on the cycle's end: the new cycle's opening bursts are out and no
        // time is left to cover.
        if (to <= 0) break;
    }
    // The fmod matters when the cycle cap ended the loop with more than one length still to go.
    cycleTime_ = emissionDone_ ? len : (to < len ? to : std::fmod(to, len));
    Emit(n);
}

void ParticleSystem::Update() {
    // On unscaled time an effect keeps running while timeScale is 0; on scaled time the step is
    // then 0 and Step returns at once.
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace platform

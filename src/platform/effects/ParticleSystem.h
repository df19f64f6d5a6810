#pragma once
// A particle effect simulated on the CPU, so its state is the same headless and
// in the window; the renderer only reads the live particles. Particles live in a
// buffer sized once to maxParticles: a running effect allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Mathf.h"
#include "platform/effects/Renderer.h"

namespace platform {

struct Particle {
    Vec3 position{0};  // in the system's simulation space
    Vec3 velocity{0};
    Color color;  // current, after colour over lifetime
    Color startColor;
    float size = 1;  // current, after size over lifetime
    float startSize = 1;
    float age = 0;
    float lifetime = 1;
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

enum class ParticleShape : unsigned char { Point, Sphere, Cone };
enum class SimulationSpace : unsigned char { Local, World };
enum class ParticleStopBehavior : unsigned char { StopEmitting, StopEmittingAndClear };

struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

class ParticleSystem : public Behaviour<ParticleSystem, Renderer> {
  public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // Main
    float duration = 1;  // one cycle, seconds
    bool loop = true;
    bool playOnAwake = true;  // plays each time the object is enabled
    float startDelay = 0;
    MinMax startLifetime{1};
    MinMax startSpeed{5};
    MinMax startSize{1};
    Color startColor;
    // When not empty, each particle is born in one of these (picked at random,
    // times startColor): a burst in the colours of what it came from.
    std::vector<Color> startColorChoices;
    float gravityModifier = 0;  // times 9.81 down
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    uint32_t randomSeed = 0;  // 0: each system draws its own sequence

    // Emission
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // Shape: where particles start and which way they fly (the object's +y).
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;  // cone half-angle, degrees

    // Over lifetime: multipliers from birth to death.
    Color endColor{1, 1, 1, 1};  // start colour × this at the end, blended through life
    float endSizeMultiplier = 1;

    // withChildren: the same for particle systems on objects below this one.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Makes count particles at once, playing or not.
    void Emit(int count);
    // Moves the effect on by seconds (tests, previews, prewarming).
    void Simulate(float seconds);

    // Playing: started and not stopped (particles may outlive a stop).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && !emissionDone_; }
    bool isPaused() const { return paused_; }
    // Stopped and every particle gone.
    bool isStopped() const { return !playing_ && !paused_ && live_ == 0; }
    bool IsAlive() const { return isEmitting() || live_ > 0; }
    int particleCount() const { return int(live_); }
    std::span<const Particle> particles() const { return {particles_.data(), live_}; }
    // Time into the current cycle.
    float time() const { return cycleTime_; }

    // Every system enabled on an active object, in any scene, in the order
    // they were enabled: what the renderer draws, pooled effects included.
    static const std::vector<ParticleSystem*>& active();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void Reserve();
    void Seed();
    void Step(float dt);
    void EmitOne();
    float Draw();  // 0 .. 1
    float Draw(const MinMax& r) { return r.min + (r.max - r.min) * Draw(); }

    std::vector<Particle> particles_;  // [0, live_) alive
    size_t live_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emissionDone_ = false;
    float delayLeft_ = 0;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace platform

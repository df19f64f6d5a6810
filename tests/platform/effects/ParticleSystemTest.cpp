// Particle effects: playing, stopping, bursts, limits and lifetimes, headless.
#include "platform/effects/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class ParticleSystemTest : public testing_support::SceneTest {
  protected:
    // The object is inactive while the component is added and set up, so that enabling it at the
    // end sees the final playOnAwake. At 10 particles a second with a life of one second, about 10
    // are alive once the system has run for a second.
    ParticleSystem* Make(const char* name, bool playOnAwake = false) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        auto* p = o->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->rateOverTime = 10;
        p->startLifetime = 1;
        o->SetActive(true);
        return p;
    }
};

TEST_F(ParticleSystemTest, StoppedSystemEmitsNoMoreAndItsParticlesDieOfAge) {
    ParticleSystem* p = Make("trail_dust");
    EXPECT_FALSE(p->isPlaying());
    Frames(30);
    EXPECT_EQ(p->particleCount(), 0) << "not playing, not emitting";

    p->Play();
    EXPECT_TRUE(p->isPlaying());
    Frames(60);
    // One second at rate 10 owes 10 particles. The lower bound allows for one that falls just
    // beyond the last frame or has just expired.
    EXPECT_GE(p->particleCount(), 9);
    EXPECT_LE(p->particleCount(), 10);

    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    EXPECT_FALSE(p->isStopped()) << "its particles are still alive";
    const int before = p->particleCount();
    // Half a second after stopping, the older half has died and the younger half is still alive.
    // The 31 frames that follow take the total just past one second, the full life of the last
    // particle emitted.
    Frames(30);
    EXPECT_LT(p->particleCount(), before);
    EXPECT_GT(p->particleCount(), 0);
    Frames(31);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());

    p->Play();
    Frames(30);
    // Clear removes the live particles only, whereas Stop with StopEmittingAndClear ends emission
    // and removes them in one call.
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying()) << "clearing does not stop emission";
    p->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleSystemTest, BurstsGoOutOncePerCycleAndAOneShotEndsByItself) {
    struct Case {
        const char* what;
        bool loop;
        float seconds;
        int expected;
    };
    // Bursts of 3 at 0 and of 5 at 0.25 in a half-second cycle, nothing continuous.
    const Case cases[] = {
        {"the start burst at once", false, 0, 3},
        {"both bursts of one cycle", false, 0.3f, 8},
        {"a one-shot never repeats", false, 1.2f, 8},
        {"every cycle of a loop", true, 1.1f, 3 * 3 + 5 * 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ParticleSystem* p = Make("coin_flash");
        p->loop = k.loop;
        p->duration = 0.5f;
        p->rateOverTime = 0;
        // The long life keeps particles from dying during the run, so the live count equals the
        // number emitted.
        p->startLifetime = 100;
        p->bursts = {{0, 3}, {0.25f, 5}};
        p->Play();
        p->Simulate(k.seconds);
        EXPECT_EQ(p->particleCount(), k.expected);
        p->gameObject().SetActive(false);
    }

    ParticleSystem* shot = Make("jump");
    shot->loop = false;
    shot->duration = 0.2f;
    shot->rateOverTime = 0;
    shot->startLifetime = 0.3f;
    shot->bursts = {{0, 12}};
    shot->Play();
    // The burst at time 0 goes out within Play itself, before any frame has run.
    EXPECT_EQ(shot->particleCount(), 12);
    // After 15 frames, 0.25 seconds have passed: the 0.2 second cycle is over but the particles
    // live for 0.3. Ten more frames pass that age. Unlike a system ended by Stop, a one-shot
    // counts as playing until its last particle is gone.
    Frames(15);
    EXPECT_TRUE(shot->isPlaying()) << "still showing its particles";
    Frames(10);
    EXPECT_EQ(shot->particleCount(), 0);
    EXPECT_FALSE(shot->isPlaying()) << "a spent one-shot has stopped by itself";
    EXPECT_TRUE(shot->isStopped());
}

TEST_F(ParticleSystemTest, BufferIsSizedOnceAndCapsTheCount) {
    ParticleSystem* p = Make("fountain");
    p->maxParticles = 50;
    p->rateOverTime = 1000;
    p->Play();
    // Two frames at 1000 a second owe about 33 particles, so the buffer is taken before the limit
    // of 50 is reached. Filling up afterwards must not reallocate it.
    Frames(2);
    const Particle* buffer = p->particles().data();
    Frames(60);
    EXPECT_EQ(p->particleCount(), 50);
    EXPECT_EQ(p->particles().data(), buffer) << "the live particles never move to a new buffer";
    // A direct Emit obeys the same limit as the continuous rate, and the surplus is dropped.
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 50);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsUnlessAskedNotTo) {
    ParticleSystem* parent = Make("lottery");
    ParticleSystem* child = Make("stars");
    child->transform().SetParent(&parent->transform());
    child->gameObject().SetActive(false);  // hidden children obey as well

    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    // The parent has already stopped at this point, yet the call must still reach the child.
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, EnablingPlaysOnAwakeAndDisablingClears) {
    ParticleSystem* p = Make("sparkle", true);
    EXPECT_TRUE(p->isPlaying());
    Frames(30);
    EXPECT_GT(p->particleCount(), 0);
    p->gameObject().SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    // Enabling again starts a playOnAwake system anew, not just the first time.
    p->gameObject().SetActive(true);
    EXPECT_TRUE(p->isPlaying());

    // A copy brings the settings, not the particles.
    Frames(30);
    GameObject* copy = Instantiate(p->gameObject());
    auto* c = copy->GetComponent<ParticleSystem>();
    // The copy is playing already, but no frame has run since it was made, so it has emitted
    // nothing.
    EXPECT_EQ(c->particleCount(), 0);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_FLOAT_EQ(c->rateOverTime, 10);
}

TEST_F(ParticleSystemTest, PausedGameFreezesScaledEffectsOnly) {
    ParticleSystem* scaled = Make("dust");
    ParticleSystem* menu = Make("menu_glow");
    menu->useUnscaledTime = true;
    scaled->Play();
    menu->Play();
    Frames(30);
    const int frozen = scaled->particleCount();
    const int moving = menu->particleCount();
    Time::setTimeScale(0);
    // The two runs together last one second, no longer than a particle's life, so the unscaled
    // count is still rising when it is compared.
    Frames(30);
    EXPECT_EQ(scaled->particleCount(), frozen);
    EXPECT_GT(menu->particleCount(), moving);
}

TEST_F(ParticleSystemTest, ParticlesAgeInColourAndSizeAndWorldOnesStayBehind) {
    ParticleSystem* p = Make("smoke");
    p->rateOverTime = 0;
    p->startSpeed = 0;
    p->startSize = 2;
    p->startColor = {1, 1, 1, 1};
    p->endColor = {1, 0, 1, 0};
    p->endSizeMultiplier = 0.5f;
    p->shape = ParticleShape::Point;
    p->simulationSpace = SimulationSpace::World;
    p->transform().setPosition({5, 1, 0});
    // Emit works without Play, and the particle still ages in the frames that follow. The object
    // moves only after the emission, so x = 5 shows that the particle did not follow it.
    p->Emit(1);
    p->transform().setPosition({9, 1, 0});
    Frames(30);  // half of its one-second life
    ASSERT_EQ(p->particleCount(), 1);
    const Particle& q = p->particles()[0];
    EXPECT_NEAR(q.normalizedAge(), 0.5f, 0.02f);
    EXPECT_NEAR(q.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(q.color.g, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(q.color.r, 1);
    // The end size is 2 * 0.5 = 1, so halfway through its life the particle measures 1.5.
    EXPECT_NEAR(q.size, 1.5f, 0.02f);
    EXPECT_FLOAT_EQ(q.position.x, 5) << "a world-space particle stays where it was made";
}

TEST_F(ParticleSystemTest, ColourChoicesGiveEachParticleOneOfThemTintedByTheStartColour) {
    ParticleSystem* p = Make("colour_burst");
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    p->startColorChoices = {red, green, blue};
    // The choice is multiplied by the start colour: white leaves red, green and blue as they are,
    // and the alpha becomes 0.5.
    p->startColor = {1, 1, 1, 0.5f};
    p->Emit(300);
    int counts[3] = {};
    for (const Particle& q : p->particles()) {
        EXPECT_EQ(q.startColor.a, 0.5f);
        const Color opaque{q.startColor.r, q.startColor.g, q.startColor.b, 1};
        // A colour that matches none of the choices gives -1, and the assertion below ends the
        // test before it could be used as an index.
        const int i = opaque == red ? 0 : opaque == green ? 1 : opaque == blue ? 2 : -1;
        ASSERT_GE(i, 0) << q.startColor.r << "," << q.startColor.g << "," << q.startColor.b;
        ++counts[i];
    }
    // Every choice is drawn, none crowds out the others.
    for (int n : counts) EXPECT_GT(n, 50);

    // A copy (a spawned effect) keeps the choices.
    GameObject* copy = Instantiate(p->gameObject());
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->startColorChoices.size(), 3u);
}

}  // namespace

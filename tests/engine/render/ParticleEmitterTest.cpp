/*
 * Drives the particle simulation by hand, with no scene or renderer. The tests start from Quiet,
 * switch on the settings they check, add particles through Play or Emit and step time with
 * Simulate. Emit adds particles at once, while Play starts the clock that the rate and the bursts
 * follow. Where the lifetime is long, no particle dies during the run, so AliveCount equals the
 * number emitted.
 */
#include "engine/render/ParticleEmitter.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

ParticleSettings Quiet() {
  ParticleSettings s;
  s.emissionRate = 0;
  s.gravity = {0, 0, 0};
  s.loop = false;
  return s;
}

void Advance(ParticleEmitter& system, float seconds, float dt = 1.f / 60) {
  // The small margin keeps rounding in t from adding a step: 0.5 s at 1/60 is 30 steps, not 31.
  for (float t = 0; t < seconds - 1e-4f; t += dt) system.Simulate(dt);
}

TEST(ParticleEmitterTest, EmissionRateEmitsTheExpectedCount) {
  struct Case {
    float rate;
    float seconds;
    int expected;
  };
  for (const Case& c : {Case{10, 1, 10}, Case{30, 0.5f, 15}, Case{100, 0.25f, 25}, Case{0, 1, 0}}) {
    ParticleSettings s = Quiet();
    s.emissionRate = c.rate;
    s.duration = 10;
    s.lifetime = 100;
    ParticleEmitter system(s);
    system.Play();
    Advance(system, c.seconds);
    // One particle of slack, as rounding can leave the last one just short of due.
    EXPECT_NEAR(system.AliveCount(), c.expected, 1) << c.rate << "/s for " << c.seconds << " s";
  }
}

TEST(ParticleEmitterTest, BurstsFireAtTheirTimesAndCyclesRepeatWhenLooping) {
  ParticleSettings s = Quiet();
  s.duration = 1;
  s.lifetime = 100;
  s.bursts = {{0.5f, 7}, {0, 3}};
  for (bool loop : {false, true}) {
    s.loop = loop;
    ParticleEmitter system(s);
    system.Play();
    EXPECT_EQ(system.AliveCount(), 3) << "a burst at zero fires on Play";
    Advance(system, 0.4f);
    EXPECT_EQ(system.AliveCount(), 3);
    Advance(system, 0.2f);
    EXPECT_EQ(system.AliveCount(), 10);
    Advance(system, 1.0f);
    // At 1.6 s the looping emitter is 0.6 s into its second cycle and has fired both bursts again:
    // 10 + 3 + 7 = 20. The other one ended at 1 s.
    EXPECT_EQ(system.AliveCount(), loop ? 20 : 10);
    EXPECT_EQ(system.IsPlaying(), loop);
  }
}

TEST(ParticleEmitterTest, ParticlesAgeAndDie) {
  ParticleSettings s = Quiet();
  s.lifetime = 0.5f;
  s.startSize = 2;
  s.endSize = 0;
  s.startColor = {1, 1, 1, 1};
  s.endColor = {1, 0, 0, 0};
  ParticleEmitter system(s);
  system.Emit(20);
  system.Simulate(0.25f);
  ASSERT_EQ(system.AliveCount(), 20);
  const Particle& p = system.Particles().front();
  // Life is the fraction of the lifetime used: 0.25 s of 0.5 s is half way, so the size is midway
  // between 2 and 0.
  EXPECT_FLOAT_EQ(p.Life(), 0.5f);
  EXPECT_FLOAT_EQ(system.Size(p), 1);
  EXPECT_FLOAT_EQ(system.Color(p).g, 0.5f);
  EXPECT_FLOAT_EQ(system.Color(p).a, 0.5f);
  system.Simulate(0.3f);
  EXPECT_EQ(system.AliveCount(), 0);
}

TEST(ParticleEmitterTest, MaxParticlesCapsEmission) {
  ParticleSettings s = Quiet();
  s.maxParticles = 12;
  s.lifetime = 10;
  ParticleEmitter system(s);
  system.Emit(50);
  EXPECT_EQ(system.AliveCount(), 12);
}

TEST(ParticleEmitterTest, StopKeepsLiveParticlesAndClearRemovesThem) {
  ParticleSettings s = Quiet();
  s.emissionRate = 60;
  s.loop = true;
  s.lifetime = 10;
  ParticleEmitter system(s);
  system.Play();
  Advance(system, 0.5f);
  const int alive = system.AliveCount();
  EXPECT_GT(alive, 20);
  system.Stop();
  Advance(system, 0.5f);
  EXPECT_EQ(system.AliveCount(), alive);
  system.Clear();
  EXPECT_EQ(system.AliveCount(), 0);
}

TEST(ParticleEmitterTest, VelocitiesStayInTheConeAndGravityPulls) {
  ParticleSettings s = Quiet();
  s.startSpeed = 4;
  s.direction = {0, 0, 1};
  s.coneAngle = 20;
  s.lifetime = 10;
  ParticleEmitter system(s);
  // The emitter turned a quarter turn to the right: its +Z becomes world +X.
  system.SetEmitter({1, 2, 3}, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  system.Emit(200);
  for (const Particle& p : system.Particles()) {
    EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(p.velocity), 4, 1e-4);
    // coneAngle is measured from the axis, not across the cone, so the cosine to +X may not fall
    // below cos 20, about 0.94.
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0)), std::cos(glm::radians(20.f)) - 1e-4);
  }

  ParticleSettings falling = Quiet();
  falling.startSpeed = 0;
  falling.gravity = {0, -10, 0};
  falling.lifetime = 10;
  ParticleEmitter drop(falling);
  drop.Emit(1);
  // The exact fall is 10 / 2 = 5. A plain Euler step of 1/60 s would miss it by about 0.08, over
  // the tolerance; one of 0.001 s misses by about 0.005.
  Advance(drop, 1, 0.001f);
  EXPECT_NEAR(drop.Particles()[0].position.y, -5, 0.02);
}

TEST(ParticleEmitterTest, SameSeedSameParticles) {
  ParticleSettings s = Quiet();
  // The wide cone and the start radius leave both direction and position to the random numbers, so
  // exact equality shows that the two sequences match.
  s.coneAngle = 180;
  s.startRadius = 1;
  ParticleEmitter a(s), b(s);
  a.Emit(30);
  b.Emit(30);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
  }
}

} // namespace

/*
 * Ties a ParticleEmitter to its object's transform: the emitter is moved to the current pose
 * before it plays or advances, so new particles are born where the object is now. OnEnable may
 * start it and Update advances it by the frame's delta time.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

void ParticleSystem::Follow() { _emitter.SetEmitter(GetTransform().Position(), GetTransform().Rotation()); }

void ParticleSystem::Play() {
  // Must come before Play, which already emits the bursts at time zero.
  Follow();
  _emitter.Play();
}

void ParticleSystem::Simulate(float dt) {
  Follow();
  _emitter.Simulate(dt);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::VisitFields(FieldVisitor& visitor) {
  // Fields are written straight into the live emitter's settings; bursts, layer and seed are not
  // among them.
  ParticleSettings& s = _emitter.Settings();
  visitor.Field("_playOnEnable", playOnEnable);
  visitor.Field("_duration", s.duration);
  visitor.Field("_loop", s.loop);
  visitor.Field("_emissionRate", s.emissionRate);
  visitor.Field("_maxParticles", s.maxParticles);
  visitor.Field("_lifetime", s.lifetime);
  visitor.Field("_lifetimeJitter", s.lifetimeJitter);
  visitor.Field("_startSpeed", s.startSpeed);
  visitor.Field("_speedJitter", s.speedJitter);
  visitor.Field("_direction", s.direction);
  visitor.Field("_coneAngle", s.coneAngle);
  visitor.Field("_startRadius", s.startRadius);
  visitor.Field("_gravity", s.gravity);
  visitor.Field("_drag", s.drag);
  visitor.Field("_startSize", s.startSize);
  visitor.Field("_endSize", s.endSize);
  visitor.Field("_startColor", s.startColor);
  visitor.Field("_endColor", s.endColor);
  visitor.Field("_additive", s.additive);
  visitor.Field("_softDistance", s.softDistance);
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  if (!(s.lifetimeJitter >= 0 && s.lifetimeJitter <= 1)) visitor.Reject("_lifetimeJitter", "a fraction from 0 to 1");
  if (!(s.speedJitter >= 0 && s.speedJitter <= 1)) visitor.Reject("_speedJitter", "a fraction from 0 to 1");
}

} // namespace Engine

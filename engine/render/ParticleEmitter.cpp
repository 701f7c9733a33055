/*
 * Simulates particles on the CPU: each step ages and moves the living, removes the expired, then
 * spawns what the emission rate and the bursts owe. Play resets the cycle and runs a zero-length
 * step; Simulate walks the cycle from there, and both rates and bursts spawn through Emit. A
 * particle gets its position and velocity from the emitter pose and the random generator at birth
 * and is independent of the emitter afterwards.
 */
#include "engine/render/ParticleEmitter.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

// _settings is declared before _random, so the seed is read from the member already moved into.
// The 32-bit seed cannot cancel the constant's high bits, so the generator does not start at zero,
// a state it could not leave. Simulate walks the bursts by index and needs them in time order;
// bursts changed later through Settings() must be kept sorted.
ParticleEmitter::ParticleEmitter(ParticleSettings settings)
    : _settings(std::move(settings)), _random(0x9e3779b97f4a7c15ull ^ _settings.seed) {
  std::sort(_settings.bursts.begin(), _settings.bursts.end(),
            [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleEmitter::Play() {
  _playing = true;
  _cycleTime = 0;
  _emitDebt = 0;
  _nextBurst = 0;
  // Bursts at time zero fire on Play itself, so a one-shot effect shows on the frame it starts.
  Simulate(0);
}

void ParticleEmitter::Stop() { _playing = false; }

void ParticleEmitter::Clear() { _particles.clear(); }

void ParticleEmitter::SetEmitter(glm::vec3 position, glm::quat rotation) {
  _emitterPosition = position;
  _emitterRotation = rotation;
}

float ParticleEmitter::Random01() {
  // xorshift64*: small, fast and the same on every platform.
  _random ^= _random >> 12;
  _random ^= _random << 25;
  _random ^= _random >> 27;
  // The shift leaves 24 bits, which a float holds exactly, so the result lies in [0, 1).
  return static_cast<float>((_random * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleEmitter::SpawnOne() {
  // Particles refused here are dropped, not postponed: Simulate has already taken them off the
  // debt.
  if (AliveCount() >= _settings.maxParticles) return;
  const float cone = glm::radians(std::clamp(_settings.coneAngle, 0.f, 180.f));
  // Uniform over the spherical cap: cos(theta) uniform between cos(cone) and 1.
  const float cosTheta = 1 - Random01() * (1 - std::cos(cone));
  const float sinTheta = std::sqrt(std::max(0.f, 1 - cosTheta * cosTheta));
  const float phi = Random01() * glm::two_pi<float>();
  const glm::vec3 axis =
      glm::length(_settings.direction) > 0 ? glm::normalize(_settings.direction) : glm::vec3(0, 1, 0);
  // A helper nearly parallel to the axis would make the cross product vanish, so steep axes use X
  // instead of Y.
  const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, axis)), v = glm::cross(axis, u);
  const glm::vec3 local = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
  const float speed = _settings.startSpeed * (1 + _settings.speedJitter * (Random01() * 2 - 1));

  glm::vec3 offset{0};
  if (_settings.startRadius > 0) {
    const glm::vec3 d{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
    // Points in the cube's corners are pulled onto the sphere's surface.
    offset = (glm::length(d) > 1 ? glm::normalize(d) : d) * _settings.startRadius;
  }
  const float lifetime =
      std::max(1e-3f, _settings.lifetime * (1 - std::clamp(_settings.lifetimeJitter, 0.f, 1.f) * Random01()));
  _particles.push_back({_emitterPosition + _emitterRotation * offset, _emitterRotation * local * speed, 0, lifetime});
}

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleEmitter::Simulate(float dt) {
  assert(dt >= 0 && "ParticleEmitter::Simulate: dt must not be negative");

  // Age and move the living first, so particles born this step start at age zero.
  const float keep = std::max(0.f, 1 - _settings.drag * dt);
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity = (p.velocity + _settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!_playing) return;
  float remaining = dt;
  do {
    // Walk the cycle in pieces that end at the cycle's end, so a looping system restarts exactly.
    const float step = std::min(remaining, std::max(0.f, _settings.duration - _cycleTime));
    _cycleTime += step;
    remaining -= step;
    _emitDebt += _settings.emissionRate * step;
    // At 10 per second and steps of 0.016 the debt grows by 0.16; the seventh step reaches 1.12,
    // spawns one and carries 0.12 over.
    const int due = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(due);
    Emit(due);
    while (_nextBurst < _settings.bursts.size() && _settings.bursts[_nextBurst].time <= _cycleTime)
      Emit(_settings.bursts[_nextBurst++].count);
    if (_cycleTime >= _settings.duration) {
      if (!_settings.loop) {
        _playing = false;
        return;
      }
      _cycleTime = 0;
      _nextBurst = 0;
      if (_settings.duration <= 0) return; // a zero-length looping cycle would never advance
    }
  } while (remaining > 0);
}

float ParticleEmitter::Size(const Particle& particle) const {
  return glm::mix(_settings.startSize, _settings.endSize, std::clamp(particle.Life(), 0.f, 1.f));
}

glm::vec4 ParticleEmitter::Color(const Particle& particle) const {
  return glm::mix(_settings.startColor, _settings.endColor, std::clamp(particle.Life(), 0.f, 1.f));
}

} // namespace Engine

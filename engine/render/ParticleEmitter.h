#pragma once
// The CPU particle simulation (the ParticleSystem component plays one): emits billboard particles, ages them and lets
// them die.
//
// Owned by whoever plays it (an effect component later); it knows nothing of GL. The renderer draws
// every live particle of a system in one instanced batch (DrawList::particles). Simulate is called
// once per frame with the frame's scaled delta time; positions are in world space (particles do not
// follow the emitter once born). Random choices come from the system's own seeded generator, so a run
// with the same seed is repeatable.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

struct ParticleBurst {
  float time = 0; // seconds after Play
  int count = 10;
};

struct ParticleSettings {
  float duration = 1;      // one emission cycle, seconds
  bool loop = true;        // start a new cycle (rate and bursts) when one ends
  float emissionRate = 10; // particles per second during a cycle
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;  // emission stops while this many are alive
  float lifetime = 1;       // seconds
  float lifetimeJitter = 0; // lifetime varies by up to this fraction (0..1)
  float startSpeed = 5;
  float speedJitter = 0;        // fraction (0..1)
  glm::vec3 direction{0, 1, 0}; // centre of the emission cone, in the emitter's local frame
  float coneAngle = 25;         // half angle, degrees; 180 emits in every direction
  float startRadius = 0;        // particles start anywhere inside a sphere of this radius
  glm::vec3 gravity{0, -9.81f, 0};
  float drag = 0; // fraction of speed lost per second
  float startSize = 0.3f;
  float endSize = 0.1f; // size over life runs linearly from start to end
  glm::vec4 startColor{1, 0.9f, 0.5f, 1};
  glm::vec4 endColor{1, 0.3f, 0.1f, 0}; // colour over life, alpha fades the particle out
  bool additive = false;                // blend by adding light (fire, sparks) instead of alpha
  // Soft particles: through a camera that renders a depth texture, a particle fades out over this
  // many metres in front of the opaque surface behind it instead of cutting a hard line into it.
  // 0: hard edges.
  float softDistance = 0;
  std::uint32_t layer = 0; // for cameras' culling masks
  std::uint32_t seed = 1;
};

struct Particle {
  glm::vec3 position;
  glm::vec3 velocity;
  float age;                                    // seconds since birth
  float lifetime;                               // dies when age reaches it
  float Life() const { return age / lifetime; } // 0 at birth, 1 at death
};

class ParticleEmitter {
public:
  explicit ParticleEmitter(ParticleSettings settings = {});

  // Starts (or restarts) an emission cycle; live particles stay.
  void Play();
  // Stops emitting; live particles play out. Clear removes them too.
  void Stop();
  void Clear();
  bool IsPlaying() const { return _playing; }
  // Advances emission and every live particle by dt seconds (dt >= 0).
  void Simulate(float dt);
  // Emits count particles now, whether playing or not.
  void Emit(int count);

  // Where new particles are born and which way the cone points (world space).
  void SetEmitter(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0));
  ParticleSettings& Settings() { return _settings; }
  const ParticleSettings& Settings() const { return _settings; }

  const std::vector<Particle>& Particles() const { return _particles; }
  int AliveCount() const { return static_cast<int>(_particles.size()); }
  float Size(const Particle& particle) const;
  glm::vec4 Color(const Particle& particle) const;

private:
  float Random01();
  void SpawnOne();

  ParticleSettings _settings;
  std::vector<Particle> _particles;
  glm::vec3 _emitterPosition{0, 0, 0};
  glm::quat _emitterRotation{1, 0, 0, 0};
  bool _playing = false;
  float _cycleTime = 0;
  float _emitDebt = 0; // fractional particles owed by the emission rate
  std::size_t _nextBurst = 0;
  std::uint64_t _random;
};

} // namespace Engine

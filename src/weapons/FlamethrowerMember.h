#pragma once
// FlamethrowerMember: burns every enemy in a fan of rays in front of it, every ReloadDuration,
// whether the fan found anybody or not.
//
// A shot, in this order: `drawRay` starts empty; for i = 1..`checkSteps` one ray from the member
// (at its muzzle's height: the member's position stands at its feet) along its forward direction
// + (0.5 - i / checkSteps) x the world x axis (0.3, 0.1, -0.1, -0.3, -0.5 with 5 steps, whatever
// the facing), recorded in `drawRay` and cast with all its hits up to `maxDistance` on
// GameplaySettings::EnemyLayer; each EnemyComponent on a hit collider's object joins `hitEnemies`
// once. No enemy: every flame of `flamesVFX` stops and `audioSource`'s object is deactivated.
// Otherwise each enemy found takes Damage once, in the order found, every flame plays,
// `audioSource`'s object is activated (a looping source that plays on enable) and `hitEnemies`
// is emptied. When created the flames stop and the source stops, its object deactivated.
// The flames also go out when a shot falls due and none comes (the target is gone, the level is
// over): after every update of a frame in which the reload ended without a shot.
// `enemyTag` and `enemyLayer` are designer data, not read. Runs with `RunWithRifle`.
// While the debug overlay is on, each ray of `drawRay` shows as a line of length maxDistance.
// `checkSteps` is 1 or more and `maxDistance` 0 or more. Frame-loop thread only.

#include "weapons/WeaponMember.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"

#include <string>
#include <vector>

class FlamethrowerMember : public WeaponMember {
public:
  struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
  };
  // Hits kept per ray: enough for a crowd standing in line.
  static constexpr int kHitsPerRay = 32;

  int checkSteps = 5;
  float maxDistance = 3;
  std::string enemyTag;
  Engine::LayerMask enemyLayer;
  Engine::Ref<Engine::AudioSource> audioSource;
  std::vector<Engine::Ref<Engine::ParticleSystem>> flamesVFX;
  std::vector<Engine::Ref<EnemyComponent>> hitEnemies;
  std::vector<Ray> drawRay;

  void Init() override;
  void Shoot(Engine::Transform& target) override;
  using SquadMember::Shoot;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

private:
  void Flames(bool on);

  bool _burning = false;
};

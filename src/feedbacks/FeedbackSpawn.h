#pragma once
// FeedbackSpawn: spawns a particle effect (or any object) at the event.
//
// Play(): with index i from 0, a count is drawn from `count` (integer draw) before every pass and
// the loop stops when i reaches it, so with (1, 3) the number of spawns is not one draw from 1..3;
// each pass schedules one spawn after a delay drawn from `spawnyDelay`.
// One spawn: point p = `origin`'s position when set, else the context Position; p += `offset`;
// p += a random offset within ±`swiftNoise` on each axis; with `convertToScreenSpace` p becomes the
// main camera's viewport point (0..1). Then by `spawnType`:
//   Instance  `particle` (an existing object) gets scale (`scale`)^3 and is switched off and on
//             again, restarting its effects where it is (p is not used)
//   Template  a copy of `particle` (a scene object, or the file `particleTemplate` when set) is
//             created at p with no rotation and kept in `_instance`
//   Pool      an object of `poolTypeParticle` is taken from the scene's pool hub at p
// and the spawned object takes uniform scale `scale`. `_axisType` Forward / Up / Right aligns that
// axis of the spawned object with the same axis of Owner; the other values leave its rotation.
// Spawned copies are not removed by this feedback (templates and pools decide their lifetime).

#include "feedbacks/FeedbackBase.h"

#include "core/PoolType.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>

namespace Quarn {

enum class ParticleSpawnType { Instance = 0, Template = 1, Pool = 2 };
std::span<const Engine::EnumEntry> EnumEntries(ParticleSpawnType);

enum class AxisType { Forward = 0, Right = 1, Up = 2, None = 3, ToTarget = 4, FromTarget = 5 };
std::span<const Engine::EnumEntry> EnumEntries(AxisType);

class FeedbackSpawn : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  ParticleSpawnType spawnType = ParticleSpawnType::Template;
  Engine::Ref<Engine::GameObject> particle;
  Engine::AssetRef<Engine::ObjectTemplate> particleTemplate;
  float scale = 1;
  glm::vec2 count{1, 1};
  glm::vec2 spawnyDelay{0, 0};
  glm::vec3 offset{0.0f};
  Engine::Ref<Engine::GameObject> origin;
  float swiftNoise = 0;
  bool convertToScreenSpace = false;
  AxisType _axisType = AxisType::Forward;
  PoolTypeRef poolTypeParticle;
  Engine::Ref<Engine::GameObject> _instance;

  int Spawned() const { return _spawned; }

private:
  void SpawnOne();
  Engine::GameObject* Obtain(const glm::vec3& point);
  Engine::GameObject* SpawnFromPool(const glm::vec3& point);
  int _spawned = 0;
};

} // namespace Quarn

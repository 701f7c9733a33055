#pragma once
// TimeSpawner: drops copies of `template` on a timer. Every frame, while enabled, once the game
// time (scaled) reaches `_timeOfNextSpawn` it sets the next time to now plus a delay drawn
// uniformly from `_delayBetweenSpawns` (QMath) and makes a copy of `template` at the spawner's
// position and rotation, with no parent. `_timeOfNextSpawn` starts at 0, so the first copy comes
// on the spawner's first frame.
//
// In data `template` and `_delayBetweenSpawns` are required, both ends of the range 0 seconds or
// more (0: a copy every frame): otherwise the file's load fails at that field. A spawner whose
// template is missing at run time logs one error naming it and switches itself off. Frame-loop
// thread only.

#include "core/SmartScript.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"

#include <glm/vec2.hpp>

#include <limits>

namespace Quarn::Gameplay {

class TimeSpawner : public Core::SmartScript {
public:
  void SetTemplate(Engine::AssetRef<Engine::ObjectTemplate> source) { _template = std::move(source); }
  void SetDelayBetweenSpawns(glm::vec2 range) { _delayBetweenSpawns = range; }
  glm::vec2 DelayBetweenSpawns() const { return _delayBetweenSpawns; }
  float TimeOfNextSpawn() const { return _timeOfNextSpawn; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

private:
  Engine::AssetRef<Engine::ObjectTemplate> _template;
  // No default: a file must give the range (NaN fails the check a missing field meets).
  glm::vec2 _delayBetweenSpawns{std::numeric_limits<float>::quiet_NaN()};
  float _timeOfNextSpawn = 0;
};

} // namespace Quarn::Gameplay

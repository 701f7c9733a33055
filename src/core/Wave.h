#pragma once
// Wave: a data asset (data/assets/waves/<name>.json) naming the enemy kinds that may turn up and how
// long the wave runs.
//   "enemies"     enemy templates; one is drawn per spawn
//   "duration"    seconds the wave runs before another is drawn (open levels), or how long a room
//                 keeps spawning
//   "delaySpawn"  seconds between two room spawns (the open-level spawner has its own delay)
//   "minLevel"    passed levels needed before the open-level spawner may draw it
// Every field starts empty or 0. Shared read-only at run time.
//
// A plain data record: the resource store loads it by its fields. It lives with the game core
// because the core's settings name waves (firstWave, allWaves); the spawners (levels/) use it.

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"

#include <vector>

class Wave {
public:
  using Template = Engine::AssetRef<Engine::ObjectTemplate>;

  std::vector<Template> enemies;
  float duration = 0;
  float delaySpawn = 0;
  int minLevel = 0;

  const std::vector<Template>& Enemies() const { return enemies; }
  float Duration() const { return duration; }
  float DelaySpawn() const { return delaySpawn; }
  int MinLevel() const { return minLevel; }

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("enemies", enemies);
    v.Field("duration", duration);
    if (duration < 0) v.Reject("duration", "seconds, 0 or more");
    v.Field("delaySpawn", delaySpawn);
    if (delaySpawn < 0) v.Reject("delaySpawn", "seconds, 0 or more");
    v.Field("minLevel", minLevel);
  }
};

using WaveRef = Engine::AssetRef<Wave>;

#pragma once
// TimeSpawnTrigger: a SpawnTrigger that fires once by itself: on its first frame it schedules one
// Trigger() after `_delayBetweenSpawns` seconds of game time (0 fires in that first frame). The
// wait ends without firing when the object is deactivated or destroyed first. A negative delay
// fails the file's load at that field. Frame-loop thread only.

#include "pools/SpawnTrigger.h"

#include "engine/scene/Routine.h"

namespace Quarn::Gameplay {

class TimeSpawnTrigger : public SpawnTrigger {
public:
  float DelayBetweenSpawns() const { return _delayBetweenSpawns; }
  void SetDelayBetweenSpawns(float seconds) { _delayBetweenSpawns = seconds; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  Engine::Routine FireAfterDelay();

  float _delayBetweenSpawns = 0;
};

} // namespace Quarn::Gameplay

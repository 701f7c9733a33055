/*
 * Fires the inherited Trigger() once, from a routine started on the first frame.
 */
#include "pools/TimeSpawnTrigger.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Gameplay {

void TimeSpawnTrigger::VisitFields(Engine::FieldVisitor& v) {
  SpawnTrigger::VisitFields(v);
  v.Field("_delayBetweenSpawns", _delayBetweenSpawns);
  // Written as a negated >= so that NaN is rejected too; a plain < 0 would let it through.
  if (!(_delayBetweenSpawns >= 0)) v.Reject("_delayBetweenSpawns", "a delay of 0 seconds or more");
}

void TimeSpawnTrigger::Start() { StartRoutine(FireAfterDelay()); }

Engine::Routine TimeSpawnTrigger::FireAfterDelay() {
  if (_delayBetweenSpawns > 0) co_await Engine::WaitSeconds{_delayBetweenSpawns};
  Trigger();
}

} // namespace Quarn::Gameplay

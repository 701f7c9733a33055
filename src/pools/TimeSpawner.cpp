/*
 * Polls the game clock each frame and, once the due time is reached, draws the next one and places
 * a copy; a missing template disables the component instead.
 */
#include "pools/TimeSpawner.h"

#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Quarn::Gameplay {

void TimeSpawner::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("template", _template);
  v.Field("_delayBetweenSpawns", _delayBetweenSpawns);
  v.Field("_timeOfNextSpawn", _timeOfNextSpawn);
  if (!_template.IsSet()) v.Reject("template", "an object template");
  if (!(_delayBetweenSpawns.x >= 0 && _delayBetweenSpawns.y >= 0))
    v.Reject("_delayBetweenSpawns", "a range of delays of 0 seconds or more");
}

void TimeSpawner::Update() {
  const auto now = static_cast<float>(Engine::Time::Now());
  if (now < _timeOfNextSpawn || !IsEnabled()) return;
  const Engine::ObjectTemplate* source = _template.Get();
  if (!source) {
    Engine::Log::Error("TimeSpawner '" + Name() + "': no template to copy ('" + _template.Path() +
                       "'); the spawner stops");
    // Without this the error would be logged again every frame, since _timeOfNextSpawn has not
    // moved.
    SetEnabled(false);
    return;
  }
  // Counted from now, not from the due time, so a late frame makes one copy with no catch-up: due
  // at 2.0, reached at 2.5 with a drawn delay of 1.0, the next is due at 3.5.
  _timeOfNextSpawn = now + Utilities::QMath::RandomFloat(_delayBetweenSpawns);
  Engine::Instantiate(*source, GetTransform().Position(), GetTransform().Rotation());
}

} // namespace Quarn::Gameplay

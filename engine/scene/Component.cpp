/*
 * Keeps one flag, _live, in step with whether a component is enabled, awake, undestroyed and on an
 * active object, and reports each flip to the scene before running OnEnable or OnDisable. While a
 * batch wakes, between BeginWake and EndWake, the same flag means only that searches can find the
 * component. Routine calls are passed to the current Runtime, with this component as owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <utility>

namespace Engine {

Component::Component() = default;

Component::~Component() {
  if (Runtime* runtime = Runtime::Current()) runtime->Routines().StopOwner(*this);
}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
Scene& Component::GetScene() const { return _gameObject->GetScene(); }
const std::string& Component::Name() const { return _gameObject->Name(); }

std::string Component::ClassName() const { return ComponentRegistry::NameOf(*this); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  RefreshLive();
}

void Component::RefreshLive() {
  if (!_gameObject) return;
  if (_waking) {
    // Findable or not as its state changes during the wake, with no callbacks yet.
    const bool findable = !_destroyed && _enabled && _gameObject->ActiveInHierarchy();
    if (findable == _live) return;
    _live = findable;
    _gameObject->GetScene().OnLiveChanged(*this);
    return;
  }
  const bool shouldLive = _awoken && !_destroyed && _enabled && _gameObject->ActiveInHierarchy();
  if (shouldLive == _live) return;
  // Stored before any callback, so an OnEnable that calls SetEnabled(false) sees a real change and
  // runs OnDisable nested inside it.
  _live = shouldLive;
  _gameObject->GetScene().OnLiveChanged(*this);
  if (shouldLive) {
    Guarded(
        "OnEnable", [&] { return ClassName(); }, [&] { OnEnable(); });
  } else {
    Guarded(
        "OnDisable", [&] { return ClassName(); }, [&] { OnDisable(); });
  }
}

void Component::BeginWake() {
  _waking = true;
  RefreshLive();
}

void Component::EndWake() {
  if (!_waking) return;
  _waking = false;
  // Found during the wake but not yet enabled: OnEnable now, or off the search lists again.
  const bool wasFindable = std::exchange(_live, false);
  RefreshLive();
  // RefreshLive saw false equal false and returned early, so the scene must be told here.
  if (wasFindable && !_live && _gameObject) _gameObject->GetScene().OnLiveChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Runtime* runtime = Runtime::Current();
  // _enabled is not tested: a disabled component on an active object may still start routines.
  if (!runtime || !_gameObject || !_gameObject->ActiveInHierarchy() || _destroyed) {
    Log::Error("Routine couldn't be started because the game object '" + (_gameObject ? Name() : std::string("?")) +
               "' is inactive");
    return {};
  }
  return runtime->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Runtime* runtime = Runtime::Current()) runtime->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (Runtime* runtime = Runtime::Current()) runtime->Routines().StopOwner(*this);
}

} // namespace Engine

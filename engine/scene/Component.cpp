#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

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
  const bool shouldLive = _awoken && !_destroyed && _enabled && _gameObject->ActiveInHierarchy();
  if (shouldLive == _live) return;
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

RoutineHandle Component::StartRoutine(Routine routine) {
  Runtime* runtime = Runtime::Current();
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

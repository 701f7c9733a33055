#pragma once
// Component: behaviour attached to a GameObject, which owns it.
//
// Life cycle, called by the engine on the frame-loop thread:
//   Awake        once, when the component is created (also on an inactive object)
//   OnEnable     each time it becomes active: enabled and its object active in the hierarchy
//   Start        once, at the start of the first frame in which it is active, before any of its
//                FixedUpdate/Update/LateUpdate
//   FixedUpdate  every fixed step (0..n per frame, scaled time)
//   Update       every frame
//   LateUpdate   every frame, after all Updates and routines
//   OnDisable    each time it stops being active (disabled, object deactivated, or destroyed)
//   OnDestroy    once, when it is destroyed, right before it is freed
// Contacts (delivered by the physics service during the fixed step): OnTriggerEnter/Exit,
// OnCollisionEnter/Exit.
// Within every phase components run by ExecutionOrder() (lower first), then by creation order.
// A component is called only in the phases its class defines (scene/ComponentPhases.h): one
// without its own Update is not visited in Update.

#include "engine/core/Log.h"
#include "engine/scene/ComponentPhases.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Scene;
class FieldVisitor;
class Collider;
struct Collision;

class Component : public Object {
public:
  Component();
  ~Component() override;

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  const std::string& Name() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy: the component is receiving updates.
  bool IsActiveAndEnabled() const { return _live; }

  // The registered class name ("Health"), or the compiler's name for unregistered classes.
  std::string ClassName() const;

  // Lower runs first in every phase. Read once, before the component's first frame.
  virtual int ExecutionOrder() const { return 0; }
  // The edited fields, described once for loading, template copies and the debug console.
  virtual void VisitFields(FieldVisitor&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Routines owned by this component. They stop when it is destroyed or its object is
  // deactivated (not when only the component is disabled). Starting one on an inactive object
  // logs an error and returns an empty handle. The routine runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Shortcuts to the owning object's lookups.
  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

private:
  friend class GameObject;
  friend class Scene;
  friend class ComponentRegistry;
  // Calls OnEnable/OnDisable when the active state changes. Returns false if nothing changed.
  void RefreshLive();
  // While its batch wakes (Awake of every component of a loaded scene or template), a component
  // that will be live is already found by scene searches, as the objects of a loaded scene are
  // there for each other's Awake; its OnEnable waits for the wake to finish.
  void BeginWake();
  void EndWake();

  GameObject* _gameObject = nullptr;
  std::uint64_t _sequence = 0;
  int _order = 0;
  std::uint8_t _phases = Phase::All; // set from the class where it is known (ComponentPhases.h)
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;
  bool _waking = false;
  bool _started = false;
  bool _dispatched = false; // taken into the scene's frame walks (at the first frame after it was added)
  bool _destroyed = false;
};

} // namespace Engine

#include "engine/scene/GameObject.h"

namespace Engine {
template <typename T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
  return _gameObject->GetComponentsInParent<T>(includeInactive);
}
} // namespace Engine

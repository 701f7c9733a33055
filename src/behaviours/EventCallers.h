#pragma once
// Event callers: components that invoke a designer-edited event list (engine/scene/EventList.h)
// when something happens, and SetActivityOnPlayerEnter, which switches one object instead.
//
//   DoActionOnKeyDown      `action` in every Update in which `keyCode` went down. The key is
//                          written by name in data ("Space", "F", "Num1"); "None" (the default)
//                          is no key at all; an unknown name fails the load at that field.
//   DoActionOnStart        on its first frame waits a uniform draw from `delay` seconds of scaled
//                          time, then invokes `action` once. Deactivating the object stops the wait.
//   DoActionOnTap          `action` once for each touch (pointer) that went down this frame.
//   DoActionOnPlayerEnter  `_action` when a collider whose object carries a Player enters its
//                          trigger; with `_once`, only the first such entry counts.
//   SetActivityOnPlayerEnter sets `_target` active (or inactive) as `_activityStateOnPlayerEnter`
//                          says when a Player's collider enters its trigger.
// Trigger entries arrive in the physics step; the others act in Update. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/input/Key.h"
#include "engine/scene/EventList.h"

#include <glm/vec2.hpp>

#include <string>

namespace Quarn::Gameplay {

class DoActionOnKeyDown : public Core::SmartScript {
public:
  std::string keyCode = "None";
  Engine::EventList action;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

private:
  Engine::Key _key = Engine::Key::Unknown; // no key: never goes down
};

class DoActionOnStart : public Core::SmartScript {
public:
  Engine::EventList action;
  glm::vec2 delay{0.0f};

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  Engine::Routine InvokeAfterDelay(float seconds);
};

class DoActionOnTap : public Core::SmartScript {
public:
  Engine::EventList action;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;
};

class DoActionOnPlayerEnter : public Core::SmartScript {
public:
  Engine::EventList _action;
  bool _once = true;
  int _playerEntersCount = 0;

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnTriggerEnter(Engine::Collider& other) override;
};

class SetActivityOnPlayerEnter : public Core::SmartScript {
public:
  bool _activityStateOnPlayerEnter = false;
  Engine::Ref<Engine::GameObject> _target;

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Quarn::Gameplay

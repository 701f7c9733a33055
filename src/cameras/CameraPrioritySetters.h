#pragma once
// The three priority setters: each sets the priority of the virtual camera on its own object to
// `_priority` at one moment, and the rig then shows the camera of highest priority.
//   SetCameraPriorityAfter       `_after` seconds of scaled time after its first frame
//   SetCameraPriorityOnGameRun   when the game starts running
//   SetCameraPriorityOnGameWin   when the game is won
// Without a virtual camera on the object nothing happens. Frame-loop thread only.

#include "core/GameStateMachineUser.h"

#include "engine/scene/Component.h"

namespace Quarn::Cameras {

// Sets the priority of the VirtualCamera on `component`'s object, if there is one.
void SetOwnCameraPriority(const Engine::Component& component, int priority);

class SetCameraPriorityAfter : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  Engine::Routine SetLater();
  int _priority = 0;
  float _after = 0;
};

class SetCameraPriorityOnGameRun : public Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnGameRun() override { SetOwnCameraPriority(*this, _priority); }

private:
  int _priority = 0;
};

class SetCameraPriorityOnGameWin : public Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnGameWin() override { SetOwnCameraPriority(*this, _priority); }

private:
  int _priority = 0;
};

} // namespace Quarn::Cameras

#pragma once
// Components of the `physics` sandbox scene: a target the on-screen joystick moves, agents that
// chase it round an obstacle, a trigger that logs who enters it and crates that report landing.
// Each writes what happened into the run's summary (Engine::RunReport), so a headless run with a
// scripted input file shows it in one line.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <string>

namespace Quarn::Utilities {
class SexyOverlap;
}

// Moves its object across the ground by the scene's first JoystickControl (x right, y forward).
// Reports the distance travelled as "targetTravelled".
class JoystickMover : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

private:
  float _speed = 4.0f;
  float _travelled = 0.0f;
};

// Sets its NavMeshAgent's destination to the target every `_repathFrames` frames. The first time
// it comes within `_reachDistance` of the target it logs it and counts one "agentsReached".
// "agentCornersMax" is the largest number of path corners seen (above 1: it walks round something).
class TargetChaser : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

private:
  Engine::Ref<Engine::GameObject> _target;
  int _repathFrames = 10;
  float _reachDistance = 1.5f;
  bool _reached = false;
};

// Logs every entry into the TriggerEnterRelay beside it ("Trigger 'Zone' entered by 'Crate 2'")
// and counts "triggerEntries".
class TriggerLogger : public Engine::Component {
public:
  void OnEnable() override;
  void OnDisable() override;

private:
  void Entered(Engine::Transform& entering, Engine::Transform& relay);
};

// Counts one "cratesLanded" at its object's first collision.
class LandingCounter : public Engine::Component {
public:
  void OnCollisionEnter(const Engine::Collision& collision) override;

private:
  bool _landed = false;
};

// Reports the largest number of colliders the SexyOverlap beside it touched, as `_reportKey`.
class OverlapReporter : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void LateUpdate() override;

private:
  std::string _reportKey = "sensorTouchesMax";
  int _max = 0;
};

// Registers the classes above by name for scene files.
void RegisterPhysicsSandboxTypes();

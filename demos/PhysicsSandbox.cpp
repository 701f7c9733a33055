/*
 * Small components that try out movement, navigation, triggers, collisions and overlaps and write
 * what they saw to the run report. The joystick moves an object, a chaser sends its agent after a
 * target, and the other three listen for a trigger entry, a landing or the number of touched
 * objects. They share no state except the report, where several instances may write to the same
 * key.
 */
#include "demos/PhysicsSandbox.h"

#include "utilities/SexyOverlap.h"
#include "utilities/TriggerEnterRelay.h"

#include "engine/core/Log.h"
#include "engine/input/JoystickControl.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

void JoystickMover::VisitFields(Engine::FieldVisitor& v) { v.Field("_speed", _speed); }

void JoystickMover::Update() {
  auto* joystick = GetScene().FindFirst<Engine::JoystickControl>();
  if (!joystick) return;
  // The stick's vertical axis moves along z, and the step scales with frame time: full right at
  // speed 5 with 0.02 s gives 0.1 on x.
  const glm::vec3 step =
      glm::vec3(joystick->Horizontal(), 0.0f, joystick->Vertical()) * _speed * Engine::Time::DeltaTime();
  if (step == glm::vec3(0.0f)) return;
  GetTransform().Translate(step, Engine::Space::World);
  _travelled += glm::length(step);
  // Just the reported value is rounded; _travelled keeps its precision, so small steps are not
  // lost.
  Engine::RunReport::Set("targetTravelled", std::round(_travelled * 100.0) / 100.0);
}

void TargetChaser::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_target", _target);
  v.Field("_repathFrames", _repathFrames);
  v.Field("_reachDistance", _reachDistance);
}

void TargetChaser::Update() {
  Engine::GameObject* target = _target.Get();
  auto* agent = GetComponent<Engine::NavMeshAgent>();
  if (!target || !agent) return;
  const glm::vec3 goal = target->GetTransform().Position();
  // At least 1, as a period of 0 would be a modulo by zero. With 10 the path is renewed on frames
  // 10, 20, 30; with 0 or less, on every frame.
  const auto period = static_cast<std::uint64_t>(std::max(_repathFrames, 1));
  if (Engine::Time::FrameCount() % period == 0) agent->SetDestination(goal);

  const double corners = static_cast<double>(agent->PathCorners().size());
  const auto& values = Engine::RunReport::Values();
  auto known = values.find("agentCornersMax");
  // The key is shared, so it holds the largest corner count of any chaser. std::get throws on
  // another type, so the key must stay a double.
  if (known == values.end() || std::get<double>(known->second) < corners)
    Engine::RunReport::Set("agentCornersMax", corners);

  glm::vec3 offset = GetTransform().Position() - goal;
  // Height is ignored: the distance is measured on the ground plane.
  offset.y = 0.0f;
  // _reached stays set, so an agent is counted once even if the target moves off and is caught
  // again.
  if (!_reached && glm::length(offset) <= _reachDistance) {
    _reached = true;
    Engine::Log::Info("Agent '" + GetGameObject().Name() + "' reached '" + target->Name() + "'");
    Engine::RunReport::Add("agentsReached", 1);
  }
}

void TriggerLogger::OnEnable() {
  if (auto* relay = GetComponent<Quarn::Utilities::TriggerEnterRelay>())
    relay->OnEnter.Subscribe(*this,
                             [this](Engine::Transform& entering, Engine::Transform& self) { Entered(entering, self); });
}

void TriggerLogger::OnDisable() {
  // Pairs with OnEnable: without it, switching the object off and on would leave two subscriptions
  // and count each entry twice.
  if (auto* relay = GetComponent<Quarn::Utilities::TriggerEnterRelay>()) relay->OnEnter.UnsubscribeOwner(*this);
}

void TriggerLogger::Entered(Engine::Transform& entering, Engine::Transform& relay) {
  Engine::Log::Info("Trigger '" + relay.GetGameObject().Name() + "' entered by '" + entering.GetGameObject().Name() +
                    "'");
  Engine::RunReport::Add("triggerEntries", 1);
}

void LandingCounter::OnCollisionEnter(const Engine::Collision&) {
  // A crate that bounces or touches something else later is not counted again.
  if (_landed) return;
  _landed = true;
  Engine::RunReport::Add("cratesLanded", 1);
}

void OverlapReporter::VisitFields(Engine::FieldVisitor& v) { v.Field("_reportKey", _reportKey); }

void OverlapReporter::LateUpdate() {
  auto* sensor = GetComponent<Quarn::Utilities::SexyOverlap>();
  if (!sensor) return;
  const int touched = static_cast<int>(sensor->AllTouched().size());
  // Only a new peak is written: after 2, 5, 3 the report stays at 5.
  if (touched <= _max) return;
  _max = touched;
  Engine::RunReport::Set(_reportKey, static_cast<double>(_max));
}

void RegisterPhysicsSandboxTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<JoystickMover>("JoystickMover");
  ComponentRegistry::Add<TargetChaser>("TargetChaser");
  ComponentRegistry::Add<TriggerLogger>("TriggerLogger");
  ComponentRegistry::Add<LandingCounter>("LandingCounter");
  ComponentRegistry::Add<OverlapReporter>("OverlapReporter");
}

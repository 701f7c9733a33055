/*
 * Moves an object to and fro about the position it had at the start, and counts frames and fixed
 * steps into the run summary. The mover derives its position from elapsed time, so Start has to
 * record the origin before the first Update.
 */
#include "demos/SandboxComponents.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Time.h"

#include <cmath>

void SandboxMover::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_velocity", _velocity);
  v.Field("_range", _range);
}

void SandboxMover::Start() { _origin = GetTransform().Position(); }

void SandboxMover::Update() {
  const float step = Engine::Time::DeltaTime();
  _travelled += step;
  // Ping-pong along the velocity, _range units each way.
  const float speed = glm::length(_velocity);
  if (speed <= 0.0f || _range <= 0.0f) return;
  // Seconds per sweep: range 2 at speed 1 gives 4, so after 5 s the phase is 1.25, the offset 0.75
  // and the object 1 unit past its origin.
  const float period = 2.0f * _range / speed;
  const float phase = std::fmod(_travelled, 2.0f * period) / period; // 0..2
  const float offset = phase < 1.0f ? phase : 2.0f - phase;          // 0..1..0
  GetTransform().SetPosition(_origin + glm::normalize(_velocity) * (offset * 2.0f * _range - _range));
}

void FrameCounter::VisitFields(Engine::FieldVisitor& v) { v.Field("_reportKey", _reportKey); }

void FrameCounter::Update() {
  ++_frames;
  Engine::RunReport::Set(_reportKey, static_cast<double>(_frames));
}

void FrameCounter::FixedUpdate() {
  ++_fixedSteps;
  Engine::RunReport::Set(_reportKey + "FixedSteps", static_cast<double>(_fixedSteps));
}

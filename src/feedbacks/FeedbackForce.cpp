/*
 * Pushes the Owner's rigid body, either along a direction chosen by axis type and scaled by
 * _force, or by a raw vector. Play checks the Owner and its body first, then asks Direction for
 * the unit vector.
 */
#include "feedbacks/FeedbackForce.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/geometric.hpp>

namespace Quarn {

namespace {

glm::vec3 Normalised(const glm::vec3& difference) {
  const float length = glm::length(difference);
  // Dividing by a length near zero would give huge or invalid components, so coinciding points
  // yield no direction.
  return length < 1e-5f ? glm::vec3(0.0f) : difference / length;
}

} // namespace

void FeedbackForce::VisitFields(Engine::FieldVisitor& v) {
  static constexpr Engine::EnumEntry modes[] = {
      {0, "Force"}, {1, "Acceleration"}, {2, "Impulse"}, {3, "VelocityChange"}};
  FeedbackBase::VisitFields(v);
  v.Field("_axisType", _axisType);
  v.Field("_force", _force);
  v.Field("_forceVector", _forceVector);
  // The visitor works on an int, so the mode is copied out and written back, which also covers
  // loading.
  int mode = static_cast<int>(_forceMode);
  v.Enum("_forceMode", mode, modes);
  _forceMode = static_cast<Engine::ForceMode>(mode);
}

glm::vec3 FeedbackForce::Direction(const Engine::Transform& body) const {
  const Engine::Transform* owner = OwnerTransform();
  const Engine::Transform* target = TargetTransform();
  switch (_axisType) {
  case AxisType::Forward:
    return body.Forward();
  case AxisType::Right:
    return body.Right();
  case AxisType::Up:
    return body.Up();
  case AxisType::ToTarget:
    // With the owner at x = 3 and the target at x = 1 this gives (1, 0, 0), and a _force of 10
    // pushes by (10, 0, 0).
    return owner && target ? Normalised(owner->Position() - target->Position()) : glm::vec3(0.0f);
  case AxisType::FromTarget:
    return owner && target ? Normalised(target->Position() - owner->Position()) : glm::vec3(0.0f);
  case AxisType::None:
    break;
  }
  return glm::vec3(0.0f);
}

void FeedbackForce::Play() {
  Engine::GameObject* owner = Owner.Get();
  if (!Require(owner, "Owner")) return;
  Engine::Rigidbody* body = owner->GetComponent<Engine::Rigidbody>();
  if (!body) {
    ReportMissing("Owner '" + owner->Name() + "'", "has no Rigidbody");
    return;
  }
  if (_axisType == AxisType::None)
    body->AddForce(_forceVector, _forceMode);
  else
    body->AddForce(Direction(owner->GetTransform()) * _force, _forceMode);
}

} // namespace Quarn

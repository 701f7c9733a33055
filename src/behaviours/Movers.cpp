/*
 * Small components that rewrite their object's transform, for the most part in an update method.
 * Several first capture a reference in Awake or Start, such as a speed, a pose, a former parent or
 * a camera, and then apply it repeatedly. Those captured values are not refreshed by the updates,
 * so later changes to their sources need a new capture.
 */
#include "behaviours/Movers.h"

#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Quarn::Gameplay {

void AxisMover::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_speed", _speed);
  v.Field("_axis", _axis);
  v.Field("canMove", canMove);
}

void AxisMover::Update() {
  if (!canMove) return;
  Engine::Transform& transform = GetTransform();
  // `_axis` is not normalised, so its length scales the speed: speed 2 along (1, 0, 0) moves 0.04
  // units in 0.02 seconds.
  transform.SetPosition(transform.Position() + _axis * _speed * Engine::Time::DeltaTime());
}

void Rotator::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_speed", _speed);
  v.Field("speed", speed);
  v.Field("_randomizeSign", _randomizeSign);
  v.Field("_isLocal", _isLocal);
  v.Field("_axis", _axis);
  v.Field("_updateType", _updateType);
  v.Field("_useRigidbody", _useRigidbody);
  v.Field("speedFactor", speedFactor);
  v.Field("CalculatedSpeed", CalculatedSpeed);
  v.Field("isRandom", isRandom);
  v.Field("_torqueVector", _torqueVector);
  v.Field("_rigidbody", _rigidbody);
}

// Overwrites whatever `_rigidbody`, CalculatedSpeed and `_torqueVector` held before.
void Rotator::Awake() {
  _rigidbody = Engine::Ref<Engine::Rigidbody>(Get<Engine::Rigidbody>());
  RecalculateSpeed();
  InitTorqueVector();
}

void Rotator::RecalculateSpeed() {
  // Without isRandom both ends of the range are `speed`, so the draw has only one possible result.
  CalculatedSpeed = Utilities::QMath::RandomFloat(Speed());
  if (_randomizeSign) CalculatedSpeed *= static_cast<float>(Utilities::QMath::RandomSign());
}

// Turn reads only the stored vector, so a later change of `_axis` takes effect once this is called
// again.
void Rotator::InitTorqueVector() { _torqueVector = glm::normalize(Utilities::AlongAxis(_axis, 1.0f)); }

void Rotator::Update() {
  // The three update hooks test for different values of `_updateType`, so at most one of them
  // turns the object and no step is applied twice.
  if (_updateType == Core::UpdateType::EveryFrame) Turn(Engine::Time::DeltaTime());
}
void Rotator::FixedUpdate() {
  if (_updateType == Core::UpdateType::EveryPhysicsStep) Turn(Engine::Time::DeltaTime());
}
void Rotator::LateUpdate() {
  if (_updateType == Core::UpdateType::EveryLateFrame) Turn(Engine::Time::DeltaTime());
}

void Rotator::Turn(float deltaTime) {
  // At 90 degrees per second, factor 1 and 0.02 seconds, the step is 1.8 degrees about the chosen
  // axis.
  const glm::vec3 step = _torqueVector * CalculatedSpeed * speedFactor * deltaTime;
  Engine::Transform& transform = GetTransform();
  if (_useRigidbody) {
    // The body serves only as a condition here: without one the object does not turn at all.
    // Multiplying the step on the right applies it in the object's own frame.
    if (_rigidbody.Get()) transform.SetRotation(transform.Rotation() * Engine::Transform::EulerToQuat(step));
  } else if (!_isLocal) {
    transform.Rotate(step);
  } else {
    transform.SetEulerAngles(transform.EulerAngles() + step);
  }
}

void TransformFreezer::VisitFields(Engine::FieldVisitor& v) {
  v.Field("freezeX", freezeX);
  v.Field("freezeY", freezeY);
  v.Field("freezeZ", freezeZ);
  v.Field("freezeRotation", freezeRotation);
  v.Field("initialPosition", initialPosition);
  v.Field("initialRotation", initialRotation);
}

void TransformFreezer::Awake() {
  initialPosition = GetTransform().Position();
  initialRotation = GetTransform().Rotation();
}

void TransformFreezer::Update() {
  Engine::Transform& transform = GetTransform();
  glm::vec3 position = transform.Position();
  // Frozen coordinates are replaced one by one, so the free ones keep whatever other code gave
  // them.
  if (freezeX) position.x = initialPosition.x;
  if (freezeY) position.y = initialPosition.y;
  if (freezeZ) position.z = initialPosition.z;
  transform.SetPosition(position);
  if (freezeRotation) transform.SetRotation(initialRotation);
}

void RotationIgnorer::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_target", _target);
  v.Field("_originalSwift", _originalSwift);
}

void RotationIgnorer::Start() {
  Engine::Transform& transform = GetTransform();
  // Must be read before the parent is dropped, because afterwards the local position is no longer
  // relative to it. Update adds it as a world offset: (0, 2, 0) keeps the object 2 units up the
  // world y axis from the target, however that is turned or scaled.
  _originalSwift = transform.LocalPosition();
  Engine::Transform* parent = transform.Parent();
  // With no parent the reference stays empty and Update leaves the position alone.
  _target = Engine::Ref<Engine::GameObject>(parent ? &parent->GetGameObject() : nullptr);
  transform.SetParent(nullptr);
}

void RotationIgnorer::Update() {
  if (Engine::GameObject* target = _target.Get())
    GetTransform().SetPosition(target->GetTransform().Position() + _originalSwift);
}

void FaceToCamera::VisitFields(Engine::FieldVisitor& v) { v.Field("_mainCamera", _mainCamera); }

void FaceToCamera::Start() { _mainCamera = Engine::Ref<Engine::Camera>(GetScene().FindFirst<Engine::Camera>()); }

void FaceToCamera::Update() {
  // The camera is looked up once in Start; if it goes away, the object keeps its last orientation.
  if (Engine::Camera* camera = _mainCamera.Get()) GetTransform().LookAt(camera->GetTransform().Position());
}

void SetNullParentOnStart::Start() { GetTransform().SetParent(nullptr); }

} // namespace Quarn::Gameplay

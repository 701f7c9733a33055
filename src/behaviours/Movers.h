#pragma once
// Movers and followers that designers drop on an object.
//
//   AxisMover          every Update, while `canMove`: position += _axis x _speed x frame time.
//   Rotator            turns its object by _torqueVector x CalculatedSpeed x speedFactor x frame
//                      time (degrees) in the update `_updateType` names: with `_useRigidbody` the
//                      body's rotation is followed by the step (a kinematic body is moved from its
//                      transform before the physics step; a dynamic one is turned in place);
//                      otherwise about its own axes, or, with `_isLocal`, by adding the step to
//                      the world Euler angles. Awake takes the rigid body on the object, draws the
//                      speed (RecalculateSpeed) and sets _torqueVector to the unit vector of `_axis`.
//   TransformFreezer   records position and rotation in Awake; every Update puts back each frozen
//                      coordinate and, with `freezeRotation`, the rotation.
//   RotationIgnorer    on its first frame keeps its local position as `_originalSwift`, takes its
//                      parent as `_target` and leaves it; every Update its position is the
//                      target's + `_originalSwift`, whatever the target's rotation. A target gone:
//                      it stays where it is.
//   FaceToCamera       on its first frame takes the first active camera; every Update looks at it.
//   SetNullParentOnStart leaves its parent on its first frame (keeping its world pose).
// Frame-loop thread only.

#include "core/SmartScript.h"
#include "core/UpdateType.h"
#include "utilities/Axis.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Quarn::Gameplay {

class AxisMover : public Core::SmartScript {
public:
  float _speed = 0.0f;
  glm::vec3 _axis{0.0f};
  bool canMove = true;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;
};

class Rotator : public Core::SmartScript {
public:
  glm::vec2 _speed{0.0f};
  float speed = 0.0f;
  bool _randomizeSign = false;
  bool _isLocal = false;
  Utilities::Axis _axis = Utilities::Axis::Z;
  Core::UpdateType _updateType = Core::UpdateType::EveryFrame;
  bool _useRigidbody = false;
  float speedFactor = 1.0f;
  float CalculatedSpeed = 0.0f;
  bool isRandom = false;
  glm::vec3 _torqueVector{0.0f};
  Engine::Ref<Engine::Rigidbody> _rigidbody;

  // `_speed` when isRandom, else (speed, speed).
  glm::vec2 Speed() const { return isRandom ? _speed : glm::vec2(speed); }
  // CalculatedSpeed = a uniform draw from Speed(), with a random sign when `_randomizeSign`.
  void RecalculateSpeed();
  void SwitchRandomness() { isRandom = !isRandom; }
  void InitTorqueVector();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

private:
  void Turn(float deltaTime);
};

class TransformFreezer : public Core::SmartScript {
public:
  bool freezeX = false;
  bool freezeY = false;
  bool freezeZ = false;
  bool freezeRotation = false;
  glm::vec3 initialPosition{0.0f};
  glm::quat initialRotation{1, 0, 0, 0};

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
};

class RotationIgnorer : public Core::SmartScript {
public:
  Engine::Ref<Engine::GameObject> _target;
  glm::vec3 _originalSwift{0.0f};

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

class FaceToCamera : public Core::SmartScript {
public:
  Engine::Ref<Engine::Camera> _mainCamera;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

class SetNullParentOnStart : public Core::SmartScript {
public:
  void Start() override;
};

} // namespace Quarn::Gameplay

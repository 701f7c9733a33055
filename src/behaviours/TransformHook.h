#pragma once
// TransformHook: keeps its object on a target's position (and rotation, with `hookRotation`).
//
// First frame (Start, virtual: PlayerHook extends it): `target` goes through SetTarget, which
// ignores an absent value; otherwise it stores the target, leaves the parent when
// `deattachParentOnStart`, and with `useInitialSwift` records `_initialSwift` = own position -
// target position. In the update `_updateType` names: each axis whose `_followAxes` component is
// within 0.01 of 1 takes the target's coordinate + `_initialSwift`, the others keep theirs; with
// `followSmoothness` >= 0 the position moves there by critically damped smoothing (smooth time
// `followSmoothness`, no speed cap, the current frame time, velocity kept in `_followVelocity`),
// below 0 it jumps there. No target (never set, or destroyed) and `destroyOnParentNull`: the
// hook's object is destroyed. `_isEditor` is kept for data written by an editor; there is none here.
//
// PlayerHook: the same, then targets the first active Player's object.
// Frame-loop thread only.

#include "core/SmartScript.h"
#include "core/UpdateType.h"

#include <glm/vec3.hpp>

namespace Quarn::Gameplay {

class TransformHook : public Core::SmartScript {
public:
  Engine::Ref<Engine::GameObject> target;
  float followSmoothness = -1.0f;
  bool hookRotation = false;
  bool deattachParentOnStart = true;
  bool useInitialSwift = true;
  bool destroyOnParentNull = true;
  bool _isEditor = false;
  glm::vec3 _followAxes{1.0f};
  Core::UpdateType _updateType = Core::UpdateType::EveryFrame;
  glm::vec3 _initialSwift{0.0f};
  glm::vec3 _followVelocity{0.0f};

  void SetTarget(Engine::GameObject* value);
  bool HasTarget() const { return target.Get() != nullptr; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

private:
  void Follow(float deltaTime);
};

class PlayerHook : public TransformHook {
public:
  void Start() override;
};

// The critically damped step towards `target` used by TransformHook (smooth time clamped to at
// least 0.0001 s; never overshoots the target).
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

} // namespace Quarn::Gameplay

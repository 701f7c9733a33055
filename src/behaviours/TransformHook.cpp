/*
 * Moves an object after a target through one shared step, Follow, which the three update callbacks
 * call according to _updateType. Start passes the configured target to SetTarget, which may
 * measure the offset that Follow later adds to the target's position. SmoothDamp makes the gradual
 * movement and carries its speed from call to call in _followVelocity.
 */
#include "behaviours/TransformHook.h"

#include "core/Unit.h"
#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Quarn::Gameplay {

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Polynomial approximation of exp(-x), within (0, 1] for x >= 0, so a long frame does not blow
  // the motion up. Smooth time 0.5 and step 0.1 give omega 4, x 0.4 and decay about 0.670; from
  // rest at 0 towards 10 the output is 10 - 14 x 0.670, about 0.62.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = target + (change + temp) * decay;
  // Past the target: stop on it rather than swing back.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
  }
  return output;
}

void TransformHook::VisitFields(Engine::FieldVisitor& v) {
  v.Field("target", target);
  v.Field("followSmoothness", followSmoothness);
  v.Field("hookRotation", hookRotation);
  v.Field("deattachParentOnStart", deattachParentOnStart);
  v.Field("useInitialSwift", useInitialSwift);
  v.Field("destroyOnParentNull", destroyOnParentNull);
  v.Field("_isEditor", _isEditor);
  v.Field("_followAxes", _followAxes);
  v.Field("_updateType", _updateType);
  v.Field("_initialSwift", _initialSwift);
  v.Field("_followVelocity", _followVelocity);
}

// Null returns before the store, so an earlier target survives. Detaching comes before the offset
// is measured; without useInitialSwift the configured _initialSwift stays and still applies in
// Follow.
void TransformHook::SetTarget(Engine::GameObject* value) {
  if (!value) return;
  target = Engine::Ref<Engine::GameObject>(value);
  if (deattachParentOnStart) GetTransform().SetParent(nullptr);
  if (useInitialSwift) _initialSwift = GetTransform().Position() - value->GetTransform().Position();
}

void TransformHook::Start() { SetTarget(target.Get()); }

// The second SetTarget measures the offset again, now from the player; with no player found, the
// configured target remains.
void PlayerHook::Start() {
  TransformHook::Start();
  if (auto* player = GetScene().FindFirst<Core::Player>()) SetTarget(&player->GetGameObject());
}

void TransformHook::Update() {
  if (_updateType == Core::UpdateType::EveryFrame) Follow(Engine::Time::DeltaTime());
}
void TransformHook::FixedUpdate() {
  if (_updateType == Core::UpdateType::EveryPhysicsStep) Follow(Engine::Time::DeltaTime());
}
void TransformHook::LateUpdate() {
  if (_updateType == Core::UpdateType::EveryLateFrame) Follow(Engine::Time::DeltaTime());
}

void TransformHook::Follow(float deltaTime) {
  Engine::GameObject* followed = target.Get();
  if (!followed) {
    if (destroyOnParentNull && !GetGameObject().IsDestroyPending()) Engine::Destroy(GetGameObject());
    return;
  }
  Engine::Transform& transform = GetTransform();
  const Engine::Transform& goal = followed->GetTransform();
  const glm::vec3 aim = goal.Position() + _initialSwift;
  // Starting from the own position leaves unselected axes with no distance to cover.
  glm::vec3 wanted = transform.Position();
  for (int axis = 0; axis < 3; ++axis)
    if (Utilities::QMath::Almost(_followAxes[axis], 1.0f)) wanted[axis] = aim[axis];
  if (followSmoothness >= 0.0f)
    transform.SetPosition(SmoothDamp(transform.Position(), wanted, _followVelocity, followSmoothness, deltaTime));
  else
    transform.SetPosition(wanted);
  if (hookRotation) transform.SetRotation(goal.Rotation());
}

} // namespace Quarn::Gameplay

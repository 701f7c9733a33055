/*
 * Starts an endless turn of the camera when the game is won and raises its priority.
 */
#include "levels/FinishCamera.h"

#include "cameras/CameraPrioritySetters.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

void FinishCamera::VisitFields(Engine::FieldVisitor& v) {
  v.Field("rotateSpeed", rotateSpeed);
  v.Field("rotateVector", rotateVector);
}

void FinishCamera::OnGameWin() {
  Engine::Transform& transform = GetTransform();
  const glm::vec3 start = transform.LocalEulerAngles();
  // Angles follow start + turn * turns: a yaw of 10 with a rotateVector yaw of 30 reaches 55 at
  // 1.5 turns.
  const glm::vec3 turn = rotateVector;
  // The tween has no end and captures the transform by reference, so it must stop once this object
  // is gone.
  Engine::Ref<Engine::GameObject> owner(GetGameObject());
  // The turn count grows by one per loop (incremental), so every loop goes on from the last.
  Engine::Tweens::Value<float>(
      0.0f, 1.0f, rotateSpeed,
      [&transform, start, turn](const float& turns) { transform.SetLocalEulerAngles(start + turn * turns); })
      .SetEase(Engine::Ease::Linear)
      .SetLoops(-1, Engine::LoopType::Incremental)
      .SetTarget(&transform)
      .SetAlive([owner] { return owner.IsAlive(); });
  Quarn::Cameras::SetOwnCameraPriority(*this, kPriority);
}

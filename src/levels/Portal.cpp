/*
 * Breaks a portal once: it is detached, its pieces are released, its extras are hidden, and a
 * delayed tween shrinks and then destroys it.
 */
#include "levels/Portal.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

void Portal::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("rigidbodies", rigidbodies);
  v.Field("toOff", toOff);
  v.Field("spawnEnemyFeedback", spawnEnemyFeedback);
}

void Portal::Break() {
  if (_broken) return;
  _broken = true;
  Engine::Transform& transform = GetTransform();
  // Once detached, the portal no longer depends on its old parent staying alive or active while it
  // waits to shrink.
  transform.SetParent(nullptr, true);
  for (const Engine::Ref<Engine::Rigidbody>& piece : rigidbodies)
    if (Engine::Rigidbody* body = piece.Get()) body->SetIsKinematic(false);
  for (const Engine::Ref<Engine::GameObject>& off : toOff)
    if (Engine::GameObject* object = off.Get()) object->SetActive(false);
  // The callback runs about 7 s later (5 of delay, 2 of shrinking), so it holds a Ref and checks
  // it.
  const Engine::Ref<Engine::GameObject> self(&GetGameObject());
  Engine::DoScale(transform, 0.0f, kShrinkDuration)
      .SetDelay(kBreakDelay)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([self] {
        if (Engine::GameObject* object = self.Get()) Engine::Destroy(*object);
      });
}

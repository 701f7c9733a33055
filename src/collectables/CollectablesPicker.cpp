/*
 * Turns trigger contacts into picks: the collectable's own effect runs first, then Picked tells
 * the listeners, then the feedback plays.
 */
#include "collectables/CollectablesPicker.h"

#include "collectables/Collectable.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Gameplay {

void CollectablesPicker::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("feedbackOnPickup", feedbackOnPickup);
}

void CollectablesPicker::OnTriggerEnter(Engine::Collider& other) {
  ICollectable* collectable = other.GetGameObject().GetComponent<ICollectable>();
  // Pick throws on a second call, so a collectable still waiting for its removal is filtered out
  // here.
  if (!collectable || collectable->IsPicked()) return;
  collectable->Pick(GetGameObject());
  Picked.Invoke(GetGameObject());
  if (FeedbackPlayer* feedback = feedbackOnPickup.Get()) feedback->Play(&GetTransform());
}

} // namespace Quarn::Gameplay

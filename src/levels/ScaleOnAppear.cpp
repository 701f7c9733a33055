/*
 * Replays a grow-in tween each time the object is enabled, keeping its handle so that disabling
 * can undo it.
 */
#include "levels/ScaleOnAppear.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

void ScaleOnAppear::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("endScale", endScale);
  v.Field("scaleDuration", scaleDuration);
  if (scaleDuration < 0) v.Reject("scaleDuration", "seconds, 0 or more");
}

void ScaleOnAppear::OnEnable() {
  GetTransform().SetLocalScale(glm::vec3(0.0f));
  scaleTween = Engine::DoScale(GetTransform(), endScale, scaleDuration);
  scaleTween.SetEase(Engine::Ease::Linear);
}

void ScaleOnAppear::OnDisable() {
  // Rewinding comes first: once killed, the tween could no longer bring the scale back to its
  // start.
  scaleTween.Rewind();
  scaleTween.Kill();
}

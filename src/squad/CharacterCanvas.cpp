/*
 * Turns a member's health bar to face the camera, keeping references set in data and looking up
 * the empty ones.
 */
#include "squad/CharacterCanvas.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void CharacterCanvas::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("HealthBar", HealthBar);
  v.Field("currentCamera", currentCamera);
}

void CharacterCanvas::Awake() {
  if (!HealthBar) HealthBar = Engine::Ref<Quarn::Gameplay::HealthBar>(ChildrenGet<Quarn::Gameplay::HealthBar>());
  if (!currentCamera) currentCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetScene()));
}

void CharacterCanvas::LateUpdate() {
  // Retried while no camera is held, since a scene load may run Awake before one can be found.
  if (!currentCamera) currentCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetScene()));
  if (const Engine::Camera* camera = currentCamera.Get()) GetTransform().SetForward(camera->GetTransform().Forward());
}

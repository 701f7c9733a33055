#pragma once
// CharacterCanvas: a member's health bar that always faces the camera. It takes the main camera
// (the object tagged "MainCamera", else the scene's first Camera) when created, or on the first
// LateUpdate that finds one, and after every update sets its own forward to the camera's
// forward, so the bar is seen face-on. `HealthBar` is bound to the member's Health by the member.
// Frame-loop thread only.

#include "combat/HealthBar.h"

#include "core/SmartScript.h"

#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"

class CharacterCanvas : public Quarn::Core::SmartScript {
public:
  Engine::Ref<Quarn::Gameplay::HealthBar> HealthBar;
  Engine::Ref<Engine::Camera> currentCamera;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
};

/*
 * Moves an object to the point where a pointer ray meets the chosen layers, for as long as a drag
 * lasts. OnClickDown opens the drag, and Update polls the input and closes it through OnClickUp.
 * IsDragging makes a repeated call at either end do nothing.
 */
#include "behaviours/DragByMouseOnSurface.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiScreen.h"

namespace Quarn::Gameplay {

namespace {
constexpr float kRayLength = 999.0f;
}

void DragByMouseOnSurface::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_surface", _surface);
  v.Field("_offset", _offset);
  v.Field("_originalRotation", _originalRotation);
  v.Field("canDrag", canDrag);
  v.Field("IsDragging", IsDragging);
  v.Field("_rb", _rb);
}

void DragByMouseOnSurface::Start() { _rb = Engine::Ref<Engine::Rigidbody>(Get<Engine::Rigidbody>()); }

void DragByMouseOnSurface::OnClickDown() {
  if (!canDrag || IsDragging) return;
  IsDragging = true;
  if (Engine::Rigidbody* body = _rb.Get()) {
    Engine::BodyFreeze freeze = body->Constraints();
    // The current constraints are read first, so position axes that were already frozen stay
    // frozen.
    freeze.rotation = glm::bvec3(true);
    body->SetConstraints(freeze);
  }
  GetTransform().SetEulerAngles(_originalRotation);
}

void DragByMouseOnSurface::OnClickUp() {
  if (!IsDragging) return;
  IsDragging = false;
  if (Engine::Rigidbody* body = _rb.Get()) body->SetConstraints({});
}

void DragByMouseOnSurface::Update() {
  const Engine::Input* input = Engine::InputSystem::CurrentInput();
  const bool held = input && input->PrimaryHeld();
  // `held` is false when there is no input, so the short circuit protects the dereference, and
  // losing the input also ends the drag.
  if (!held || input->PrimaryReleased()) OnClickUp();
  if (!held || !IsDragging || !canDrag) return;
  const Engine::Camera* camera = Engine::Camera::Main(GetScene());
  if (!camera) return;
  const glm::vec2 screen = glm::vec2(Engine::UiScreen::Size());
  // Pixels become fractions of the screen: (960, 270) on 1920 x 1080 gives (0.5, 0.25).
  const Engine::Ray ray = camera->ViewportPointToRay(input->PointerPosition() / screen);
  if (const auto hit = Engine::Physics::Raycast(ray.origin, ray.direction, kRayLength, _surface))
    GetTransform().SetPosition(hit->point + _offset);
}

} // namespace Quarn::Gameplay

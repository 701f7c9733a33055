#pragma once
// DragByMouseOnSurface: drags its object over the colliders of `_surface` under the primary
// pointer. OnClickDown is bound to a pointer-down event in data (registered as the action
// "DragByMouseOnSurface.OnClickDown").
//
//   Start        takes the rigid body on its object (`_rb`).
//   OnClickDown  when `canDrag` and not dragging: starts dragging, freezes the body's rotation
//                and sets the Euler angles to `_originalRotation`.
//   OnClickUp    when dragging: stops and releases the body's constraints.
//   Update       the primary pointer went up this frame or is not held: OnClickUp; then, while it
//                is held, dragging and `canDrag`: a ray from the main camera through the pointer,
//                up to 999 units on `_surface`; on a hit the object moves to the hit point +
//                `_offset`. Pointer pixels map to the camera's viewport by the screen's size
//                (Engine::UiScreen).
// Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"

#include <glm/vec3.hpp>

namespace Quarn::Gameplay {

class DragByMouseOnSurface : public Core::SmartScript {
public:
  Engine::LayerMask _surface;
  glm::vec3 _offset{0.0f};
  glm::vec3 _originalRotation{0.0f};
  bool canDrag = true;
  bool IsDragging = false;
  Engine::Ref<Engine::Rigidbody> _rb;

  void OnClickDown();
  void OnClickUp();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

} // namespace Quarn::Gameplay

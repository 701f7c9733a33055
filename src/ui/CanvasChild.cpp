/*
 * Reparents its object to the scene's canvas at start, skipping an object that carries that
 * canvas, which cannot parent itself.
 */
#include "ui/CanvasChild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace Quarn::UI {

void CanvasChild::Start() {
  Engine::Canvas* canvas = GetGameObject().GetScene().FindFirst<Engine::Canvas>();
  if (!canvas || &canvas->GetGameObject() == &GetGameObject()) return;
  GetGameObject().GetTransform().SetParent(&canvas->GetGameObject().GetTransform(), true);
}

} // namespace Quarn::UI

/*
 * Sends each debug shape to the installed drawer if there is one, else to the current debug
 * overlay, else nowhere.
 */
#include "utilities/QGizmos.h"

#include "engine/platform/DebugOverlay.h"

namespace Quarn::Utilities {

namespace {
// A function-local static is built on first use, so a drawer can be installed even during static
// initialisation.
QGizmos::Drawer& CurrentDrawer() {
  static QGizmos::Drawer drawer;
  return drawer;
}
} // namespace

void QGizmos::SetDrawer(Drawer drawer) { CurrentDrawer() = std::move(drawer); }

void QGizmos::Sphere(glm::vec3 p, float r, Engine::Color c) {
  if (auto& drawer = CurrentDrawer())
    drawer(GizmoShape::Sphere, p, glm::vec3(r), c);
  else if (auto* overlay = Engine::DebugOverlay::Current())
    overlay->AddSphere(p, r, c.ToVec4());
}

void QGizmos::Box(glm::vec3 p, glm::vec3 r, Engine::Color c) {
  if (auto& drawer = CurrentDrawer())
    drawer(GizmoShape::Box, p, r, c);
  else if (auto* overlay = Engine::DebugOverlay::Current())
    overlay->AddBox(p, r, c.ToVec4());
}

} // namespace Quarn::Utilities

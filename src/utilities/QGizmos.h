#pragma once
// QGizmos: debug shapes for an editor or debug view. By default they are wire shapes of the
// engine's debug overlay (Engine::DebugOverlay, toggled by F3), shown for the frame they are drawn
// in and ignored while it is off; a view with its own drawing installs a drawer (SetDrawer) that
// takes them instead. Game code may call them freely: without either they do nothing.

#include "engine/core/Color.h"

#include <functional>

#include <glm/vec3.hpp>

namespace Quarn::Utilities {

enum class GizmoShape { Sphere, Box };

class QGizmos {
public:
  using Drawer = std::function<void(GizmoShape shape, glm::vec3 position, glm::vec3 size, Engine::Color color)>;
  // An empty drawer gives the shapes back to the debug overlay.
  static void SetDrawer(Drawer drawer);

  // A sphere of radius r at p (the overlay draws both forms as wire).
  static void Sphere(glm::vec3 p, float r, Engine::Color c);
  static void SphereWire(glm::vec3 p, float r, Engine::Color c) { Sphere(p, r, c); }
  // A box of size r at p.
  static void Box(glm::vec3 p, glm::vec3 r, Engine::Color c);
};

} // namespace Quarn::Utilities

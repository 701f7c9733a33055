#pragma once
// QGizmos: debug shapes for an editor or debug view. Nothing is drawn unless a view installs a
// drawer (SetDrawer); without one the calls do nothing, so game code may call them freely.

#include "engine/core/Color.h"

#include <functional>

#include <glm/vec3.hpp>

namespace Quarn::Utilities {

enum class GizmoShape { Sphere, Box };

class QGizmos {
public:
  using Drawer = std::function<void(GizmoShape shape, glm::vec3 position, glm::vec3 size, Engine::Color color)>;
  static void SetDrawer(Drawer drawer);

  // A filled sphere of radius r at p (the wire form draws the same filled sphere).
  static void Sphere(glm::vec3 p, float r, Engine::Color c);
  static void SphereWire(glm::vec3 p, float r, Engine::Color c) { Sphere(p, r, c); }
  // A filled box of size r at p.
  static void Box(glm::vec3 p, glm::vec3 r, Engine::Color c);
};

} // namespace Quarn::Utilities

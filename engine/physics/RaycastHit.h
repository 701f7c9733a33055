#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/ShapeRef.h"

namespace Engine {

struct RaycastHit {
  glm::vec3 point{0.0f};  // world space
  glm::vec3 normal{0.0f}; // world space, unit, facing the ray
  float distance = 0.0f;  // from the ray's origin
  ShapeRef shape;
};

} // namespace Engine

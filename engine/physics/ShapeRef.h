#pragma once
// Names one shape of one body, as contacts and queries report it.

#include <cstdint>

#include "engine/physics/BodyId.h"

namespace Engine {

struct ShapeRef {
  BodyId body;
  int shape = -1;             // the index AddShape / CreateBody gave the shape
  std::uint64_t userData = 0; // the shape's userData at the time of the report

  friend bool operator==(const ShapeRef&, const ShapeRef&) = default;
};

} // namespace Engine

#pragma once
// Axis: the framework's axis choice for single-value moves and turns (X = 0, Y = 1, Z = 2).
// Written in data by name ("X", "Y", "Z").

#include "engine/scene/FieldVisitor.h"

#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

namespace Quarn::Utilities {

enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

inline std::span<const Engine::EnumEntry> EnumEntries(Axis) {
  static constexpr Engine::EnumEntry entries[] = {{0, "X"}, {1, "Y"}, {2, "Z"}};
  return entries;
}

// The vector (v, 0, 0), (0, v, 0) or (0, 0, v).
inline glm::vec3 AlongAxis(Axis axis, float v) {
  switch (axis) {
  case Axis::Y:
    return {0, v, 0};
  case Axis::Z:
    return {0, 0, v};
  case Axis::X:
    break;
  }
  return {v, 0, 0};
}

} // namespace Quarn::Utilities

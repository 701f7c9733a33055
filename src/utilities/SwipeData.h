#pragma once
// A swipe as QSwipes reports it: `startPosition` is the touch's latest position and `endPosition`
// the reference point the swipe was measured from (screen pixels, origin bottom-left, y up).

#include <glm/vec2.hpp>

#include <cstdint>
#include <span>

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Utilities {

enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
std::span<const Engine::EnumEntry> EnumEntries(SwipeDirection);

struct SwipeData {
  glm::vec2 startPosition{0.0f};
  glm::vec2 endPosition{0.0f};
  SwipeDirection direction = SwipeDirection::Up;
};

} // namespace Quarn::Utilities

#pragma once
// One pointer as the Input service sees it this frame: the mouse's left button or one finger.

#include <glm/vec2.hpp>

#include <cstdint>

namespace Engine {

// Touches keep the platform's finger id (unique while the finger is down); the mouse uses MouseId.
using PointerId = std::int64_t;
inline constexpr PointerId MouseId = -1;

enum class PointerKind { Mouse, Touch };

struct Pointer {
  PointerId id = 0;
  PointerKind kind = PointerKind::Touch;
  glm::vec2 position{0.0f};     // now, in screen pixels (origin bottom-left, y up)
  glm::vec2 downPosition{0.0f}; // where it went down
  glm::vec2 delta{0.0f};        // movement during this frame
  bool pressed = false;         // went down this frame
  bool held = false;            // is down now (false from the frame it goes up)
  bool released = false;        // went up this frame; the pointer is gone next frame
  bool moved = false;           // its position changed this frame
  bool startedOverUi = false;   // the UI hook answered yes where it went down
};

} // namespace Engine

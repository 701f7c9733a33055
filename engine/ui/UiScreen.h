#pragma once
// The screen the UI lays out on: its size in pixels and its safe area (the part not covered by
// notches, rounded corners or system bars). Process-wide, main thread only.
//
// Coordinates are screen pixels with the origin at the bottom left (as the UI draws). The size is
// set by whoever owns the window (UiSystem::Draw sets it from the drawable each frame); until then
// it is the UI's reference resolution, 1080 x 1920. The safe area is the full screen unless a
// platform layer sets one; setting a new size keeps an explicit safe area. Insets (SetSafeInsets)
// instead cut bands off the top and bottom of whatever size the screen has: a notch simulated on
// a desktop window (cropfire --safe-area).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>

namespace Engine {

// An axis-aligned rectangle: position of the bottom-left corner and size.
struct UiRect {
  glm::vec2 min{0, 0};
  glm::vec2 size{0, 0};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

class UiScreen {
public:
  static glm::ivec2 Size();
  static void SetSize(glm::ivec2 pixels);

  // The safe area, in screen pixels (bottom-left origin).
  static UiRect SafeArea();
  static void SetSafeArea(const UiRect& area);
  // The safe area is the screen less `top` pixels at the top and `bottom` at the bottom, following
  // later size changes (replaces an explicit area; bands taller than the screen leave none).
  static void SetSafeInsets(int top, int bottom);
  // Back to "the whole screen" (drops an explicit area and insets).
  static void ResetSafeArea();
};

} // namespace Engine

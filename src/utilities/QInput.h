#pragma once
// QInput: the input questions the game asks each frame, answered from the running engine's Input
// (engine/input): the primary pointer (the left mouse button, or the first finger on a phone), the
// direction keys (each arrow key or its WASD twin counts), whether the pointer is over a UI
// element (the UI layer's hook), and conversions of swipe vectors into angles and directions.
// Screen positions are pixels from the bottom-left corner, y up. Without an InputSystem nothing is
// pressed and the pointer sits at (0, 0). Frame-loop thread only.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace Quarn::Utilities {

class QInput {
public:
  static glm::vec3 MousePosition(); // z = 0
  static bool IsMousePressed();     // went down this frame
  static bool IsMousePressing();    // is held
  static bool IsMouseReleased();    // went up this frame
  static bool IsAnyKeyPressing();   // some key is held

  static bool IsLeftPressed();
  static bool IsLeftPressing();
  static bool IsLeftReleased();
  static bool IsRightPressed();
  static bool IsRightPressing();
  static bool IsRightReleased();
  static bool IsUpPressed();
  static bool IsUpPressing();
  static bool IsUpReleased();
  static bool IsDownPressed();
  static bool IsDownPressing();
  static bool IsDownReleased();

  static bool IsMouseOverUI();

  // Clockwise degrees from screen up (0, 1) to the swipe, in (0, 360]: up 360, right 90,
  // down 180, left 270.
  static float GetAngleFromSwipe(glm::vec2 swipe);
  // The direction against the swipe by the sector its angle falls in, measured from `offset`:
  // [-45, 45] (0, -1); [45, 135] (-1, 0); [135, 225] (0, 1); [225, 314] (1, 0); else (0, 0).
  static glm::vec2 GetDirectionVectorFromSwipe(glm::vec2 swipe, float offset = 0.0f);
  // x from the held right (1, wins) or left (-1) key; the vertical from down (-1, wins) or up (1),
  // on z when is3d, else on y. `swipe` is not used.
  static glm::vec3 GetDirectionVectorFromArrowKeys(glm::vec2 swipe, bool is3d = true);
  // The same; before returning, calls left, right, up, down (those given), in that order, for
  // each of the four keys that is held.
  static glm::vec3 GetDirectionVectorFromArrowKeys(glm::vec2 swipe, const std::function<void()>& left,
                                                   const std::function<void()>& right, const std::function<void()>& up,
                                                   const std::function<void()>& down, bool is3d = true);
};

} // namespace Quarn::Utilities

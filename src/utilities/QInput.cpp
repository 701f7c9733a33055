/*
 * Answers input questions by asking the engine's current Input, fetched anew on each call and
 * never stored. The direction queries go through three helpers that accept either of two keys, and
 * the arrow-key vector is built from the held queries. Swipe conversion is arithmetic on top of
 * MathSugar::Angle360 and reads no input.
 */
#include "utilities/QInput.h"

#include "utilities/MathSugar.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace Quarn::Utilities {

namespace {

using Engine::Key;

// May be null, so callers test it before use and then report nothing pressed.
const Engine::Input* Current() { return Engine::InputSystem::CurrentInput(); }

bool Pressed(Key a, Key b) {
  const Engine::Input* input = Current();
  return input && (input->KeyPressed(a) || input->KeyPressed(b));
}
bool Held(Key a, Key b) {
  const Engine::Input* input = Current();
  return input && (input->KeyHeld(a) || input->KeyHeld(b));
}
// Either key is enough: letting go of one reports a release even while its twin is still held.
bool Released(Key a, Key b) {
  const Engine::Input* input = Current();
  return input && (input->KeyReleased(a) || input->KeyReleased(b));
}

} // namespace

glm::vec3 QInput::MousePosition() {
  const Engine::Input* input = Current();
  if (!input) return glm::vec3(0.0f);
  const glm::vec2 position = input->PointerPosition();
  return {position.x, position.y, 0.0f};
}

bool QInput::IsMousePressed() { return Current() && Current()->PrimaryPressed(); }
bool QInput::IsMousePressing() { return Current() && Current()->PrimaryHeld(); }
bool QInput::IsAnyKeyPressing() { return Current() && Current()->AnyKeyHeld(); }
bool QInput::IsMouseReleased() { return Current() && Current()->PrimaryReleased(); }

bool QInput::IsLeftPressed() { return Pressed(Key::Left, Key::A); }
bool QInput::IsLeftPressing() { return Held(Key::Left, Key::A); }
bool QInput::IsLeftReleased() { return Released(Key::Left, Key::A); }
bool QInput::IsRightPressed() { return Pressed(Key::Right, Key::D); }
bool QInput::IsRightPressing() { return Held(Key::Right, Key::D); }
bool QInput::IsRightReleased() { return Released(Key::Right, Key::D); }
bool QInput::IsUpPressed() { return Pressed(Key::Up, Key::W); }
bool QInput::IsUpPressing() { return Held(Key::Up, Key::W); }
bool QInput::IsUpReleased() { return Released(Key::Up, Key::W); }
bool QInput::IsDownPressed() { return Pressed(Key::Down, Key::S); }
bool QInput::IsDownPressing() { return Held(Key::Down, Key::S); }
bool QInput::IsDownReleased() { return Released(Key::Down, Key::S); }

bool QInput::IsMouseOverUI() { return Current() && Current()->IsPointerOverUi(); }

// Angle360 runs counter-clockwise, so subtracting from 360 makes it clockwise: a swipe (1, 0)
// measures 270 and gives 90. A zero swipe measures 0 and gives 360.
float QInput::GetAngleFromSwipe(glm::vec2 swipe) { return 360.0f - MathSugar::Angle360(glm::vec2(0.0f, 1.0f), swipe); }

glm::vec2 QInput::GetDirectionVectorFromSwipe(glm::vec2 swipe, float offset) {
  const float a = GetAngleFromSwipe(swipe);
  // Both ends of a sector are included and the tests run in order, so a shared edge goes to the
  // earlier one: with offset 0, exactly 45 gives (0, -1), while 90 gives (-1, 0).
  if (offset - 45.0f <= a && a <= offset + 45.0f) return {0.0f, -1.0f};
  if (offset + 45.0f <= a && a <= offset + 135.0f) return {-1.0f, 0.0f};
  if (offset + 135.0f <= a && a <= offset + 225.0f) return {0.0f, 1.0f};
  if (offset + 225.0f <= a && a <= offset + 314.0f) return {1.0f, 0.0f};
  return {0.0f, 0.0f};
}

glm::vec3 QInput::GetDirectionVectorFromArrowKeys(glm::vec2 swipe, bool is3d) {
  // Null callbacks become empty std::function objects, which the full overload skips.
  return GetDirectionVectorFromArrowKeys(swipe, nullptr, nullptr, nullptr, nullptr, is3d);
}

glm::vec3 QInput::GetDirectionVectorFromArrowKeys(glm::vec2, const std::function<void()>& left,
                                                  const std::function<void()>& right, const std::function<void()>& up,
                                                  const std::function<void()>& down, bool is3d) {
  // The keys are sampled once, before any callback runs, so a callback cannot change the returned
  // vector. With left and right both held, x is 1 yet both callbacks run.
  const bool l = IsLeftPressing(), r = IsRightPressing(), u = IsUpPressing(), d = IsDownPressing();
  const float x = r ? 1.0f : l ? -1.0f : 0.0f;
  const float vertical = d ? -1.0f : u ? 1.0f : 0.0f;
  if (l && left) left();
  if (r && right) right();
  if (u && up) up();
  if (d && down) down();
  return is3d ? glm::vec3(x, 0.0f, vertical) : glm::vec3(x, vertical, 0.0f);
}

} // namespace Quarn::Utilities

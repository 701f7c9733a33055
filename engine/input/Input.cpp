/*
 * Turns a stream of pointer and key events into state that game code can read for one frame.
 * BeginFrame clears the previous frame's edges, then the feeding calls change pointer records and
 * key bits. A pointer that goes up keeps its record until the next BeginFrame, so its release can
 * still be seen. The primary pointer is stored as an id and looked up on use, because the records
 * move as the vector changes.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Engine {

void Input::BeginFrame() {
  std::erase_if(_pointers, [](const Pointer& pointer) { return pointer.released; });
  for (Pointer& pointer : _pointers) {
    pointer.pressed = false;
    pointer.moved = false;
    pointer.delta = glm::vec2(0.0f);
  }
  // Runs after the erase above: a primary released last frame is no longer found, so its id is
  // forgotten here.
  if (_primaryId && !Find(*_primaryId)) _primaryId.reset();
  _primaryPressed = false;
  _primaryReleased = false;
  for (std::uint8_t& state : _keys) state &= heldBit;
  _scroll = glm::vec2(0.0f);
}

void Input::PointerDown(PointerId id, glm::vec2 position, PointerKind kind) {
  if (Pointer* existing = Find(id); existing && existing->held) {
    // A missed up from the platform: treat the second down as a move.
    PointerMove(id, position);
    return;
  }
  // Must be worked out before the new record is added, which would otherwise count as a held
  // pointer itself.
  const bool becomesPrimary = !AnyPointerHeld();
  // The same id may go down again in the frame it went up (a quick second tap): it is a new
  // press, so the old record gives way.
  std::erase_if(_pointers, [id](const Pointer& pointer) { return pointer.id == id; });
  // Finger 1 was primary and lifted this frame while finger 2 stayed down: its new press must not
  // inherit the primary role through the old id.
  if (!becomesPrimary && _primaryId == id) _primaryId.reset();
  Pointer& pointer = _pointers.emplace_back();
  pointer.id = id;
  pointer.kind = kind;
  pointer.position = pointer.downPosition = position;
  pointer.pressed = pointer.held = true;
  pointer.startedOverUi = IsOverUi(position);
  if (becomesPrimary) {
    _primaryId = id;
    _primaryPressed = true;
    _pointerPosition = position;
  }
}

void Input::PointerMove(PointerId id, glm::vec2 position) {
  Pointer* pointer = Find(id);
  if (!pointer || !pointer->held) {
    // Hovering moves the reported position only while no primary pointer is held, so it cannot
    // override a drag.
    if (id == MouseId && !PrimaryHeld()) _pointerPosition = position;
    return;
  }
  if (position != pointer->position) {
    // Several moves in one frame add up: x going 10, 14, 11 gives a delta of 1, with moved still
    // true.
    pointer->delta += position - pointer->position;
    pointer->position = position;
    pointer->moved = true;
  }
  if (_primaryId == id) _pointerPosition = position;
}

void Input::PointerUp(PointerId id, glm::vec2 position) {
  Pointer* pointer = Find(id);
  if (!pointer || !pointer->held) return;
  // Comes before held is cleared, because PointerMove ignores pointers that are not held and the
  // last stretch of movement would be lost.
  PointerMove(id, position);
  pointer->held = false;
  pointer->released = true;
  if (_primaryId == id) _primaryReleased = true;
}

void Input::KeyDown(Key key) {
  if (key == Key::Unknown) return;
  std::uint8_t& state = _keys[static_cast<int>(key)];
  if (state & heldBit) return;
  state |= heldBit | pressedBit;
}

void Input::KeyUp(Key key) {
  if (key == Key::Unknown) return;
  std::uint8_t& state = _keys[static_cast<int>(key)];
  if (!(state & heldBit)) return;
  // The pressed bit is kept, so a tap within one frame goes from 0 to 3 to 6: pressed and
  // released, not held.
  state = static_cast<std::uint8_t>((state & ~heldBit) | releasedBit);
}

void Input::AddScroll(glm::vec2 delta) { _scroll += delta; }

void Input::SetGamepadStick(glm::vec2 axes) { _gamepadStick = axes; }

void Input::SetScriptedJoystick(glm::vec2 axes) { _scriptedJoystick = axes; }

void Input::ReleaseAll() {
  for (int key = 1; key < KeyCount; ++key) KeyUp(static_cast<Key>(key));
  // Copy the ids first: PointerUp looks pointers up by id.
  std::vector<std::pair<PointerId, glm::vec2>> held;
  for (const Pointer& pointer : _pointers)
    if (pointer.held) held.emplace_back(pointer.id, pointer.position);
  // Passing each pointer's own position releases it without adding movement.
  for (const auto& [id, position] : held) PointerUp(id, position);
  _gamepadStick = glm::vec2(0.0f);
}

bool Input::PrimaryHeld() const {
  const Pointer* primary = Primary();
  return primary && primary->held;
}

const Pointer* Input::Primary() const { return _primaryId ? FindPointer(*_primaryId) : nullptr; }

const Pointer* Input::FindPointer(PointerId id) const {
  for (const Pointer& pointer : _pointers)
    if (pointer.id == id) return &pointer;
  return nullptr;
}

// The cast is sound because this overload runs only on a non-const Input.
Pointer* Input::Find(PointerId id) { return const_cast<Pointer*>(std::as_const(*this).FindPointer(id)); }

bool Input::AnyKeyHeld() const {
  return std::any_of(_keys.begin(), _keys.end(), [](std::uint8_t key) { return (key & heldBit) != 0; });
}

bool Input::AnyPointerHeld() const {
  return std::any_of(_pointers.begin(), _pointers.end(), [](const Pointer& pointer) { return pointer.held; });
}

Key Input::NamedKey(std::string_view name) {
  const std::optional<Key> key = KeyFromName(name);
  assert(key && "Input: no key has this name; see KeyName in engine/input/Key.h for the names");
  // With asserts compiled out, an unknown name reads as Key::Unknown, which KeyDown never marks,
  // so the queries answer false.
  return key.value_or(Key::Unknown);
}

} // namespace Engine

#pragma once
// Keyboard keys by physical position, named after the US layout ("W" is the key left of "E"
// on any layout, so WASD steering works on every keyboard). Names are what scripted input files
// and Input::KeyHeld("...") use; matching a name ignores case.

#include "engine/scene/FieldVisitor.h"

#include <optional>
#include <span>
#include <string_view>

namespace Engine {

// clang-format off
enum class Key : int {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Left, Right, Up, Down,
  Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma, Period, Slash,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Back, // the phone's back button (Android reports it as a key)
  Count
};
// clang-format on

inline constexpr int KeyCount = static_cast<int>(Key::Count);

// "A", "Num1", "Left", "Space", "F5", ...; "Unknown" for Key::Unknown.
std::string_view KeyName(Key key);
// The key with this name, ignoring case; digits alone ("1") name the number keys. Empty when
// no key has the name.
std::optional<Key> KeyFromName(std::string_view name);
// Keys as edited fields, by the names above ("_key": "Space").
std::span<const EnumEntry> EnumEntries(Key);

} // namespace Engine

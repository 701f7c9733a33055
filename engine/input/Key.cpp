/*
 * Converts keys to names and back through one table indexed by the enum's value. The table must
 * follow the order of Key exactly: a name out of place would shift each lookup, the script format
 * and the edited fields together.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace Engine {

namespace {

// clang-format off
constexpr std::array<std::string_view, KeyCount> names = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Left", "Right", "Up", "Down",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe", "Grave",
    "Comma", "Period", "Slash",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Back",
};
// clang-format on

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

} // namespace

std::string_view KeyName(Key key) {
  const int index = static_cast<int>(key);
  // A number cast to Key may lie outside the table; it reads as "Unknown".
  if (index < 0 || index >= KeyCount) return names[0];
  return names[index];
}

std::span<const EnumEntry> EnumEntries(Key) {
  static const std::array<EnumEntry, KeyCount> entries = [] {
    std::array<EnumEntry, KeyCount> all{};
    // The views cover whole string literals, so data() is a zero-terminated name that lives as
    // long as the program.
    for (int i = 0; i < KeyCount; ++i) all[i] = {i, names[i].data()};
    return all;
  }();
  return entries;
}

std::optional<Key> KeyFromName(std::string_view name) {
  // "7" becomes Num0 + 7, which is Num7; this relies on the number keys being consecutive in Key.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
  // Starts at 1 so that the word "Unknown" gives an empty result rather than a key.
  for (int i = 1; i < KeyCount; ++i)
    if (SameIgnoringCase(names[i], name)) return static_cast<Key>(i);
  return std::nullopt;
}

} // namespace Engine

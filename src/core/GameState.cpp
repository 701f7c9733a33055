/*
 * Takes a state's printable name from its runtime type, so subclasses need no override, and names
 * the start states for data.
 */
#include "core/GameState.h"

#include "core/TypeName.h"

#include <array>

namespace Quarn::Core {

std::string GameState::ToString() const { return ShortTypeName(typeid(*this)); }

std::span<const Engine::EnumEntry> EnumEntries(CommonGameState) {
  static constexpr std::array<Engine::EnumEntry, 3> entries{{{0, "None"}, {1, "Running"}, {2, "Menu"}}};
  return entries;
}

} // namespace Quarn::Core

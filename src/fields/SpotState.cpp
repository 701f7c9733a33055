/*
 * Pairs each spot state's number with its name in data.
 */
#include "fields/SpotState.h"

#include <array>

std::span<const Engine::EnumEntry> EnumEntries(SpotState) {
  // The returned span only points at the entries, so they must outlive the call.
  static constexpr std::array<Engine::EnumEntry, 2> entries{{{1, "Growing"}, {2, "Ready"}}};
  return entries;
}

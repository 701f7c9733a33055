#pragma once
// SpotState: where a field spot is in its cycle. Written by name in data ("Growing", "Ready").

#include "engine/scene/FieldVisitor.h"

#include <cstdint>
#include <span>

enum class SpotState : std::int32_t {
  Growing = 1, // cut, waiting for the field's regrowth
  Ready = 2,   // grown, can be cut
};

std::span<const Engine::EnumEntry> EnumEntries(SpotState);

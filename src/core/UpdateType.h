#pragma once
// UpdateType: in which of the engine's updates a component does its work. Written by name in data
// ("EveryFrame", "EveryPhysicsStep", "EveryLateFrame").

#include "engine/scene/FieldVisitor.h"

#include <cstdint>
#include <span>

namespace Quarn::Core {

enum class UpdateType : std::int32_t {
  EveryFrame = 0,       // Update, by the frame time
  EveryPhysicsStep = 1, // FixedUpdate, by the physics step
  EveryLateFrame = 2,   // LateUpdate, by the frame time, after all other per-frame work
};

inline std::span<const Engine::EnumEntry> EnumEntries(UpdateType) {
  static constexpr Engine::EnumEntry entries[] = {{0, "EveryFrame"}, {1, "EveryPhysicsStep"}, {2, "EveryLateFrame"}};
  return entries;
}

} // namespace Quarn::Core

#pragma once
// Weak handle to a body of a PhysicsWorld. A handle goes stale when its body is destroyed: the
// slot's generation is bumped, so an old handle never reaches a body created later in the same
// slot. PhysicsWorld::IsValid is the cheap check; see PhysicsWorld.h for what each call does with
// a stale handle.

#include <cstdint>
#include <functional>

namespace Engine {

struct BodyId {
  // Slot index plus one, so that zero can mean "no body".
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool IsNull() const { return index == 0; }
  friend bool operator==(BodyId, BodyId) = default;
};

} // namespace Engine

template <> struct std::hash<Engine::BodyId> {
  std::size_t operator()(Engine::BodyId id) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t(id.generation) << 32) | id.index);
  }
};

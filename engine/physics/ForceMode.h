#pragma once

#include <cstdint>

namespace Engine {

// How PhysicsWorld::AddForce / AddTorque read their vector.
enum class ForceMode : std::uint8_t {
  Force,          // mass * distance / time^2, applied over the next step (dv = F / m * dt)
  Acceleration,   // distance / time^2, applied over the next step regardless of mass (dv = a * dt)
  Impulse,        // mass * distance / time, applied at once (dv = J / m)
  VelocityChange, // distance / time, applied at once regardless of mass (dv = v)
};

} // namespace Engine

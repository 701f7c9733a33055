#pragma once
// Contacts reported by PhysicsWorld::Step: which pairs of shapes began or stopped touching.

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/ShapeRef.h"

namespace Engine {

enum class ContactType : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

struct ContactPoint {
  glm::vec3 point{0.0f};   // world space, midway between the two surfaces
  glm::vec3 normal{0.0f};  // world space, unit, pointing from b towards a
  float separation = 0.0f; // negative while the shapes penetrate
};

// A pair is a trigger pair when either shape is a trigger. Enter is reported once when a pair
// starts touching; Exit once when it stops (or when either shape is disabled or its body changes
// layer, kind or collision detection). Removing a shape or destroying a body drops its pairs
// without an Exit: the caller is tearing that shape down and its userData may be gone.
struct ContactEvent {
  ContactType type = ContactType::TriggerEnter;
  ShapeRef a;
  ShapeRef b;
  std::uint8_t pointCount = 0; // Enter events carry up to four points; Exit events none
  std::array<ContactPoint, 4> points{};

  bool IsTrigger() const { return type == ContactType::TriggerEnter || type == ContactType::TriggerExit; }
  bool IsEnter() const { return type == ContactType::TriggerEnter || type == ContactType::CollisionEnter; }
};

} // namespace Engine

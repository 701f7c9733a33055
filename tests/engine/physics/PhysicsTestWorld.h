/*
 * Gives the physics tests settings from the game's file, a short way to describe a body, and
 * checks on contact events.
 */
#pragma once
// Small helpers shared by the physics tests: a world with the game's layers and one-line bodies.

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace Engine::PhysicsTest {

inline PhysicsSettings GameSettings() {
  auto loaded = PhysicsSettings::Load(CROPFIRE_DATA_DIR "/settings/PhysicsSettings.json");
  // If the file cannot be loaded, the caller gets default settings and no error.
  return loaded ? loaded.Value() : PhysicsSettings();
}

inline BodyDesc Body(BodyKind kind, glm::vec3 position, std::vector<ShapeDesc> shapes, int layer = 0) {
  BodyDesc d;
  d.kind = kind;
  d.position = position;
  d.shapes = std::move(shapes);
  d.layer = layer;
  return d;
}

inline int CountEvents(const PhysicsWorld& world, ContactType type) {
  auto events = world.Contacts();
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) { return e.type == type; }));
}

// Matches either order, so callers need not know which body the event lists first.
inline bool Involves(const ContactEvent& e, BodyId a, BodyId b) {
  return (e.a.body == a && e.b.body == b) || (e.a.body == b && e.b.body == a);
}

} // namespace Engine::PhysicsTest

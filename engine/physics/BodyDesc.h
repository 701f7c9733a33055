#pragma once
// What a physics body is made of: its kind, pose, layer, motion settings and shapes.
// Plain data: PhysicsWorld::CreateBody copies it; later changes go through PhysicsWorld calls.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

enum class BodyKind : std::uint8_t {
  Static,    // never moves by itself; may be moved from its transform (SetPose) between steps
  Kinematic, // moved only by SetPose; pushes dynamic bodies, is not pushed
  Dynamic,   // moved by the simulation; reports its pose after each step
};

enum class ShapeType : std::uint8_t { Sphere, Box, Capsule };

// One collider of a body, in the body's local space. A body with several shapes is a compound.
struct ShapeDesc {
  ShapeType type = ShapeType::Sphere;
  glm::vec3 centre{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 size{1.0f};       // box: full edge lengths
  float radius = 0.5f;        // sphere and capsule
  float height = 2.0f;        // capsule: total height along local Y, caps included
  bool isTrigger = false;     // reports trigger contacts, never pushes or is pushed
  bool enabled = true;        // a disabled shape takes no part in contacts or queries
  std::uint64_t userData = 0; // the caller's own tag, handed back in contacts and query results

  static ShapeDesc Sphere(float radius, glm::vec3 centre = glm::vec3(0.0f)) {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    d.centre = centre;
    return d;
  }
  static ShapeDesc Box(glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f)) {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    d.centre = centre;
    return d;
  }
  static ShapeDesc Capsule(float radius, float height, glm::vec3 centre = glm::vec3(0.0f)) {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    d.centre = centre;
    return d;
  }
  ShapeDesc& Trigger(bool on = true) {
    isTrigger = on;
    return *this;
  }
  ShapeDesc& Data(std::uint64_t value) {
    userData = value;
    return *this;
  }
};

// Per world axis: true locks that axis of motion.
struct BodyFreeze {
  glm::bvec3 position{false};
  glm::bvec3 rotation{false};
};

struct BodyDesc {
  BodyKind kind = BodyKind::Static;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int layer = 0; // 0..31
  // Dynamic bodies only; the body's origin is its centre of mass.
  float mass = 1.0f;
  float drag = 0.0f;         // linear: velocity loses drag * dt of itself per step
  float angularDrag = 0.05f; // the same for angular velocity
  bool useGravity = true;
  bool detectCollisions = true; // off: no contacts of any kind; queries still find the body
  BodyFreeze freeze;
  std::vector<ShapeDesc> shapes;
};

} // namespace Engine

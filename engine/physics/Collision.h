#pragma once
// What Component::OnCollisionEnter / OnCollisionExit receive. Pointers are valid for the call only.

#include <span>

#include "engine/physics/ContactEvent.h"

namespace Engine {

class Collider;
class Rigidbody;
class GameObject;

struct Collision {
  Collider* collider = nullptr;     // the other collider
  Rigidbody* rigidbody = nullptr;   // the other collider's rigid body, or null
  GameObject* gameObject = nullptr; // the other collider's object
  // Enter: up to four points, normals pointing from the other collider towards the receiver's.
  // Exit: none.
  std::span<const ContactPoint> contacts;
};

} // namespace Engine

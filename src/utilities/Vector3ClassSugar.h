#pragma once
// Vector3ClassSugar: change one coordinate of a transform's or rigid body's vector in place:
//   Vector3ClassSugar::Position(transform).SetY(0);
// Reading x/y/z reads the whole vector; writing one reads it, replaces that component and writes
// it back. The target is held by a weak handle: an absent or destroyed target throws
// std::invalid_argument("target"), at creation or at use. Frame-loop thread only.

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>

#include <functional>

namespace Quarn::Utilities {

class Vector3Class {
public:
  Vector3Class(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter)
      : _getter(std::move(getter)), _setter(std::move(setter)) {}

  float x() const { return _getter().x; }
  float y() const { return _getter().y; }
  float z() const { return _getter().z; }
  void SetX(float value) { Set(0, value); }
  void SetY(float value) { Set(1, value); }
  void SetZ(float value) { Set(2, value); }

private:
  void Set(int index, float value) {
    glm::vec3 v = _getter();
    v[index] = value;
    _setter(v);
  }
  std::function<glm::vec3()> _getter;
  std::function<void(glm::vec3)> _setter;
};

class Vector3ClassSugar {
public:
  static Vector3Class Position(Engine::Transform* target);
  static Vector3Class LocalPosition(Engine::Transform* target);
  static Vector3Class Euler(Engine::Transform* target);
  static Vector3Class LocalEuler(Engine::Transform* target);
  static Vector3Class Velocity(Engine::Rigidbody* target);
};

} // namespace Quarn::Utilities

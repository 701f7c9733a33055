#pragma once
// A box on a scene object that feeds the navigation bake: walkable ground, an obstacle that
// carves the ground, or an area whose ground can be switched off and on at run time (a door).
// Plain data: NavMeshSurface reads every active box when it bakes; moving a box afterwards
// changes nothing until the next bake. The box follows its object's position, rotation and scale.

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/vec3.hpp>

#include <span>

namespace Engine {

class NavMeshBuilder;

enum class NavBoxKind { Ground, Obstacle, Area };
std::span<const EnumEntry> EnumEntries(NavBoxKind);

class NavMeshBox : public Component {
public:
  NavBoxKind Kind() const { return _kind; }
  void SetKind(NavBoxKind kind) { _kind = kind; }
  // Area id (1..62) given to the ground inside an Area box.
  int AreaId() const { return _area; }
  void SetAreaId(int area) { _area = area; }
  // Centre and size in the object's own space.
  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& center) { _center = center; }
  const glm::vec3& Size() const { return _size; }
  void SetSize(const glm::vec3& size) { _size = size; }

  // Adds this box, in world space, to a bake.
  void AddTo(NavMeshBuilder& builder) const;

  void VisitFields(FieldVisitor& v) override;

private:
  NavBoxKind _kind = NavBoxKind::Ground;
  int _area = 1;
  glm::vec3 _center{0.0f};
  glm::vec3 _size{1.0f};
};

} // namespace Engine

/*
 * Turns a scene box into one world-space call on the navigation builder, chosen by its kind, and
 * loads its fields with a range check on the area id.
 */
#include "engine/navigation/NavMeshBox.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/common.hpp>

#include <string>

namespace Engine {

std::span<const EnumEntry> EnumEntries(NavBoxKind) {
  static constexpr EnumEntry entries[] = {{static_cast<int>(NavBoxKind::Ground), "Ground"},
                                          {static_cast<int>(NavBoxKind::Obstacle), "Obstacle"},
                                          {static_cast<int>(NavBoxKind::Area), "Area"}};
  return entries;
}

void NavMeshBox::AddTo(NavMeshBuilder& builder) const {
  const Transform& transform = GetTransform();
  // The absolute value keeps a mirrored object's half extents positive: size 1 at scale -4 gives
  // 2.
  const NavBox box{transform.TransformPoint(_center), glm::abs(_size * transform.LossyScale()) * 0.5f,
                   transform.Rotation()};
  switch (_kind) {
  case NavBoxKind::Ground:
    builder.AddGroundBox(box);
    break;
  case NavBoxKind::Obstacle:
    builder.AddObstacleBox(box);
    break;
  case NavBoxKind::Area:
    builder.MarkArea(box, _area);
    break;
  }
}

void NavMeshBox::VisitFields(FieldVisitor& v) {
  v.Field("_kind", _kind);
  v.Field("_area", _area);
  // Checked for all three kinds, since the kind may change later. SetAreaId takes any value; Build
  // then rejects a bad mark.
  if (_area < 1 || _area > NavMesh::kMaxArea) v.Reject("_area", "an area id from 1 to " + std::to_string(NavMesh::kMaxArea));
  v.Field("_center", _center);
  v.Field("_size", _size);
}

} // namespace Engine

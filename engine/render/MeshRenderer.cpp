/*
 * Gives mesh kinds the names they carry in data and hands a renderer's mesh, material values and
 * shadow flag to a field visitor under underscore-prefixed keys.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/FieldVisitor.h"

#include <algorithm>

namespace Engine {

std::span<const EnumEntry> EnumEntries(MeshKind) {
  // Static storage keeps the returned span valid after the call.
  static constexpr EnumEntry entries[] = {
      {static_cast<int>(MeshKind::Box), "Box"},         {static_cast<int>(MeshKind::Sphere), "Sphere"},
      {static_cast<int>(MeshKind::Capsule), "Capsule"}, {static_cast<int>(MeshKind::Cylinder), "Cylinder"},
      {static_cast<int>(MeshKind::Cone), "Cone"},       {static_cast<int>(MeshKind::Plane), "Plane"},
      {static_cast<int>(MeshKind::Quad), "Quad"}};
  return entries;
}

void MeshRenderer::VisitFields(FieldVisitor& visitor) {
  // The material's texture is not visited, so it has to be set from code.
  visitor.Field("_mesh", mesh);
  visitor.Field("_color", material.baseColor);
  visitor.Field("_alphaBlend", material.alphaBlend);
  visitor.Field("_emission", material.emission);
  visitor.Field("_castShadow", castShadow);
}

} // namespace Engine

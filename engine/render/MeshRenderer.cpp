#include "engine/render/MeshRenderer.h"

#include "engine/data/FieldVisitor.h"

#include <algorithm>

namespace Engine {

void MeshRenderer::VisitFields(FieldVisitor& visitor) {
  int kind = static_cast<int>(mesh);
  visitor.Field("_mesh", kind);
  mesh = static_cast<MeshKind>(std::clamp(kind, 0, MeshKindCount - 1));
  visitor.Field("_color", material.baseColor);
  visitor.Field("_alphaBlend", material.alphaBlend);
  visitor.Field("_emission", material.emission);
  visitor.Field("_castShadow", castShadow);
}

} // namespace Engine

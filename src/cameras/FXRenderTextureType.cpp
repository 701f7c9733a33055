/*
 * Reads and validates an effect type's lifetime, and derives its display name from the asset path.
 */
#include "cameras/FXRenderTextureType.h"

#include "engine/scene/FieldVisitor.h"

#include <filesystem>

namespace Quarn::Cameras {

void FXRenderTextureType::VisitFields(Engine::FieldVisitor& v) {
  v.Field("lifetime", lifetime);
  // The negated comparison rejects NaN as well as negative values.
  if (!(lifetime >= 0)) v.Reject("lifetime", "seconds, 0 or more");
}

std::string FXTypeName(const FXTypeRef& type) {
  if (!type.IsSet()) return "(none)";
  return std::filesystem::path(type.Path()).stem().string();
}

} // namespace Quarn::Cameras

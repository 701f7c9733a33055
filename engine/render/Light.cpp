/*
 * Packs the light's fields with its transform's forward direction into a DirectionalLight on each
 * call, and hands those fields to a visitor by name.
 */
#include "engine/render/Light.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Engine {

DirectionalLight Light::Settings() const {
  return {GetTransform().Forward(), color, intensity, skyAmbient, groundAmbient};
}

void Light::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_color", color);
  visitor.Field("_intensity", intensity);
  visitor.Field("_skyAmbient", skyAmbient);
  visitor.Field("_groundAmbient", groundAmbient);
}

} // namespace Engine

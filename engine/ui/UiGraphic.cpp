/*
 * Exposes the colour and the raycast flag to a field visitor.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void UiGraphic::VisitFields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
}

} // namespace Engine

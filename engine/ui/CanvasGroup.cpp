/*
 * Presents the group's three settings by name to whichever field visitor is passed in.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void CanvasGroup::VisitFields(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
}

} // namespace Engine

/*
 * Resolves anchors and offsets into a rectangle, and converts screen moves back into offsets.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

UiRect RectTransform::LocalRect(const UiRect& parent) const {
  const glm::vec2 low = parent.min + anchorMin * parent.size;
  const glm::vec2 high = parent.min + anchorMax * parent.size;
  const glm::vec2 size = high - low + sizeDelta;
  const glm::vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition;
  // Parent width 200, anchors 0 and 1, sizeDelta -20, pivot 0.5: size 180, pivot at 100, left edge
  // at 10.
  return {pivotPoint - size * pivot, size};
}

void RectTransform::SetScreenPivot(glm::vec2 screenPoint) {
  // A zero parent scale counts as 1, which avoids dividing by zero below.
  const glm::vec2 scale(_parentScale.x != 0 ? _parentScale.x : 1, _parentScale.y != 0 ? _parentScale.y : 1);
  const glm::vec2 move = screenPoint - ScreenPivot();
  anchoredPosition += move / scale;
  _screenRect.min += move; // so that a second call in the same frame starts from here
}

void RectTransform::VisitFields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("sizeDelta", sizeDelta);
  v.Field("anchoredPosition", anchoredPosition);
}

} // namespace Engine

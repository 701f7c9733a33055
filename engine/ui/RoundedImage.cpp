/*
 * Draws the rounded rectangle with its radii converted to pixels, and visits them after the base
 * class's own fields.
 */
#include "engine/ui/RoundedImage.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UiPainter.h"

namespace Engine {

void RoundedImage::Paint(UiPainter& painter, const UiRect& rect, float pixelScale, float alpha) {
  painter.RoundedRect(rect, radii * pixelScale, Tinted(alpha));
}

void RoundedImage::VisitFields(FieldVisitor& v) {
  UiGraphic::VisitFields(v);
  v.Field("radii", radii);
}

} // namespace Engine

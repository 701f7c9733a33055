/*
 * Paints one tinted texture over the rectangle, or nothing at all when neither source is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiPainter.h"

namespace Engine {

void RawImage::Paint(UiPainter& painter, const UiRect& rect, float, float alpha) {
  if (renderTexture)
    painter.Texture(*renderTexture, rect, Tinted(alpha));
  else if (texture)
    painter.Texture(texture, rect, Tinted(alpha));
}

} // namespace Engine

#include "engine/ui/RawImage.h"

#include "engine/ui/UiPainter.h"

namespace Engine {

void RawImage::Paint(UiPainter& painter, const UiRect& rect, float, float alpha) {
  if (texture) painter.Texture(texture, rect, Tinted(alpha));
}

} // namespace Engine

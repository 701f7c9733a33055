#pragma once
// RawImage: shows a texture of the Renderer in its rectangle, usually the colour of a render
// texture (Renderer::ColorTexture) that a camera drew into earlier in the frame. Tinted by its
// colour. Each raw image is its own draw call (it does not live in the UI atlas).
// Set `texture` from code; it is not saved in scene files (handles exist only at run time).

#include "engine/render/Material.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {

class RawImage : public UiGraphic {
public:
  TextureHandle texture;

  void Paint(UiPainter& painter, const UiRect& rect, float pixelScale, float alpha) override;
};

} // namespace Engine

#pragma once
// RawImage: shows a texture of the Renderer in its rectangle, usually the colour of a render
// texture (Renderer::ColorTexture) that a camera drew into earlier in the frame. Tinted by its
// colour. Each raw image is its own draw call (it does not live in the UI atlas).
// Set `texture` from code; it is not saved in scene files (handles exist only at run time).
// Or set `renderTexture` (a camera's Camera::TargetTexture): the image then shows what that camera
// drew this frame, through whichever renderer draws the frame; it wins over `texture`.

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiGraphic.h"

#include <memory>

namespace Engine {

class RawImage : public UiGraphic {
public:
  TextureHandle texture;
  std::shared_ptr<RenderTexture> renderTexture;

  void Paint(UiPainter& painter, const UiRect& rect, float pixelScale, float alpha) override;
};

} // namespace Engine

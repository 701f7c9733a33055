/*
 * Makes its GL target on demand and again when a different renderer asks; renderer ids start at 1,
 * so the initial 0 matches none.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"

namespace Engine {

RenderTargetHandle RenderTexture::Target(Renderer& renderer) {
  if (_rendererId != renderer.Id() || !_target) {
    _target = renderer.CreateRenderTexture(_size.x, _size.y);
    _rendererId = renderer.Id();
  }
  return _target;
}

TextureHandle RenderTexture::Color(Renderer& renderer) { return renderer.ColorTexture(Target(renderer)); }

bool RenderTexture::DrawnBy(const Renderer& renderer) const { return _drawnBy == renderer.Id(); }

void RenderTexture::MarkDrawn(const Renderer& renderer) { _drawnBy = renderer.Id(); }

} // namespace Engine

#pragma once
// RenderTexture: an offscreen colour image that a scene asks for by size before any Renderer
// exists (a headless run makes its renderer only for a screenshot, a new one each time).
//
// The renderer drawing a frame makes the GL target on its first call of Target/Color and keeps it
// for its own life; a different renderer (told apart by Renderer::Id) gets a target of its own, so
// a handle never leaks from one renderer into another. Shared (std::shared_ptr) by the camera that
// draws into it and the raw images that show it; main thread only.

#include "engine/render/Material.h"
#include "engine/render/RenderCamera.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Engine {

class Renderer;

class RenderTexture {
public:
  explicit RenderTexture(glm::ivec2 size) : _size(size) {}

  glm::ivec2 Size() const { return _size; }
  // The renderer's target for this image, made on first use by that renderer.
  RenderTargetHandle Target(Renderer& renderer);
  // Its colour, for materials and raw images.
  TextureHandle Color(Renderer& renderer);
  // Whether `renderer` has drawn into it yet (a raw image shows nothing before that).
  bool DrawnBy(const Renderer& renderer) const;
  void MarkDrawn(const Renderer& renderer);

private:
  glm::ivec2 _size;
  std::uint64_t _rendererId = 0;
  std::uint64_t _drawnBy = 0;
  RenderTargetHandle _target;
};

} // namespace Engine

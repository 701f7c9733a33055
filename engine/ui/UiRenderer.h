#pragma once
// The UI's drawing backend: one pass over the screen after the 3D pass, batched into as few draw
// calls as the textures allow.
//
// Everything a UI draws (sprites from data/ui/, glyphs of every font size, a white block for plain
// colour and rounded rectangles) lives in one atlas texture of 1024 x 1024, with more pages only when
// one fills up, so a HUD of images, rounded panels and labels is one draw call per page change; raw
// images (render textures) cost one call each. Glyphs and sprites are packed once and kept for the
// renderer's life; the atlas is uploaded only when something new was packed into it.
//
// Borrows a Renderer (and so its GL context), which must outlive it; main thread only. A frame is
// Begin, painting through Painter() (UiSystem::Draw does this for a scene), End — after the
// Renderer's camera passes and before the screenshot or Present.

#include "engine/core/Result.h"
#include "engine/ui/UiPainter.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Engine {

class Renderer;

struct UiDrawStats {
  int drawCalls = 0; // GL draw calls of the last frame, raw images included
  int vertices = 0;
  int graphics = 0; // graphics painted
};

class UiRenderer {
public:
  // Compiles the UI shader; `dataDir` is where "ui/<sprite>.png" and font paths are found.
  static Result<std::unique_ptr<UiRenderer>> Create(Renderer& renderer, std::filesystem::path dataDir);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // The screen size in pixels (the Renderer's drawable).
  glm::ivec2 ScreenSize() const;

  void Begin();
  UiPainter& Painter();
  // Uploads what changed in the atlas, draws the frame's batches and returns their stats.
  UiDrawStats End();

  // Atlas texture uploads since creation (one per page that changed in a frame).
  int TextureUploads() const;
  // Glyphs rasterised into the atlas since creation.
  int GlyphsRasterized() const;
  int AtlasPages() const;
  // Unique for the process: text layouts remember which renderer's atlas they point into.
  std::uint64_t Id() const;

private:
  struct Impl;
  explicit UiRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

} // namespace Engine

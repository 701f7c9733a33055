#pragma once
// Draws a DrawList through a camera with OpenGL 3.3 core or OpenGL ES 3.0.
//
// Borrows a GraphicsContext that must outlive it; main thread only, with that context current.
// A frame is: any number of Render calls (render-texture cameras first, then the screen cameras),
// optionally DrawTexture for UI quads and a screenshot, then GraphicsContext::Present.
// Textures and render targets live until the renderer goes; handles of another renderer or of
// nothing draw as untextured / render to the screen.

#include "engine/core/Result.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderCamera.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GraphicsContext;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0; // mesh copies drawn, instanced or not
  int particles = 0;
  int shadowBlobs = 0;
};

class Renderer {
public:
  // Compiles the shaders and uploads the built-in meshes; fails with the shader log if the driver refuses.
  static Result<std::unique_ptr<Renderer>> Create(GraphicsContext& context);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws `list` as `camera` sees it, into the camera's target (or the screen).
  void Render(const RenderCamera& camera, const DrawList& list);

  // Loads an image file (PNG, JPG, TGA...) once per path; later calls with the path share it.
  Result<TextureHandle> LoadTexture(const std::string& path);
  // A texture from RGBA8 pixels, rows bottom first.
  TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba);

  // A colour + depth target a camera can render into; its colour is a texture materials and UI can use.
  RenderTargetHandle CreateRenderTexture(int width, int height);
  TextureHandle ColorTexture(RenderTargetHandle target) const;
  glm::ivec2 TargetSize(RenderTargetHandle target) const; // none: the screen's drawable size

  // Draws a texture on a screen rectangle (pixels, origin bottom left), over what is there; for UI images.
  // `premultiplied`: the texture's colour is already multiplied by its alpha (what a camera draws
  // into a render texture cleared to transparent), so it is blended as such.
  void DrawTexture(TextureHandle texture, glm::vec4 rect, glm::vec4 tint = {1, 1, 1, 1}, bool premultiplied = false);

  // Reads RGBA8 pixels of a target (none: the screen's back buffer), rows bottom first.
  std::vector<std::uint8_t> ReadPixels(RenderTargetHandle target = {}) const;
  // Writes the back buffer (top row first, as images are) to a PNG. Call before Present.
  Result<void> SaveScreenshot(const std::string& path) const;

  const RenderStats& LastStats() const { return _stats; } // of the last Render call

  // Unique for the process: render textures remember which renderer made their target.
  std::uint64_t Id() const { return _id; }

private:
  struct Impl;
  explicit Renderer(GraphicsContext& context);

  GraphicsContext& _context;
  std::unique_ptr<Impl> _impl;
  RenderStats _stats;
  std::uint64_t _id;
};

} // namespace Engine

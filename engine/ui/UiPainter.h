#pragma once
// What a UI graphic draws with: a sink for batched triangles, and the atlas it samples.
// Handed to UiGraphic::Paint by the UiRenderer during UiSystem::Draw; valid only during that call.
// Positions are screen pixels (bottom-left origin); colours are straight (not premultiplied) RGBA.

#include "engine/render/Material.h"
#include "engine/ui/UiScreen.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <string>

namespace Engine {

class RenderTexture;
class UiText;

// A picture inside the UI atlas: which page, the texture coordinates, its size in pixels.
struct UiSprite {
  int page = -1;            // -1: not found (drawn as plain colour)
  glm::vec4 uv{0, 0, 1, 1}; // u0, v0 (bottom left), u1, v1
  glm::ivec2 size{0, 0};
  explicit operator bool() const { return page >= 0; }
};

class UiPainter {
public:
  virtual ~UiPainter() = default;

  // A sprite from data/ui/<name>.png, packed into the atlas on first use; not found logs once.
  virtual UiSprite Sprite(const std::string& name) = 0;

  // A rectangle showing `sprite` (or plain colour when the sprite is empty).
  virtual void Quad(const UiRect& rect, const UiSprite& sprite, glm::vec4 color) = 0;
  // A polygon in 0..1 coordinates of `rect`, drawn as a fan from its first point (so it must be
  // star-shaped around that point, as a radial fill is around the centre); the sprite's
  // texture coordinates follow the same fractions.
  virtual void Polygon(const UiRect& rect, std::span<const glm::vec2> points, const UiSprite& sprite,
                       glm::vec4 color) = 0;
  // A rectangle with rounded corners (radii in pixels: top left, top right, bottom right, bottom left),
  // antialiased by the shader.
  virtual void RoundedRect(const UiRect& rect, glm::vec4 radii, glm::vec4 color) = 0;
  // A texture of the Renderer (a render texture's colour, say); ends the current batch.
  virtual void Texture(TextureHandle texture, const UiRect& rect, glm::vec4 color) = 0;
  // What a camera drew into `image` this frame (premultiplied colour); nothing when no camera of
  // this renderer has drawn into it yet. Ends the current batch.
  virtual void Texture(RenderTexture& image, const UiRect& rect, glm::vec4 color) = 0;
  // Text laid out in `rect`, at `pixelScale` screen pixels per font unit.
  virtual void Text(UiText& text, const UiRect& rect, float pixelScale, glm::vec4 color) = 0;
};

} // namespace Engine

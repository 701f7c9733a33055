#pragma once
// How a surface looks: base colour, alpha blending, emission and an optional texture.
//
// A plain value: copy it, change its colour at any time (hit flashes, grey death); the next frame
// drawn with it shows the change. The texture is a handle from Renderer::LoadTexture or a render
// texture's colour; a handle the renderer no longer knows draws as untextured.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace Engine {

// A texture owned by a Renderer. Zero means "no texture".
struct TextureHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(TextureHandle, TextureHandle) = default;
};

struct Material {
  glm::vec4 baseColor{1, 1, 1, 1}; // RGBA, linear 0..1; alpha is used only when alphaBlend is on
  bool alphaBlend = false;         // drawn after opaque surfaces, back to front, blended by alpha
  glm::vec3 emission{0, 0, 0};     // added after lighting; unaffected by fog's darkening of the light
  TextureHandle texture;           // multiplied with baseColor

  static Material Opaque(glm::vec4 color) {
    Material m;
    m.baseColor = color;
    return m;
  }
  static Material Transparent(glm::vec4 color) {
    Material m = Opaque(color);
    m.alphaBlend = true;
    return m;
  }
};

} // namespace Engine

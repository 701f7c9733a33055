#pragma once
// The GL plumbing the engine's two drawers share (engine/render's Renderer and engine/ui's
// UiRenderer), so a fix for one driver — a phone's GLES, say — is made in one place.
//
// Private to the engine: only those two modules include it (third-party GL types appear here).
// Every call needs the caller's GL context current; main thread only.

#include "engine/core/Result.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Gl {

// True when the current context is OpenGL ES (phones), false for desktop OpenGL core.
bool IsGles();

// The lines every shader of the engine starts with on the current API: the version, and on GLES
// the default precisions. Sources are written in the subset GLSL 3.30 core and GLSL ES 3.00 share.
const char* ShaderHeader();

// Compiles both stages with ShaderHeader() in front and links them into a program. Fails with one
// line naming the program and the stage, then the driver's log, e.g.
// "UI shader: fragment stage does not compile: 0:12(3): error: ...".
Result<GLuint> LinkProgram(std::string_view name, const char* vertex, const char* fragment);

// Straight (not premultiplied) alpha blending that leaves a meaningful alpha in the target.
void AlphaBlend();
// The state for drawing over the screen in screen pixels: the default framebuffer, the whole
// drawable as viewport, no depth test or culling, alpha blending on.
void ScreenOverlayState(glm::ivec2 screen);

struct TextureSampling {
  bool mipmaps = false; // trilinear when on, else linear
  bool repeat = false;  // wrap, else clamp to the edge
};
// A 2D RGBA8 texture of `size` from pixels (rows bottom first, as GL has them; null: undefined
// contents), left bound to GL_TEXTURE_2D.
GLuint CreateTexture(glm::ivec2 size, const std::uint8_t* rgba, TextureSampling sampling);

struct Image {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> rgba; // RGBA8, size.x * size.y * 4
};
enum class RowOrder { TopFirst, BottomFirst };
// An image file (PNG, JPG, TGA...) as RGBA8 rows in `order` (files store the top row first; GL
// textures take the bottom row first). Fails with "<path>: not a readable image (<reason>)".
Result<Image> LoadImage(const std::string& path, RowOrder order);

} // namespace Engine::Gl

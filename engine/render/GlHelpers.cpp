/*
 * Builds shader programs, sets blend and overlay state, and turns image files into pixel rows and
 * pixels into textures. LinkProgram sends both stages through Compile, and each step that fails
 * reads the driver's message through InfoLog. A failed build leaves no shader or program object
 * behind; a successful one hands the program name to the caller, who then owns it. Rows that
 * LoadImage returns bottom first can go to CreateTexture as they are.
 */
#include "engine/render/GlHelpers.h"

#include <stb_image.h>

#include <algorithm>

namespace Engine::Gl {

namespace {

// A shader's or program's info log, through the getters of its kind.
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  // The reported length counts the terminating null and is 0 when there is no log, so the buffer
  // keeps at least one byte.
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  GLsizei written = 0;
  getLog(object, static_cast<GLsizei>(log.size()), &written, log.data());
  // The written count leaves out the terminating null, so this cuts it off.
  log.resize(static_cast<std::size_t>(std::max(written, 0)));
  while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
  return log.empty() ? "the driver gave no log" : log;
}

Result<GLuint> Compile(std::string_view name, GLenum stage, const char* source) {
  // GL joins the two strings, which puts the header's #version line first; a source must not carry
  // its own.
  const char* parts[2] = {ShaderHeader(), source};
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
  glDeleteShader(shader);
  return Failure{std::string(name) + " shader: " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " stage does not compile: " + log};
}

} // namespace

bool IsGles() { return epoxy_is_desktop_gl() == 0; }

const char* ShaderHeader() {
  // GLSL ES fragment shaders have no default float precision, so the GLES header must set one.
  return IsGles() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

Result<GLuint> LinkProgram(std::string_view name, const char* vertex, const char* fragment) {
  auto vs = Compile(name, GL_VERTEX_SHADER, vertex);
  if (!vs) return Failure{vs.Error()};
  auto fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  if (!fs) {
    glDeleteShader(*vs);
    return Failure{fs.Error()};
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, *vs);
  glAttachShader(program, *fs);
  glLinkProgram(program);
  // A shader deleted while attached lives until its program goes, so this covers both link
  // outcomes.
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  const std::string log = InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
  glDeleteProgram(program);
  return Failure{std::string(name) + " shader: does not link: " + log};
}

// Alpha has its own source factor: 0.5 drawn over an opaque target gives 0.5 + 1 * 0.5 = 1, where
// GL_SRC_ALPHA would give 0.75.
void AlphaBlend() { glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }

void ScreenOverlayState(glm::ivec2 screen) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  AlphaBlend();
}

GLuint CreateTexture(glm::ivec2 size, const std::uint8_t* rgba, TextureSampling sampling) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Mipmaps are made from level 0, so this must follow the upload.
  if (sampling.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return name;
}

Result<Image> LoadImage(const std::string& path, RowOrder order) {
  int width = 0, height = 0, channels = 0;
  // The 4 forces RGBA output; `channels` only receives the file's own count.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) return Failure{path + ": not a readable image (" + stbi_failure_reason() + ")"};
  Image image;
  image.size = {width, height};
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // With height 4 and BottomFirst, y = 0 reads row 3 and y = 3 reads row 0.
    const int from = order == RowOrder::TopFirst ? y : height - 1 - y;
    std::copy_n(pixels + static_cast<std::size_t>(from) * row, row,
                image.rgba.data() + static_cast<std::size_t>(y) * row);
  }
  stbi_image_free(pixels);
  return image;
}

} // namespace Engine::Gl

#pragma once
// The window and its GL context, or an offscreen context for tests and screenshots.
//
// One context per process is the normal case; several may coexist (each Open makes its own current).
// Main thread only. The context owns the SDL window and GL context; a Renderer borrows it and must be
// destroyed before it. No SDL or GL type appears here.

#include "engine/core/Result.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace Engine {

enum class ContextKind {
  Window,    // a visible, resizable, high-DPI aware window
  Offscreen, // SDL's offscreen video driver on EGL: no X server, nothing shown
};

enum class GraphicsApi {
  Desktop, // OpenGL 3.3 core
  Gles,    // OpenGL ES 3.0 (what phones have)
};

struct ContextOptions {
  ContextKind kind = ContextKind::Window;
  GraphicsApi api = GraphicsApi::Desktop;
  int width = 540; // window size in screen points; portrait by default
  int height = 960;
  bool vsync = true;
  std::string title = "Cropfire";
};

class GraphicsContext {
public:
  // Opens the window (or offscreen surface) and a GL context, and makes it current.
  // Fails with one line (naming the video driver and SDL's reason) when no GL is available.
  static Result<std::unique_ptr<GraphicsContext>> Open(const ContextOptions& options);

  ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  // Size of the drawable in pixels (larger than the window size on high-DPI screens).
  glm::ivec2 DrawableSize() const;
  // Size of the window in screen points.
  glm::ivec2 WindowSize() const;
  // Resizes the window (offscreen: the surface), e.g. to follow a rotated phone or a test's needs.
  void Resize(int width, int height);

  // Takes the window's own events (close, resize) off the queue; input events stay for the input
  // service. Returns false once the player has asked to close the window.
  bool PollWindowEvents();

  // Shows the frame just drawn. The back buffer is undefined afterwards: take screenshots before.
  void Present();
  void MakeCurrent();

  GraphicsApi Api() const { return _options.api; }
  ContextKind Kind() const { return _options.kind; }
  // The driver's version string, e.g. "OpenGL ES 3.0 Mesa 22.3.6".
  const std::string& VersionString() const { return _version; }

  // The SDL_Window* and SDL_GLContext, untyped, for the platform's adapters that drive a library of
  // their own on this window (the debug console's ImGui backends). Valid while the context lives.
  void* NativeWindow() const;
  void* NativeGlContext() const;

private:
  struct Impl;
  explicit GraphicsContext(const ContextOptions& options);

  ContextOptions _options;
  std::unique_ptr<Impl> _impl;
  std::string _version;
};

} // namespace Engine

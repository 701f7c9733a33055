/*
 * Opens an SDL window with a GL context and serves the calls that need either. Open starts SDL
 * video, sets the context attributes, creates the window and then the context, and checks what the
 * driver really gave before it returns. Each stage stores its result in Impl at once, so an early
 * Failure lets the destructor undo just the stages already done. The other methods work straight
 * on those handles and keep no copy of the window's size.
 */
#include "engine/render/GraphicsContext.h"

#include "engine/core/Log.h"
#include "engine/render/GlHelpers.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine {

struct GraphicsContext::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool videoInitialised = false;

  // Undoes Open in reverse: the context before its window, the video subsystem last. SDL counts
  // video starts, so another open context keeps video running.
  ~Impl() {
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    if (videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

GraphicsContext::GraphicsContext(const ContextOptions& options) : _options(options), _impl(std::make_unique<Impl>()) {}

// Defaulted here because unique_ptr can only delete Impl where the type is complete.
GraphicsContext::~GraphicsContext() = default;

Result<std::unique_ptr<GraphicsContext>> GraphicsContext::Open(const ContextOptions& options) {
  assert(options.width > 0 && options.height > 0 && "GraphicsContext::Open: width and height must be positive");
  // The constructor is private, so make_unique could not call it.
  std::unique_ptr<GraphicsContext> context(new GraphicsContext(options));
  Impl& impl = *context->_impl;

  // An offscreen context must not land on a display server even when the environment names one.
  if (options.kind == ContextKind::Offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Failure{std::string("No graphics: SDL video could not start (") + SDL_GetError() + ")"};
  // Set before the driver check below, so that a refusal there also gives back this start of the
  // subsystem.
  impl.videoInitialised = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "none";
  // SDL reads the driver hint only when video starts. If video was already running, its driver
  // stays, so the name has to be checked.
  if (options.kind == ContextKind::Offscreen && driverName != "offscreen")
    return Failure{"No graphics: an offscreen context needs SDL's offscreen video driver, but video already runs on '" +
                   driverName + "'"};

  // These attributes are shared by the whole process, so values from an earlier Open would
  // otherwise carry over. They must be set before the window is created, because SDL uses them to
  // choose its pixel format.
  SDL_GL_ResetAttributes();
  if (options.api == GraphicsApi::Gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.kind == ContextKind::Window)
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  else
    flags |= SDL_WINDOW_HIDDEN;
  impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, flags);
  if (!impl.window)
    return Failure{"No graphics: could not open a window on video driver '" + driverName + "' (" + SDL_GetError() +
                   ")"};

  impl.gl = SDL_GL_CreateContext(impl.window);
  const char* apiName = options.api == GraphicsApi::Gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  if (!impl.gl)
    return Failure{std::string("No graphics: no ") + apiName + " context on video driver '" + driverName + "' (" +
                   SDL_GetError() + ")"};
  SDL_GL_MakeCurrent(impl.window, impl.gl);
  // -1 asks for adaptive vsync. If the driver accepts it, this test is false, and for a window
  // with vsync the next one is too, so -1 stays in force.
  if (options.kind == ContextKind::Window && options.vsync && SDL_GL_SetSwapInterval(-1) != 0)
    SDL_GL_SetSwapInterval(1); // adaptive vsync is optional; plain vsync is not
  else if (!options.vsync || options.kind == ContextKind::Offscreen)
    SDL_GL_SetSwapInterval(0);

  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  context->_version = version ? version : "unknown";
  const bool isEs = Gl::IsGles();
  // The version is ten times the major number plus the minor, so 3.3 reads as 33. It describes the
  // current context, so this must come after SDL_GL_MakeCurrent.
  const int glVersion = epoxy_gl_version();
  if ((options.api == GraphicsApi::Gles) != isEs || glVersion < (isEs ? 30 : 33))
    return Failure{std::string("No graphics: asked for ") + apiName + " but the driver gave " + context->_version};
  Log::Info("Graphics: " + context->_version + " on '" + driverName + "'");
  return context;
}

glm::ivec2 GraphicsContext::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return {w, h};
}

glm::ivec2 GraphicsContext::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  return {w, h};
}

void GraphicsContext::Resize(int width, int height) {
  assert(width > 0 && height > 0 && "GraphicsContext::Resize: width and height must be positive");
  SDL_SetWindowSize(_impl->window, width, height);
}

void* GraphicsContext::NativeWindow() const { return _impl->window; }

void* GraphicsContext::NativeGlContext() const { return _impl->gl; }

void GraphicsContext::Present() { SDL_GL_SwapWindow(_impl->window); }

void GraphicsContext::MakeCurrent() { SDL_GL_MakeCurrent(_impl->window, _impl->gl); }

bool GraphicsContext::PollWindowEvents() {
  // SDL_PeepEvents does not gather new events itself, so they are pumped first.
  SDL_PumpEvents();
  bool open = true;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) open = false;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0)
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
  // A close request is taken off the queue here and not remembered, so the caller must act on the
  // first false.
  return open;
}

} // namespace Engine

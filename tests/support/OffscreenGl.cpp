#include "support/OffscreenGl.h"

#include <cstdlib>
#include <dlfcn.h>

namespace TestSupport {

namespace {

void PrepareEnvironment() {
  static const bool ready = [] {
    // An outer environment that sets these already wins.
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_LOCAL);
    return true;
  }();
  (void)ready;
}

// Also before any test runs, for tests that open contexts of their own.
const bool preparedAtStart = (PrepareEnvironment(), true);

} // namespace

Engine::Result<OffscreenGl> OpenOffscreenGl(Engine::GraphicsApi api, int width, int height) {
  PrepareEnvironment();
  Engine::ContextOptions options;
  options.kind = Engine::ContextKind::Offscreen;
  options.api = api;
  options.width = width;
  options.height = height;
  auto context = Engine::GraphicsContext::Open(options);
  if (!context.Ok()) return Engine::Failure{context.Error()};
  auto renderer = Engine::Renderer::Create(*context.Value());
  if (!renderer.Ok()) return Engine::Failure{renderer.Error()};
  OffscreenGl gl;
  gl.context = std::move(context.Value());
  gl.renderer = std::move(renderer.Value());
  return gl;
}

std::string ApiName(const ::testing::TestParamInfo<Engine::GraphicsApi>& info) {
  return info.param == Engine::GraphicsApi::Gles ? "Gles30" : "Desktop33";
}

} // namespace TestSupport

// Mesa's software driver and its LLVM keep a few allocations until process exit; none of them are ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libLLVM\nleak:swrast_dri.so\n"; }

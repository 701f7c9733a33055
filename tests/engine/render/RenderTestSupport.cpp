#include "RenderTestSupport.h"

#include <glm/ext/matrix_transform.hpp>

#include <cstdlib>
#include <dlfcn.h>

namespace RenderTest {
namespace {

// Before any context exists: phones have GLES 3.0, so cap the software driver to it; and never
// look for a display. An outer environment that sets these already wins.
const bool EnvironmentReady = [] {
  setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Keep Mesa's software driver loaded for the whole run, so the leak checker can still name it at
  // exit (the suppression below) instead of finding allocations in an unloaded module.
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_LOCAL);
  return true;
}();

} // namespace

void OffscreenTest::SetUp() {
  ASSERT_TRUE(EnvironmentReady);
  Engine::ContextOptions options;
  options.kind = Engine::ContextKind::Offscreen;
  options.api = GetParam();
  options.width = Width;
  options.height = Height;
  auto context = Engine::GraphicsContext::Open(options);
  ASSERT_TRUE(context.Ok()) << context.Error();
  _context = std::move(*context);
  auto renderer = Engine::Renderer::Create(*_context);
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  _renderer = std::move(*renderer);
}

void OffscreenTest::TearDown() {
  _renderer.reset();
  _context.reset();
}

void OffscreenTest::Read(Engine::RenderTargetHandle target) {
  _pixels = _renderer->ReadPixels(target);
  _readSize = _renderer->TargetSize(target);
}

Rgba OffscreenTest::Pixel(int x, int y) const {
  EXPECT_TRUE(x >= 0 && y >= 0 && x < _readSize.x && y < _readSize.y) << "pixel " << x << "," << y << " outside";
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_readSize.x) + x) * 4;
  return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
}

Engine::RenderCamera OffscreenTest::FrontCamera() {
  Engine::RenderCamera camera;
  camera.position = {0, 0, -4};
  camera.clearColor = {0, 0, 1, 1};
  return camera;
}

Engine::DrawList OffscreenTest::FlatList() {
  Engine::DrawList list;
  list.light.intensity = 0;
  list.light.skyAmbient = list.light.groundAmbient = {1, 1, 1};
  list.fog.enabled = false;
  return list;
}

Engine::DrawItem OffscreenTest::Box(glm::vec3 position, glm::vec4 color, float size) {
  Engine::DrawItem item;
  item.mesh = Engine::MeshKind::Box;
  item.material = color.a < 1 ? Engine::Material::Transparent(color) : Engine::Material::Opaque(color);
  item.model = glm::scale(glm::translate(glm::mat4(1), position), glm::vec3(size));
  return item;
}

std::string ApiName(const ::testing::TestParamInfo<Engine::GraphicsApi>& info) {
  return info.param == Engine::GraphicsApi::Gles ? "Gles30" : "Desktop33";
}

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance) {
  const auto close = [&](int a, int e) { return std::abs(a - e) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ") within "
                                       << tolerance;
}

} // namespace RenderTest

// Mesa's software driver and its LLVM keep a few allocations until process exit; none of them are ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libLLVM\nleak:swrast_dri.so\n"; }

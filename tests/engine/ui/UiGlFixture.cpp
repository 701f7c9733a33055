#include "UiGlFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderCamera.h"

#include <cstdlib>
#include <dlfcn.h>

namespace UiTest {
namespace {

// Phones have GLES 3.0: cap the software driver to it, and never look for a display.
const bool EnvironmentReady = [] {
  setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Keep Mesa's driver loaded to exit so the leak checker can name its allocations (suppressed below).
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_LOCAL);
  return true;
}();

} // namespace

void UiGlTest::SetUp() {
  ASSERT_TRUE(EnvironmentReady);
  Engine::ContextOptions options;
  options.kind = Engine::ContextKind::Offscreen;
  options.api = GetParam();
  options.width = Width;
  options.height = Height;
  auto opened = Engine::GraphicsContext::Open(options);
  ASSERT_TRUE(opened.Ok()) << opened.Error();
  context = std::move(*opened);
  auto created = Engine::Renderer::Create(*context);
  ASSERT_TRUE(created.Ok()) << created.Error();
  renderer = std::move(*created);
  auto uiCreated = Engine::UiRenderer::Create(*renderer, CROPFIRE_DATA_DIR);
  ASSERT_TRUE(uiCreated.Ok()) << uiCreated.Error();
  ui = std::move(*uiCreated);
}

void UiGlTest::TearDown() {
  ui.reset();
  renderer.reset();
  context.reset();
  Engine::UiScreen::SetSize({1080, 1920});
}

void UiGlTest::Clear(glm::vec4 color) {
  Engine::RenderCamera camera;
  camera.clearColor = color;
  Engine::DrawList list;
  renderer->Render(camera, list);
}

void UiGlTest::Read() { pixels = renderer->ReadPixels(); }

Rgb UiGlTest::Pixel(int x, int y) const {
  const glm::ivec2 size = renderer->TargetSize({});
  EXPECT_TRUE(x >= 0 && y >= 0 && x < size.x && y < size.y) << "pixel " << x << "," << y << " outside";
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

std::string ApiName(const ::testing::TestParamInfo<Engine::GraphicsApi>& info) {
  return info.param == Engine::GraphicsApi::Gles ? "Gles30" : "Desktop33";
}

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
  const auto close = [&](int a, int e) { return std::abs(a - e) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

} // namespace UiTest

// Mesa's software driver and its LLVM keep a few allocations until process exit; none of them are ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libLLVM\nleak:swrast_dri.so\n"; }

/*
 * Opens an offscreen context with a renderer and a UI renderer for every test and gives access to
 * the drawn pixels. Read copies the target into memory and Pixel looks only at that copy, so Read
 * has to follow the drawing that is to be checked. Near compares two colours and explains a
 * mismatch in its result.
 */
#include "UiGlFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderCamera.h"

#include <cstdlib>

namespace UiTest {
void UiGlTest::SetUp() {
  auto gl = TestSupport::OpenOffscreenGl(GetParam(), Width, Height);
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  context = std::move(gl->context);
  renderer = std::move(gl->renderer);
  auto uiCreated = Engine::UiRenderer::Create(*renderer, CROPFIRE_DATA_DIR);
  ASSERT_TRUE(uiCreated.Ok()) << uiCreated.Error();
  ui = std::move(*uiCreated);
}

void UiGlTest::TearDown() {
  // Reverse order of creation: the UI renderer was made from the renderer, and both need the
  // context to release their GL objects.
  ui.reset();
  renderer.reset();
  context.reset();
  // The screen size is static state that outlives the test, so it goes back to the reference size
  // that UiScene also uses by default.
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
  // Four bytes per pixel, row by row. In a target 270 wide, (50, 40) starts at (40 * 270 + 50) * 4
  // = 43400. The fourth byte, alpha, is left out of the result.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
  // Each channel is compared by itself and the limit is inclusive: with a tolerance of 16, 239
  // still matches 255.
  const auto close = [&](int a, int e) { return std::abs(a - e) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

} // namespace UiTest

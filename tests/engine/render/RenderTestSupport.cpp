/*
 * Shared base for the pixel tests: it opens an offscreen context and renderer, reads images back
 * and offers a ready-made camera, draw list and box. Read stores the pixels together with their
 * size, and Pixel depends on both, so a Read must come first. Near compares red, green and blue
 * within a tolerance.
 */
#include "RenderTestSupport.h"

#include <glm/ext/matrix_transform.hpp>

#include <cstdlib>

namespace RenderTest {
void OffscreenTest::SetUp() {
  auto gl = TestSupport::OpenOffscreenGl(GetParam(), Width, Height);
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  _context = std::move(gl->context);
  _renderer = std::move(gl->renderer);
}

void OffscreenTest::TearDown() {
  // Releasing the renderer's GL objects needs a live context, so the context goes last.
  _renderer.reset();
  _context.reset();
}

void OffscreenTest::Read(Engine::RenderTargetHandle target) {
  _pixels = _renderer->ReadPixels(target);
  _readSize = _renderer->TargetSize(target);
}

Rgba OffscreenTest::Pixel(int x, int y) const {
  EXPECT_TRUE(x >= 0 && y >= 0 && x < _readSize.x && y < _readSize.y) << "pixel " << x << "," << y << " outside";
  // Rows are as wide as the image last read, not the window: in one 48 wide, (2, 1) starts at byte
  // (48 + 2) * 4 = 200.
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
  // With no sun and full white ambient from above and below, a face shows its material's own
  // colour whichever way it points.
  list.light.intensity = 0;
  list.light.skyAmbient = list.light.groundAmbient = {1, 1, 1};
  list.fog.enabled = false;
  return list;
}

Engine::DrawItem OffscreenTest::Box(glm::vec3 position, glm::vec4 color, float size) {
  Engine::DrawItem item;
  item.mesh = Engine::MeshKind::Box;
  item.material = color.a < 1 ? Engine::Material::Transparent(color) : Engine::Material::Opaque(color);
  // The scale applies before the move, so size does not shift the box's centre.
  item.model = glm::scale(glm::translate(glm::mat4(1), position), glm::vec3(size));
  return item;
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

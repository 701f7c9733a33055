#pragma once
// Offscreen GL fixtures for the renderer's tests: a context of either API and pixel probes.

#include "engine/render/DrawList.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"

#include "support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace RenderTest {

struct Rgba {
  int r, g, b, a;
};

// Opens a 270 x 480 offscreen context of the parameter's API and a renderer on it; skips nothing:
// a machine without GL fails these tests, as it should.
class OffscreenTest : public ::testing::TestWithParam<Engine::GraphicsApi> {
protected:
  static constexpr int Width = 270;
  static constexpr int Height = 480;

  void SetUp() override;
  void TearDown() override;

  Engine::Renderer& Renderer() { return *_renderer; }
  Engine::GraphicsContext& Context() { return *_context; }
  // Reads the screen (or a target) once; Pixel then indexes that read, origin bottom left.
  void Read(Engine::RenderTargetHandle target = {});
  Rgba Pixel(int x, int y) const;
  Rgba Centre() const { return Pixel(_readSize.x / 2, _readSize.y / 2); }

  // A camera 4 m in front of the origin looking along +Z, clearing to blue.
  static Engine::RenderCamera FrontCamera();
  // Lighting that leaves colours as they are: no sun, white ambient, no fog.
  static Engine::DrawList FlatList();
  static Engine::DrawItem Box(glm::vec3 position, glm::vec4 color, float size = 1);

private:
  std::unique_ptr<Engine::GraphicsContext> _context;
  std::unique_ptr<Engine::Renderer> _renderer;
  std::vector<std::uint8_t> _pixels;
  glm::ivec2 _readSize{0};
};

using TestSupport::ApiName;

// True when a colour is close to the expected one, channel by channel.
::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 12);

} // namespace RenderTest

#pragma once
// An offscreen GL context (either API) with a Renderer and a UiRenderer for the UI drawing tests,
// and pixel probes in UI screen coordinates (origin bottom left).

#include "UiTestScene.h"

#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

#include "support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace UiTest {

struct Rgb {
  int r, g, b;
};

class UiGlTest : public ::testing::TestWithParam<Engine::GraphicsApi> {
protected:
  static constexpr int Width = 270;
  static constexpr int Height = 480;

  void SetUp() override;
  void TearDown() override;

  // Clears the screen to a colour (a camera pass that draws nothing).
  void Clear(glm::vec4 color);
  void Read();
  Rgb Pixel(int x, int y) const;

  std::unique_ptr<Engine::GraphicsContext> context;
  std::unique_ptr<Engine::Renderer> renderer;
  std::unique_ptr<Engine::UiRenderer> ui;
  std::vector<std::uint8_t> pixels;
};

using TestSupport::ApiName;
::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 16);

} // namespace UiTest

#pragma once
// An offscreen GL context of either API with a renderer on it, for the tests that draw. Before the
// first context: GLES is capped at 3.0 (what phones have), SDL's offscreen driver is forced unless
// the environment names one, and Mesa's software driver stays loaded so the leak checker can name
// its allocations at exit (they are suppressed; none are ours).

#include "engine/core/Result.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TestSupport {

struct OffscreenGl {
  std::unique_ptr<Engine::GraphicsContext> context;
  std::unique_ptr<Engine::Renderer> renderer;
};

Engine::Result<OffscreenGl> OpenOffscreenGl(Engine::GraphicsApi api, int width, int height);

// "Desktop33" or "Gles30", for the names of tests run on both APIs.
std::string ApiName(const ::testing::TestParamInfo<Engine::GraphicsApi>& info);

} // namespace TestSupport

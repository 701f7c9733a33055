#include "fuzz/FuzzDataFolder.h"
#include "fuzz/FuzzTargets.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

namespace Fuzz {

namespace {
// Enough for Awake, Start and a fixed step of physics to see what the file described.
constexpr int kFramesAfterLoad = 3;
} // namespace

Failures FuzzSceneLoader(const std::uint8_t* data, std::size_t size) {
  RegisterTypesOnce();
  static const FuzzDataFolder folder({"scenes"});
  folder.Write("scenes/fuzz.json", data, size);
  Engine::Log::Capture quiet;
  Engine::Runtime runtime(Engine::RuntimeSettings{folder.Path()});
  auto installed = Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
  if (!installed.Ok()) return {installed.Error()};
  auto loaded = runtime.LoadSceneNow("fuzz");
  if (!loaded.Ok()) return {loaded.Error()};
  runtime.RunFrames(kFramesAfterLoad);
  return {};
}

} // namespace Fuzz

/*
 * Loads arbitrary bytes as an object template, instantiates it, copies the instance and runs a few
 * frames with the result. An install or load error is returned at once, so the later steps work on
 * a loaded template only.
 */
#include "fuzz/FuzzDataFolder.h"
#include "fuzz/FuzzTargets.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"

namespace Fuzz {

namespace {
constexpr int kFramesAfterInstantiate = 3;
const std::string kTemplate = "fuzz/template.json";
} // namespace

Failures FuzzTemplateLoader(const std::uint8_t* data, std::size_t size) {
  RegisterTypesOnce();
  static const FuzzDataFolder folder({"fuzz"});
  folder.Write(kTemplate, data, size);
  Engine::Log::Capture quiet;
  Engine::Runtime runtime(Engine::RuntimeSettings{folder.Path()});
  auto installed = Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
  if (!installed.Ok()) return {installed.Error()};
  auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(kTemplate);
  if (!loaded.Ok()) return {loaded.Error()};
  // The load built the tree, so instantiating it must work; so must copying the instance, which
  // copies every field.
  Engine::GameObject* instance = Engine::Instantiate(*loaded.Value());
  Engine::GameObject* copy = instance ? Engine::Instantiate(*instance) : nullptr;
  // A null from either step ends here, since `copy` stays null when there is no instance; the
  // errors logged up to now become the failures.
  if (!copy) return quiet.Errors();
  runtime.RunFrames(kFramesAfterInstantiate);
  return {};
}

} // namespace Fuzz

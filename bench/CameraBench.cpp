// Cost of one frame of the camera rig: target groups moved to their centres, the brain blending
// between two framing cameras (one following a group, both shaking).
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/CameraRegistry.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

#include <benchmark/benchmark.h>

namespace {

// Only UpdateRig is timed: the loop never runs a runtime frame, so the rest of the scene's work
// stays out of the figure.
void BM_CameraRigFrame(benchmark::State& state) {
  const int members = int(state.range(0));
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();

  Engine::GameObject& squad = scene.CreateObject("squad");
  auto& group = squad.AddComponent<Engine::TargetGroup>();
  for (int i = 0; i < members; ++i) {
    Engine::GameObject& member = scene.CreateObject("member");
    // Rows of seven, one unit apart, with x from -3 to 3: member 9 stands at x = -1, z = 1.
    member.GetTransform().SetPosition({float(i % 7) - 3, 0, float(i / 7)});
    group.AddMember(member, 1, 1);
  }
  auto makeCamera = [&](int priority, Engine::GameObject& follow) -> Engine::VirtualCamera& {
    Engine::GameObject& object = scene.CreateObject("vcam");
    object.GetTransform().SetEulerAngles({50, 0, 0});
    auto& vcam = object.AddComponent<Engine::VirtualCamera>();
    vcam.priority = priority;
    vcam.follow = Engine::Ref<Engine::GameObject>(follow);
    object.AddComponent<Engine::CameraFraming>();
    object.AddComponent<Engine::CameraNoise>();
    return vcam;
  };
  makeCamera(10, squad);
  Engine::VirtualCamera& second = makeCamera(5, scene.CreateObject("leader"));
  Engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  auto& brain = cameraObject.AddComponent<Engine::CameraBrain>();
  // A blend that never ends, so every frame pays for two cameras.
  brain.defaultBlendTime = 1e9f;
  auto& registry = scene.Service<Engine::CameraRegistry>();
  Engine::TimeState* time = Engine::Time::State();
  // With no runtime frame to set the time, the delta is fixed here once and the loop moves the
  // frame count itself.
  time->deltaTime = 1.0f / 60;
  // This first update runs while the squad camera leads, 10 against 5. Raising the second camera
  // to 20 only afterwards makes the next update start a blend between the two; raised earlier,
  // there would be no change of camera to blend.
  registry.UpdateRig();
  second.priority = 20;
  for (auto _ : state) {
    time->frameCount += 1;
    registry.UpdateRig();
    benchmark::DoNotOptimize(brain.CurrentState());
  }
  state.SetItemsProcessed(state.iterations());
}
// Two group sizes show how much of the cost grows with the members.
BENCHMARK(BM_CameraRigFrame)->Arg(5)->Arg(30);

} // namespace

// Every place where the engine calls game code: a throw there is one error line naming the class
// and the call, the other callees at that place still run, and the frames go on to the end.

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/UiBoxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace {

using Hook = std::function<void()>;

// Throws "boom" the first time it is called, then does nothing.
Hook ThrowOnce() {
  // The flag is held by shared_ptr because copying a std::function copies its lambda: every copy
  // of this hook sees the same flag, so the throw happens once in total, not once per copy.
  auto thrown = std::make_shared<bool>(false);
  return [thrown] {
    if (*thrown) return;
    *thrown = true;
    throw std::runtime_error("boom");
  };
}

// A hook that a row leaves unset is skipped. Calling an empty std::function throws
// bad_function_call, which would come on top of the one "boom" the test allows.
void Call(const Hook& hook) {
  if (hook) hook();
}

// A component whose callbacks are whatever a row sets.
class Hooks : public Component, public IPointerHandler {
public:
  Hook update, triggerEnter, collisionEnter, pointerDown, pointerClick;
  void Update() override { Call(update); }
  void OnTriggerEnter(Collider&) override { Call(triggerEnter); }
  void OnCollisionEnter(const Collision&) override { Call(collisionEnter); }
  void OnPointerDown(const PointerEventData&) override { Call(pointerDown); }
  void OnPointerClick(const PointerEventData&) override { Call(pointerClick); }
};

// The class name is part of the expected output: the SystemUpdate row looks for
// "HookSystem.Update" in the error line, so renaming one means changing the other.
class HookSystem : public System {
public:
  explicit HookSystem(Hook hook) : _hook(std::move(hook)) {}
  void Update(Scene&) override { Call(_hook); }

private:
  Hook _hook;
};

// Counts the frames that got to their end.
class FrameEnds : public System {
public:
  explicit FrameEnds(int& count) : _count(&count) {}
  void EndFrame(Scene&) override { ++*_count; }

private:
  int* _count;
};

// Throws from its constructor, so the scene build fails before the component exists. The
// broken.json scene refers to it by its registered name.
class ThrowsWhenBuilt : public Component {
public:
  ThrowsWhenBuilt() { throw std::runtime_error("boom"); }
};

// The throw sits behind a suspension, so it comes out of a later resume of the coroutine and not
// out of its first stretch.
Routine ThrowsAfterAFrame() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

// Counts once on the first run and once more per resume, without end. The coroutine keeps only the
// pointer, so the counter must outlive it.
Routine CountsFrames(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame{};
  }
}

// The hook is taken by value, which puts a copy in the coroutine frame, and `ready` lives there
// too; both therefore last through the wait. The condition returns false whenever it doesn't
// throw, so the wait is not fulfilled.
Routine WaitsFor(Hook check) {
  WaitUntil ready{[check] {
    check();
    return false;
  }};
  co_await ready;
}

// A headless runtime with every engine system, over the game's settings and two small scenes.
struct Rig {
  // The order matters: the settings and scene files are written before the Runtime is pointed at
  // their directory, and the systems are installed before the frame counter is added.
  Rig() {
    std::filesystem::copy(std::filesystem::path(CROPFIRE_DATA_DIR) / "settings", data / "settings");
    data.Write("scenes/empty.json", R"({"objects": []})");
    data.Write("scenes/broken.json", R"({"objects": [{"name": "x", "components": [{"class": "ThrowsWhenBuilt"}]}]})");
    runtime = std::make_unique<Runtime>(RuntimeSettings{data.Path()});
    Platform::Install(*runtime, PlatformOptions{true});
    runtime->AddSystem<FrameEnds>(frameEnds);
    // The screen size is static state, so each Rig sets it anew. Press() relies on the height of
    // 1920 when it flips y.
    UiScreen::SetSize({1080, 1920});
    UiScreen::ResetSafeArea();
  }

  Scene& S() { return runtime->ActiveScene(); }
  // The hook captures this Rig by address, so the Rig must stay where it is while a callback can
  // still run.
  Hook Bystander() {
    return [this] { ++bystanderCalls; };
  }
  // Two Hooks on one object: the first gets the thrower, the second the bystander.
  std::pair<Hooks*, Hooks*> Pair(GameObject& object) {
    // Elements of a braced list are evaluated left to right, so the thrower's component is always
    // added before the bystander's.
    return {&object.AddComponent<Hooks>(), &object.AddComponent<Hooks>()};
  }
  // A UI image 200 x 100 px at (100, 100) from the bottom left, with a pair of Hooks.
  std::pair<Hooks*, Hooks*> Button() {
    GameObject& canvas = S().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    // The box spans x 100 to 300 and y 100 to 200 from the bottom left. Press() sends y = 1920 -
    // 150 = 1770 from the top, which is 150 from the bottom and so inside it.
    GameObject& button = TestSupport::UiBox(S(), canvas, "button", {100, 100}, {200, 100});
    button.AddComponent<UiImage>();
    return Pair(button);
  }
  // The pointer at (150, 150) from the bottom left: window pixels have their origin at the top left.
  void Press(UiPointerPhase phase) { S().Service<UiSystem>().PushPointer({0, {150, 1920 - 150}, phase}); }
  // `kinematic` counts only when `rigidbody` is true; otherwise the object gets no Rigidbody and
  // the flag is ignored.
  GameObject& Body(const char* name, bool rigidbody, bool kinematic) {
    GameObject& object = S().CreateObject(name);
    if (rigidbody) object.AddComponent<Rigidbody>().SetIsKinematic(kinematic);
    return object;
  }

  // Declared before the runtime so that it is destroyed after it: the directory is there for as
  // long as the runtime that reads from it.
  TestSupport::TempDir data{"cropfire-guards"};
  std::unique_ptr<Runtime> runtime;
  int bystanderCalls = 0;
  int frameEnds = 0;
};

// One row of the table. `arrange` sets up the thrower and the bystander before any frame runs, and
// the test body does the rest alike for each row.
struct Boundary {
  const char* name;
  const char* logged; // the one error line, or a part of it
  std::function<void(Rig&)> arrange;
};

// Hooks are made inside `arrange`, not in the table, so each test run starts with a thrower that
// has not thrown yet. A new row needs a place that is reached within the test's 30 frames and a
// bystander that shows the engine carried on there.
const Boundary kBoundaries[] = {
    {"ComponentUpdate", "Hooks.Update: boom",
     [](Rig& rig) {
       auto [thrower, bystander] = rig.Pair(rig.S().CreateObject("a"));
       thrower->update = ThrowOnce();
       bystander->update = rig.Bystander();
     }},
    {"TriggerEnter", "Hooks.OnTriggerEnter: boom",
     [](Rig& rig) {
       GameObject& zone = rig.Body("zone", false, false);
       zone.AddComponent<BoxCollider>().SetIsTrigger(true);
       auto [thrower, bystander] = rig.Pair(zone);
       thrower->triggerEnter = ThrowOnce();
       bystander->triggerEnter = rig.Bystander();
       // Neither object is given a position, so both stay at the same default place and their
       // shapes overlap from the start. The visitor brings the Rigidbody, as the zone has none.
       rig.Body("visitor", true, true).AddComponent<SphereCollider>();
     }},
    {"CollisionEnter", "Hooks.OnCollisionEnter: boom",
     [](Rig& rig) {
       rig.Body("floor", false, false).AddComponent<BoxCollider>().SetSize({10, 1, 10});
       GameObject& ball = rig.Body("ball", true, false);
       // The ball is the body that is free to move, and its centre starts 0.9 above the centre of
       // a floor that is 1 thick. Both hooks sit on the ball, so one contact has to reach two
       // callees.
       ball.GetTransform().SetPosition({0, 0.9f, 0});
       ball.AddComponent<SphereCollider>();
       auto [thrower, bystander] = rig.Pair(ball);
       thrower->collisionEnter = ThrowOnce();
       bystander->collisionEnter = rig.Bystander();
     }},
    {"PointerDown", "Hooks.OnPointerDown: boom",
     [](Rig& rig) {
       auto [thrower, bystander] = rig.Button();
       thrower->pointerDown = ThrowOnce();
       bystander->pointerDown = rig.Bystander();
       rig.Press(UiPointerPhase::Down);
     }},
    {"PointerClick", "Hooks.OnPointerClick: boom",
     [](Rig& rig) {
       auto [thrower, bystander] = rig.Button();
       thrower->pointerClick = ThrowOnce();
       bystander->pointerClick = rig.Bystander();
       // A click takes a press and a release at the same point. The press also reaches
       // OnPointerDown, but those hooks are unset here and add no error.
       rig.Press(UiPointerPhase::Down);
       rig.Press(UiPointerPhase::Up);
     }},
    {"TweenOnComplete", "Tween.OnComplete: boom",
     [](Rig& rig) {
       // The bystander is the kill callback of the same tween: it shows that a throw in OnComplete
       // does not keep the tween from being finished off. The 0.1 s must run out within the test's
       // frames.
       Tweens::Value<float>(0, 1, 0.1f, [](const float&) {}).OnComplete(ThrowOnce()).OnKill(rig.Bystander());
     }},
    {"TweenOnUpdate", "Tween.OnUpdate: boom",
     [](Rig& rig) {
       // The throw comes at the first update; OnComplete being called later proves that the tween
       // kept running after it.
       Tweens::Value<float>(0, 1, 0.1f, [](const float&) {}).OnUpdate(ThrowOnce()).OnComplete(rig.Bystander());
     }},
    {"TweenSetter", "Tween.Update: boom",
     [](Rig& rig) {
       // The setter itself throws here, and the line names Tween.Update rather than a callback.
       // Later setter calls pass, so the tween can still complete.
       Tweens::Value<float>(0, 1, 0.1f, [hook = ThrowOnce()](const float&) { hook(); }).OnComplete(rig.Bystander());
     }},
    {"DelayedCall", "DelayedCall.OnComplete: boom",
     [](Rig& rig) {
       Tweens::DelayedCall(0.05f, ThrowOnce());
       // Both calls have the same delay, so the second falls due together with the one that
       // throws.
       Tweens::DelayedCall(0.05f, rig.Bystander());
     }},
    {"Routine", "Hooks.Routine: boom",
     [](Rig& rig) {
       auto& owner = rig.S().CreateObject("owner").AddComponent<Hooks>();
       // The routine belongs to a Hooks component, which is where the class name in the expected
       // "Hooks.Routine" comes from.
       owner.StartRoutine(ThrowsAfterAFrame());
       owner.StartRoutine(CountsFrames(&rig.bystanderCalls));
     }},
    {"WaitUntil", "Hooks.WaitUntil: boom",
     [](Rig& rig) {
       auto& owner = rig.S().CreateObject("owner").AddComponent<Hooks>();
       owner.StartRoutine(WaitsFor(ThrowOnce()));
       owner.StartRoutine(CountsFrames(&rig.bystanderCalls));
     }},
    {"Task", "Runtime.Task: boom",
     [](Rig& rig) {
       // A task is started on the runtime without an owning component, so the error line names
       // Runtime instead.
       rig.runtime->StartTask(ThrowsAfterAFrame());
       rig.runtime->StartTask(CountsFrames(&rig.bystanderCalls));
     }},
    {"SystemUpdate", "HookSystem.Update: boom",
     [](Rig& rig) {
       rig.runtime->AddSystem<HookSystem>(ThrowOnce());
       rig.runtime->AddSystem<HookSystem>(rig.Bystander());
     }},
    {"SceneUnloading", "Runtime.SceneUnloading: boom",
     [](Rig& rig) {
       // The event passes a Scene, which the hook does not take; the lambda only drops the
       // argument.
       rig.runtime->SceneUnloading.Subscribe([hook = ThrowOnce()](Scene&) { hook(); });
       rig.runtime->SceneUnloading.Subscribe([hook = rig.Bystander()](Scene&) { hook(); });
       rig.runtime->RequestSceneLoad("empty");
     }},
    {"SceneLoaded", "Runtime.SceneLoaded: boom",
     [](Rig& rig) {
       rig.runtime->SceneLoaded.Subscribe([hook = ThrowOnce()](Scene&) { hook(); });
       rig.runtime->SceneLoaded.Subscribe([hook = rig.Bystander()](Scene&) { hook(); });
       rig.runtime->RequestSceneLoad("empty");
     }},
    {"SceneBuild", "Could not load scene 'broken': ",
     [](Rig& rig) {
       // The load fails as a whole; the scene that was running goes on.
       rig.S().CreateObject("stays").AddComponent<Hooks>().update = rig.Bystander();
       rig.runtime->RequestSceneLoad("broken");
     }},
    {"LiveCameraChanged", "CameraBrain.LiveCameraChanged: boom",
     [](Rig& rig) {
       auto& brain = rig.S().CreateObject("camera").AddComponent<CameraBrain>();
       rig.S().CreateObject("shot").AddComponent<VirtualCamera>();
       // Both subscribe before the first frame. The row has a single virtual camera and changes
       // nothing later, so its becoming live is the one change to catch.
       brain.LiveCameraChanged.Subscribe([hook = ThrowOnce()](VirtualCamera*, VirtualCamera*) { hook(); });
       brain.LiveCameraChanged.Subscribe([hook = rig.Bystander()](VirtualCamera*, VirtualCamera*) { hook(); });
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const Boundary& boundary, std::ostream* out) { *out << boundary.name; }

class CallbackGuard : public ::testing::TestWithParam<Boundary> {
protected:
  // Runs once before the first test of the suite. The name must equal the "class" string in
  // broken.json, or that load would fail for an unknown class and not for the throw.
  static void SetUpTestSuite() { ComponentRegistry::Add<ThrowsWhenBuilt>("ThrowsWhenBuilt"); }
};

TEST_P(CallbackGuard, AThrowIsOneLineAndTheFramesGoOn) {
  const Boundary& boundary = GetParam();
  constexpr int kFrames = 30;
  Rig rig;
  // Capturing starts after the Rig is built and before the row is arranged, so errors from
  // arranging count and those from the setup do not.
  Log::Capture capture;
  boundary.arrange(rig);
  rig.runtime->RunFrames(kFrames);

  const std::vector<std::string> errors = capture.Errors();
  // ASSERT, not EXPECT: the checks below index errors[0], which must not happen on an empty list.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(boundary.logged), std::string::npos) << errors[0];
  // Adds something for SceneBuild only, whose `logged` is just the start of the line: the cause
  // has to be in it too.
  EXPECT_NE(errors[0].find("boom"), std::string::npos) << errors[0];
  EXPECT_GT(rig.bystanderCalls, 0) << "the others at the same place were still called";
  // EndFrame runs once per completed frame, so a throw that cut a single frame short would leave
  // 29 instead of 30.
  EXPECT_EQ(rig.frameEnds, kFrames) << "every frame got to its end";
}

// The row's name becomes the suffix of the test name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(EveryBoundary, CallbackGuard, ::testing::ValuesIn(kBoundaries),
                         [](const ::testing::TestParamInfo<Boundary>& info) { return std::string(info.param.name); });

} // namespace

// The reusable behaviours, built from scene-file JSON as designers write them, run on a real
// runtime with physics and scripted input.

#include "behaviours/BehavioursTypes.h"
#include "behaviours/ChildSwitchers.h"
#include "behaviours/DragByMouseOnSurface.h"
#include "behaviours/EventCallers.h"
#include "behaviours/Lifetimer.h"
#include "behaviours/Movers.h"
#include "behaviours/RandomAppliers.h"
#include "behaviours/TransformHook.h"
#include "core/Unit.h"
#include "utilities/QMath.h"

#include "engine/data/SceneFile.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiScreen.h"

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Quarn::Gameplay;

// Input the test pushes before a frame; fed at the start of that frame.
class PushedInput : public Engine::InputSource {
public:
  // Every queued callback runs in the next Feed and the queue is then emptied, so three pushes
  // made before a frame all arrive in that same frame, not one per frame.
  std::vector<std::function<void(Engine::Input&)>> next;
  void Feed(Engine::Input& input, const Engine::InputFrame&) override {
    for (auto& push : next) push(input);
    next.clear();
  }
};

class Behaviours : public ::testing::Test {
protected:
  // The component types are registered before any scene JSON is built, since objects name their
  // components by class string. Player is added by hand under the name the ball JSON uses. The
  // fixed seed makes the random draws repeat from run to run.
  Behaviours() {
    Engine::Platform::RegisterTypes();
    Engine::ComponentRegistry::Add<Quarn::Core::Player>("Player");
    RegisterBehavioursTypes();
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    auto source = std::make_unique<PushedInput>();
    // The raw pointer is taken before the unique_ptr is moved away; afterwards `source` is empty
    // and the fixture could no longer reach the source it pushes to.
    input = source.get();
    Engine::InputSystem::Install(runtime, std::move(source));
    Quarn::Utilities::QMath::Seed(7);
  }

  // Builds the objects of a scene file's "objects" array (fields set before Awake).
  void Build(const std::string& objects) {
    scene().BeginBatch();
    auto built = Engine::SceneFile::Build(scene(), nlohmann::json::parse("{\"objects\": [" + objects + "]}"), "test");
    ASSERT_TRUE(built.Ok()) << built.Error();
    scene().EndBatch(true);
  }
  // The counterpart of Build for scenes that may be refused: a failed build is handed back as text
  // instead of failing the test, and an empty string means it loaded. The batch is ended with
  // false here, whether or not the build succeeded.
  std::string BuildError(const std::string& objects) {
    scene().BeginBatch();
    auto built = Engine::SceneFile::Build(scene(), nlohmann::json::parse("{\"objects\": [" + objects + "]}"), "test");
    scene().EndBatch(false);
    return built.Ok() ? "" : built.Error();
  }
  // Objects are found by name alone, so the looping tests destroy theirs and run a frame before
  // building the same names again. Otherwise a lookup could hit the previous round's object.
  Engine::GameObject& Object(const char* name) {
    Engine::GameObject* object = scene().FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  // The object must carry a T: the component pointer is dereferenced without a check.
  template <typename T> T& On(const char* name) { return *Object(name).GetComponent<T>(); }
  glm::vec3 Position(const char* name) { return Object(name).GetTransform().Position(); }
  // "1" for each active child, "0" for each inactive one, in order.
  std::string Pattern(const char* name) {
    std::string pattern;
    for (Engine::Transform* child : Object(name).GetTransform().Children())
      pattern += child->GetGameObject().ActiveSelf() ? '1' : '0';
    return pattern;
  }
  // Returns a bare JSON member to splice into an object, not an object itself. Children(2) gives
  // "children": [{"name": "c0"}, {"name": "c1"}]; the separator goes before each entry except the
  // first.
  static std::string Children(int count) {
    std::string children;
    for (int i = 0; i < count; ++i)
      children += std::string(i ? ", " : "") + "{\"name\": \"c" + std::to_string(i) + "\"}";
    return "\"children\": [" + children + "]";
  }
  // Nothing happens until the next frame feeds the input, so whatever the callback captures must
  // still be valid then.
  void Push(std::function<void(Engine::Input&)> push) { input->next.push_back(std::move(push)); }

  Engine::Scene& scene() { return runtime.ActiveScene(); }
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  // Not owned: the source was moved into the input system installed on the runtime.
  PushedInput* input = nullptr;
};

// A static trigger box at the origin and balls dropped through it one after the other.
constexpr const char* kTriggerGate = R"(
  {"name": "Gate", "components": [ {"class": "BoxCollider", "isTrigger": true, "size": [4, 1, 4]} %s ]},
  {"name": "Door", "id": "door"})";

// The text starts with a comma so that balls can be appended straight after Gate's objects; a ball
// that comes first must have that character cut off. x and z are 0, so the ball drops straight
// through the gate, and `player` decides whether it counts as a player there.
std::string Ball(const std::string& name, bool player, float height) {
  return R"(, {"name": ")" + name + R"(", "position": [0, )" + std::to_string(height) +
         R"(, 0], "components": [ {"class": "SphereCollider", "radius": 0.3}, {"class": "Rigidbody"})" +
         (player ? R"(, {"class": "Player"})" : "") + "]}";
}

// Puts the component under test after the gate's collider, with the comma the JSON list needs.
// That component can refer to the second object by its id "door".
std::string Gate(const std::string& component) {
  std::string gate = kTriggerGate;
  gate.replace(gate.find("%s"), 2, ", " + component);
  return gate;
}

TEST_F(Behaviours, FactorObjectSwitcherShowsTheChildTheFactorPicks) {
  struct Case {
    float factor;
    std::string pattern;
  };
  // With four children, 0 picks the first, 1 the last, 0.5 the third and 0.3 the second. The last
  // two cases lie outside 0 to 1 and must stop at the nearest end; 1e12 would not even fit an int,
  // so it also guards the conversion to an index.
  for (const Case& c : {Case{0.0f, "1000"}, Case{0.5f, "0010"}, Case{1.0f, "0001"}, Case{0.3f, "0100"},
                        Case{-2.0f, "1000"}, Case{1e12f, "0001"}}) {
    Build(R"({"name": "Switch", "components": [ {"class": "FactorObjectSwitcher"} ], )" + Children(4) + "}");
    // Set on the live component after the build, so the frame that follows has to pick up the
    // change.
    On<FactorObjectSwitcher>("Switch").factor = c.factor;
    runtime.Frame();
    EXPECT_EQ(Pattern("Switch"), c.pattern) << "factor " << c.factor;
    Engine::Destroy(Object("Switch"));
    runtime.Frame();
  }
}

TEST_F(Behaviours, NumericSiblingActivatorCountsFromEitherEndAndClampsToTheChildren) {
  struct Case {
    bool fromTop;
    int value;
    std::string pattern;
  };
  // Counting from the top switches on the first children, from the other end the last ones. 9 is
  // held to the five that exist and -3 to none.
  for (const Case& c : {Case{true, 2, "11000"}, Case{false, 2, "00011"}, Case{true, 9, "11111"},
                        Case{false, 9, "11111"}, Case{true, -3, "00000"}}) {
    Build(R"({"name": "Row", "components": [ {"class": "NumericSiblingActivator", "_isFromTopToBottom": )" +
          std::string(c.fromTop ? "true" : "false") + "} ], " + Children(5) + "}");
    // No frame runs between this call and the check: the children must be switched during the
    // call.
    On<NumericSiblingActivator>("Row").SetActiveChildrenCount(c.value);
    EXPECT_EQ(Pattern("Row"), c.pattern) << "from top " << c.fromTop << ", value " << c.value;
    Engine::Destroy(Object("Row"));
    runtime.Frame();
  }
}

TEST_F(Behaviours, DoActionOnPlayerEnterCountsPlayersOnlyAndOnceWhenAsked) {
  // The action switches the door off through the edited event list; the listener counts calls.
  for (const bool once : {true, false}) {
    // The start heights 2, 4 and 7 keep the balls apart, so they enter one after the other. The
    // first has no Player, which leaves two entries that may count.
    Build(Gate(R"({"class": "DoActionOnPlayerEnter", "_once": )" + std::string(once ? "true" : "false") +
               R"(, "_action": [ {"target": "door", "action": "GameObject.SetActive", "args": [false]} ]})") +
          Ball("Stranger", false, 2) + Ball("First", true, 4) + Ball("Second", true, 7));
    auto& enter = On<DoActionOnPlayerEnter>("Gate");
    // A Ref rather than a plain reference, because it reads as null once its object is destroyed.
    // It is also what reaches the door after the action has switched it off.
    const Engine::Ref<Engine::GameObject> door(&Object("Door"));
    int calls = 0;
    enter._action.AddListener([&calls] { ++calls; });
    // Two seconds at 60 frames a second. The highest ball meets the gate after falling about 6.2
    // units, from 7 to 0.8 (half the box plus its own radius), which takes roughly 1.1 s under
    // normal gravity.
    runtime.RunFrames(120); // all three fall through the gate
    EXPECT_EQ(calls, once ? 1 : 2) << "once " << once;
    EXPECT_EQ(enter._playerEntersCount, once ? 1 : 2);
    EXPECT_FALSE(door.Get()->ActiveSelf());
    Engine::Destroy(*door.Get());
    for (const char* name : {"Gate", "Stranger", "First", "Second"}) Engine::Destroy(Object(name));
    runtime.Frame();
  }
}

TEST_F(Behaviours, SetActivityOnPlayerEnterSwitchesItsTargetOnAPlayerOnly) {
  Build(Gate(R"({"class": "SetActivityOnPlayerEnter", "_target": "door", "_activityStateOnPlayerEnter": false})") +
        Ball("Stranger", false, 2));
  const Engine::Ref<Engine::GameObject> door(&Object("Door"));
  // One second is enough: from height 2 the ball touches the gate after about half a second, so an
  // unchanged door means the entry was ignored and not that it was still to come.
  runtime.RunFrames(60);
  EXPECT_TRUE(door.Get()->ActiveSelf()) << "a body without a Player does not count";
  // The gate and door from the first build are still in the scene, so the ball is built alone, and
  // substr(1) drops the leading comma that Ball writes.
  Build(Ball("Runner", true, 2).substr(1));
  runtime.RunFrames(60);
  EXPECT_FALSE(door.Get()->ActiveSelf());
}

TEST_F(Behaviours, TransformHookJumpsWithoutSmoothingAndLagsWithIt) {
  Build(R"(
    {"name": "Target", "id": "target", "components": [ {"class": "AxisMover", "_speed": 6, "_axis": [1, 0, 0]} ]},
    {"name": "Snap", "position": [0, 2, 0], "components": [ {"class": "TransformHook", "target": "target"} ]},
    {"name": "Smooth", "position": [0, 2, 0],
     "components": [ {"class": "TransformHook", "target": "target", "followSmoothness": 0.2} ]})");
  for (int frame = 0; frame < 30; ++frame) {
    runtime.Frame();
    const glm::vec3 target = Position("Target");
    // Equality within the same frame means the hook reads the target's position after the mover
    // has changed it; if it ran earlier, it would trail by one frame's step of 0.1.
    EXPECT_FLOAT_EQ(Position("Snap").x, target.x) << "frame " << frame;
    EXPECT_FLOAT_EQ(Position("Snap").y, 2.0f) << "the initial offset is kept";
    EXPECT_LT(Position("Smooth").x, target.x) << "frame " << frame;
  }
  // After half a second at speed 6 the target is near x = 3, so a lag below 3 shows that the
  // smoothed hook has set off at all, and one above 0.5 that it is well behind, by at least about
  // 0.08 s of travel.
  const float lag = Position("Target").x - Position("Smooth").x;
  EXPECT_GT(lag, 0.5f);
  EXPECT_LT(lag, 3.0f);
  On<AxisMover>("Target").canMove = false;
  runtime.RunFrames(120);
  EXPECT_NEAR(Position("Smooth").x, Position("Target").x, 0.01f) << "settles on the target once it stops";
}

TEST_F(Behaviours, TransformHookFollowsChosenAxesAndGoesWithItsTarget) {
  // Without the initial offset the hook takes the target's own x and z, 3 and 5, while the 0 in
  // _followAxes leaves y at the hook's 1. The parent stands at the origin, so the hook's local and
  // world positions agree at the start.
  Build(R"(
    {"name": "Target", "id": "target", "position": [3, 4, 5]},
    {"name": "Parent", "children": [ {"name": "Hook", "position": [1, 1, 1], "components": [
      {"class": "TransformHook", "target": "target", "useInitialSwift": false, "_followAxes": [1, 0, 1],
       "hookRotation": true} ]} ]})");
  Object("Target").GetTransform().SetEulerAngles({0, 90, 0});
  runtime.Frame();
  EXPECT_EQ(Object("Hook").GetTransform().Parent(), nullptr) << "left its parent on the first frame";
  EXPECT_EQ(Position("Hook"), glm::vec3(3, 1, 5));
  EXPECT_NEAR(Object("Hook").GetTransform().EulerAngles().y, 90.0f, 0.01f);
  Engine::Destroy(Object("Target"));
  // Two frames, because the hook must first find its target gone and then be removed itself.
  runtime.Frame();
  runtime.Frame();
  EXPECT_EQ(scene().FindObject("Hook"), nullptr) << "destroyOnParentNull";
}

TEST_F(Behaviours, PlayerHookTargetsTheFirstActivePlayer) {
  // The hook names no target in the data, so it has to find the runner by its Player component. It
  // starts one unit behind in z, and that gap must hold while the runner moves one unit a second.
  Build(R"({"name": "Runner", "position": [2, 0, 0], "components": [ {"class": "Player"},
             {"class": "AxisMover", "_speed": 1, "_axis": [0, 0, 1]} ]},
           {"name": "Shadow", "position": [2, 0, -1], "components": [ {"class": "PlayerHook"} ]})");
  runtime.RunFrames(60);
  EXPECT_TRUE(On<PlayerHook>("Shadow").HasTarget());
  EXPECT_NEAR(Position("Shadow").z, Position("Runner").z - 1.0f, 1e-4f);
}

TEST_F(Behaviours, LifetimerKillsAfterItsDrawUnlessTheRangeIsZero) {
  // Equal ends of the range make the draw exact. At 60 frames a second the checks fall at 0.33 s,
  // before the 0.5 s lifetime, and at 0.67 s, after it; the object without a range is then watched
  // for ten seconds more.
  Build(R"({"name": "Forever", "components": [ {"class": "Lifetimer"} ]},
           {"name": "Brief", "components": [ {"class": "Lifetimer", "lifetime": [0.5, 0.5]} ]})");
  const Engine::Ref<Engine::GameObject> brief(&Object("Brief"));
  runtime.RunFrames(20);
  EXPECT_NE(brief.Get(), nullptr) << "not before its lifetime";
  EXPECT_FLOAT_EQ(On<Lifetimer>("Brief").CalculatedLifetime, 0.5f);
  runtime.RunFrames(20);
  EXPECT_EQ(brief.Get(), nullptr);
  runtime.RunFrames(600);
  EXPECT_NE(scene().FindObject("Forever"), nullptr) << "(0, 0) never kills";
  EXPECT_FLOAT_EQ(On<Lifetimer>("Forever").CalculatedLifetime, 0.0f);
}

TEST_F(Behaviours, FadeoutLifetimerFadesItsGraphicAfterTheStartTime) {
  // The fade runs from second 1 to the end of the lifetime at second 2. The checks fall at 50, 90
  // and 130 frames, which is 0.83, 1.5 and 2.17 s: before the fade, half-way through it and after
  // the kill.
  Build(R"({"name": "Toast", "components": [ {"class": "UiImage"},
             {"class": "FadeoutLifetimer", "lifetime": [2, 2], "startFadeoutTime": 1} ]})");
  const Engine::Ref<Engine::UiGraphic> graphic(Object("Toast").GetComponent<Engine::UiGraphic>());
  ASSERT_NE(graphic.Get(), nullptr);
  runtime.RunFrames(50);
  EXPECT_FLOAT_EQ(graphic.Get()->Alpha(), 1.0f) << "no fade before startFadeoutTime";
  runtime.RunFrames(40); // 1.5 s: half-way through the fade
  EXPECT_GT(graphic.Get()->Alpha(), 0.2f);
  EXPECT_LT(graphic.Get()->Alpha(), 0.8f);
  runtime.RunFrames(40);
  EXPECT_EQ(graphic.Get(), nullptr) << "killed at its lifetime";
}

TEST_F(Behaviours, MoversTurnAndHoldTheirObjects) {
  Build(R"(
    {"name": "Mover", "components": [ {"class": "AxisMover", "_speed": 2, "_axis": [0, 1, 0]} ]},
    {"name": "Spinner", "components": [ {"class": "Rotator", "speed": 90, "_axis": "Y"} ]},
    {"name": "Held", "position": [1, 2, 3], "components": [
      {"class": "AxisMover", "_speed": 1, "_axis": [1, 1, 1]},
      {"class": "TransformFreezer", "freezeX": true, "freezeZ": true} ]},
    {"name": "Carrier", "position": [5, 0, 0], "children": [
      {"name": "Flag", "position": [0, 1, 0], "components": [ {"class": "RotationIgnorer"} ]} ]},
    {"name": "Loose", "id": "loose", "position": [1, 0, 0], "children": [
      {"name": "Leaf", "position": [0, 1, 0], "components": [ {"class": "SetNullParentOnStart"} ]} ]})");
  runtime.RunFrames(60); // one second
  EXPECT_NEAR(Position("Mover").y, 2.0f, 1e-3f);
  EXPECT_NEAR(Object("Spinner").GetTransform().EulerAngles().y, 90.0f, 0.1f);
  // The mover pushes along all three axes at one unit a second, and the freezer undoes x and z.
  // Only y changes, from 2 to 3; the 3 in z is where the object started.
  EXPECT_NEAR(Position("Held").x, 1.0f, 1e-5f);
  EXPECT_NEAR(Position("Held").y, 3.0f, 1e-3f);
  EXPECT_NEAR(Position("Held").z, 3.0f, 1e-5f);
  // Turning the carrier by 90 degrees about z would normally swing the flag's local (0, 1, 0)
  // round to (-1, 0, 0) and put it at (5, 0, 0). With the rotation ignored it stays one unit above
  // the carrier, at (6, 1, 0).
  Object("Carrier").GetTransform().SetEulerAngles({0, 0, 90});
  Object("Carrier").GetTransform().SetPosition({6, 0, 0});
  runtime.Frame();
  EXPECT_EQ(Position("Flag"), glm::vec3(6, 1, 0)) << "follows the position, not the rotation";
  EXPECT_EQ(Object("Leaf").GetTransform().Parent(), nullptr);
  // Leaf has lost its parent but kept its world position: Loose's (1, 0, 0) plus its own local (0,
  // 1, 0).
  EXPECT_EQ(Position("Leaf"), glm::vec3(1, 1, 0));
}

TEST_F(Behaviours, RotatorDrawsItsSpeedAndTurnsInTheChosenUpdate) {
  Build(R"(
    {"name": "Random", "components": [ {"class": "Rotator", "isRandom": true, "_speed": [10, 20], "_axis": "X"} ]},
    {"name": "Signed", "components": [ {"class": "Rotator", "speed": 30, "_randomizeSign": true} ]},
    {"name": "Physics", "components": [ {"class": "Rotator", "speed": 50, "_updateType": "EveryPhysicsStep"} ]},
    {"name": "Late", "components": [ {"class": "Rotator", "speed": 50, "_updateType": "EveryLateFrame",
                                      "speedFactor": 2} ]})");
  // No frame has run yet, so the speed and the axis must already be worked out when the build
  // ends. `_speed` is the range used with isRandom, `speed` the plain value.
  const auto& random = On<Rotator>("Random");
  EXPECT_GE(random.CalculatedSpeed, 10.0f);
  EXPECT_LE(random.CalculatedSpeed, 20.0f);
  EXPECT_EQ(random._torqueVector, glm::vec3(1, 0, 0));
  // The sign is random, so the size alone can be compared.
  EXPECT_FLOAT_EQ(std::abs(On<Rotator>("Signed").CalculatedSpeed), 30.0f);
  EXPECT_EQ(On<Rotator>("Signed")._torqueVector, glm::vec3(0, 0, 1)) << "Z by default";
  runtime.RunFrames(30); // half a second: 25 fixed steps of 0.02 s
  EXPECT_NEAR(Object("Physics").GetTransform().EulerAngles().z, 25.0f, 0.1f);
  // 50 degrees a second times the factor 2, over half a second, gives 50; the physics one has no
  // factor and reaches half of that.
  EXPECT_NEAR(Object("Late").GetTransform().EulerAngles().z, 50.0f, 0.1f);
}

TEST_F(Behaviours, RandomAppliersActOnceWithinTheirRanges) {
  Build(R"(
    {"name": "Scaled", "scale": [2, 2, 2], "components": [ {"class": "RandomScaleApplier", "_scaleRange": [1.5, 1.5],
                                                              "_isRelative": true} ]},
    {"name": "Absolute", "scale": [2, 2, 2], "components": [ {"class": "RandomScaleApplier", "_scaleRange": [0.5, 0.8]} ]},
    {"name": "Shifted", "position": [10, 0, 0], "components": [ {"class": "RandomSwiftApplier", "_amplitude": 1,
                                                                 "_axes": [1, 0, 0]} ]},
    {"name": "Turned", "components": [ {"class": "RandomRotationApplier", "_amplitude": 30, "_axes": [0, 1, 0]} ]},
    {"name": "Pushed", "components": [ {"class": "SphereCollider"}, {"class": "Rigidbody", "useGravity": false},
                                       {"class": "RandomForcesApplier", "_forceRange": 5, "_forceAxes": [0, 1, 0]} ]},
    {"name": "Pick", "components": [ {"class": "RandomChildrenSwitcher"} ], "children": [ {"name": "a"}, {"name": "b"},
                                                                                          {"name": "c"} ]})");
  // The first frame lets the appliers act; the values saved after it are compared ten frames
  // later, so an applier that acted again would show up.
  runtime.Frame();
  const glm::vec3 shifted = Position("Shifted");
  const glm::vec3 turned = Object("Turned").GetTransform().EulerAngles();
  runtime.RunFrames(10);
  // A relative scale multiplies the starting one, 2 * 1.5 = 3. The absolute one below replaces it,
  // so its starting 2 must not show in the result.
  EXPECT_EQ(Object("Scaled").GetTransform().LocalScale(), glm::vec3(3.0f));
  const float absolute = Object("Absolute").GetTransform().LocalScale().x;
  EXPECT_GE(absolute, 0.5f);
  EXPECT_LE(absolute, 0.8f);
  EXPECT_EQ(Position("Shifted"), shifted) << "only once";
  EXPECT_NEAR(shifted.x, 10.0f, 1.0f);
  EXPECT_EQ(shifted.y, 0.0f);
  EXPECT_EQ(Object("Turned").GetTransform().EulerAngles(), turned);
  EXPECT_NEAR(turned.x, 0.0f, 1e-3f);
  const glm::vec3 velocity = On<Engine::Rigidbody>("Pushed").Velocity();
  EXPECT_EQ(velocity.x, 0.0f);
  EXPECT_EQ(velocity.z, 0.0f);
  EXPECT_NE(velocity.y, 0.0f);
  // Equal first and last positions mean at most one active child, and would also hold for none;
  // the ActiveObject checks that follow rule out none.
  EXPECT_EQ(Pattern("Pick").find('1'), Pattern("Pick").rfind('1')) << Pattern("Pick");
  ASSERT_NE(On<RandomChildrenSwitcher>("Pick").ActiveObject.Get(), nullptr);
  EXPECT_TRUE(On<RandomChildrenSwitcher>("Pick").ActiveObject.Get()->ActiveSelf());

  // Many draws of each: every one inside its range, and together they spread over most of it.
  const int copies = 24;
  std::string many;
  for (int i = 0; i < copies; ++i) {
    const std::string n = std::to_string(i);
    // The index in the name lets each copy be looked up later. The pushed spheres stand 3 units
    // apart along z, from 3 to 72, so they cannot touch each other or the earlier one at the
    // origin and change the velocities being measured.
    many +=
        std::string(i ? "," : "") + R"({"name": "Absolute )" + n +
        R"(", "components": [ {"class": "RandomScaleApplier", "_scaleRange": [0.5, 0.8]} ]},
      {"name": "Shifted )" +
        n + R"(", "components": [ {"class": "RandomSwiftApplier", "_amplitude": 1, "_axes": [1, 0, 0]} ]},
      {"name": "Turned )" +
        n + R"(", "components": [ {"class": "RandomRotationApplier", "_amplitude": 30, "_axes": [0, 1, 0]} ]},
      {"name": "Pushed )" +
        n + R"(", "position": [0, 0, )" + std::to_string(3 * (i + 1)) +
        R"(], "components": [ {"class": "SphereCollider", "radius": 0.2}, {"class": "Rigidbody", "useGravity": false},
                                  {"class": "RandomForcesApplier", "_forceRange": 5, "_forceAxes": [0, 1, 0]} ]})";
  }
  Build(many);
  runtime.Frame();
  // One row for each kind of applier: the name prefix of its copies, the range its draws must keep
  // to, and how to read the drawn value back from an object.
  struct Drawn {
    const char* name;
    float low, high;
    std::function<float(Engine::GameObject&)> value;
  };
  const Drawn drawn[] = {
      {"Absolute", 0.5f, 0.8f, [](Engine::GameObject& o) { return o.GetTransform().LocalScale().x; }},
      {"Shifted", -1.0f, 1.0f, [](Engine::GameObject& o) { return o.GetTransform().Position().x; }},
      {"Turned", -30.0f, 30.0f,
       [](Engine::GameObject& o) {
         // The angle is taken from the forward vector because atan2 gives a signed result: a turn
         // of -30 degrees reads as -30 and not as 330, so it can be compared with the range.
         const glm::vec3 forward = o.GetTransform().Forward();
         EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "about y only";
         return glm::degrees(std::atan2(forward.x, forward.z));
       }},
      {"Pushed", -5.0f, 5.0f,
       [](Engine::GameObject& o) {
         const glm::vec3 velocity = o.GetComponent<Engine::Rigidbody>()->Velocity(); // mass 1: the impulse
         EXPECT_EQ(velocity.x, 0.0f);
         EXPECT_EQ(velocity.z, 0.0f);
         return velocity.y;
       }},
  };
  for (const Drawn& d : drawn) {
    // Both start at the opposite end of the range, so the first value read replaces them.
    float low = d.high;
    float high = d.low;
    for (int i = 0; i < copies; ++i) {
      const std::string name = std::string(d.name) + " " + std::to_string(i);
      const float value = d.value(Object(name.c_str()));
      EXPECT_GE(value, d.low - 1e-4f) << name;
      EXPECT_LE(value, d.high + 1e-4f) << name;
      low = std::min(low, value);
      high = std::max(high, value);
    }
    // The draws must cover more than 60 % of the range: 0.18 for the scale, 1.2 for the shift, 36
    // degrees for the turn and 6 for the push. An applier that kept drawing nearly the same value
    // would pass the bounds above but fail here.
    EXPECT_GT(high - low, 0.6f * (d.high - d.low)) << d.name << " drawn from " << low << " to " << high;
  }
}

TEST_F(Behaviours, ExplosionForceApplierPushesTheBodiesBelowItAwayFromTheOrigin) {
  // Outside stands exactly where Right does, well within the radius, so being no child of the
  // applier is all that sets it apart. Equal ends of both ranges fix the force at 10 and the
  // radius at 5.
  Build(R"({"name": "Blast", "components": [ {"class": "ExplosionForceApplier", "_force": [10, 10],
            "_radius": [5, 5]} ], "children": [
      {"name": "Left", "position": [-1, 0, 0], "components": [ {"class": "SphereCollider", "radius": 0.2},
                                                               {"class": "Rigidbody", "useGravity": false} ]},
      {"name": "Right", "position": [1, 0, 0], "components": [ {"class": "SphereCollider", "radius": 0.2},
                                                               {"class": "Rigidbody", "useGravity": false} ]} ]},
    {"name": "Outside", "position": [1, 0, 0], "components": [ {"class": "SphereCollider", "radius": 0.2},
                                                               {"class": "Rigidbody", "useGravity": false} ]})");
  runtime.RunFrames(3);
  EXPECT_EQ(On<ExplosionForceApplier>("Blast").LastPushed(), 2);
  EXPECT_LT(On<Engine::Rigidbody>("Left").Velocity().x, 0.0f);
  EXPECT_GT(On<Engine::Rigidbody>("Right").Velocity().x, 0.0f);
  EXPECT_EQ(On<Engine::Rigidbody>("Outside").Velocity(), glm::vec3(0.0f)) << "not below the applier";
}

TEST_F(Behaviours, ChildNumericRigidbodyHandlerReleasesBodiesFromTheChosenEnd) {
  // All three bodies start kinematic, so a body that is no longer kinematic was released by the
  // handler.
  const std::string bodies = R"("children": [
      {"name": "b0", "components": [ {"class": "SphereCollider"}, {"class": "Rigidbody", "isKinematic": true} ]},
      {"name": "b1", "components": [ {"class": "SphereCollider"}, {"class": "Rigidbody", "isKinematic": true} ]},
      {"name": "b2", "components": [ {"class": "SphereCollider"}, {"class": "Rigidbody", "isKinematic": true} ]} ])";
  for (const bool fromTop : {false, true}) {
    Build(R"({"name": "Stack", "components": [ {"class": "ChildNumericRigidbodyHandler", "_isFromTop": )" +
          std::string(fromTop ? "true" : "false") + "} ], " + bodies + "}");
    auto& handler = On<ChildNumericRigidbodyHandler>("Stack");
    std::vector<std::string> released;
    // The callback receives the bodies in the order of release, during the call itself, as the
    // list is compared without running a frame.
    handler.SetNonKinematicCount(2, [&](Engine::Rigidbody& body) { released.push_back(body.Name()); });
    EXPECT_EQ(handler.ChildCount(), 3);
    // From the top means starting at the last child here, whereas NumericSiblingActivator's top is
    // the first child. Two of three are released either way, so b1 is free in both rounds and the
    // far end stays held.
    EXPECT_EQ(released, fromTop ? (std::vector<std::string>{"b2", "b1"}) : (std::vector<std::string>{"b0", "b1"}));
    EXPECT_EQ(On<Engine::Rigidbody>(fromTop ? "b0" : "b2").IsKinematic(), true);
    EXPECT_EQ(On<Engine::Rigidbody>("b1").IsKinematic(), false);
    Engine::Destroy(Object("Stack"));
    runtime.Frame();
  }
}

TEST_F(Behaviours, EventCallersInvokeOnKeysTapsAndAfterTheirDelay) {
  Build(R"(
    {"name": "Key", "components": [ {"class": "DoActionOnKeyDown", "keyCode": "G"} ]},
    {"name": "Tap", "components": [ {"class": "DoActionOnTap"} ]},
    {"name": "Later", "components": [ {"class": "DoActionOnStart", "delay": [0.5, 0.5]} ]})");
  int keys = 0, taps = 0, starts = 0;
  On<DoActionOnKeyDown>("Key").action.AddListener([&keys] { ++keys; });
  On<DoActionOnTap>("Tap").action.AddListener([&taps] { ++taps; });
  On<DoActionOnStart>("Later").action.AddListener([&starts] { ++starts; });
  // These three all land in the next frame. The touches have different ids, so they are two
  // fingers that began together, and the tap action must run for each of them.
  Push([](Engine::Input& in) { in.KeyDown(Engine::Key::G); });
  Push([](Engine::Input& in) { in.PointerDown(1, {10, 10}); });
  Push([](Engine::Input& in) { in.PointerDown(2, {50, 10}); });
  runtime.Frame();
  runtime.RunFrames(20); // the key and the fingers stay down: no new edges
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(taps, 2) << "once per touch that began";
  EXPECT_EQ(starts, 0);
  // This brings the total to 36 frames, 0.6 s, past the 0.5 s delay; the check before it fell at
  // 0.35 s. The further second shows that the start action does not repeat.
  runtime.RunFrames(15);
  EXPECT_EQ(starts, 1);
  runtime.RunFrames(60);
  EXPECT_EQ(starts, 1);
}

TEST_F(Behaviours, KeyNamesAreCheckedWhenTheSceneLoads) {
  struct Case {
    const char* key;
    bool loads;
  };
  // An unknown name and an empty one are refused, while "None" is a valid way to say no key, and
  // "num1" shows that a name in lower case is accepted.
  for (const Case& c : {Case{"Spacebar", false}, Case{"", false}, Case{"None", true}, Case{"num1", true}}) {
    const std::string error =
        BuildError(R"({"name": "Key", "components": [ {"class": "DoActionOnKeyDown", "keyCode": ")" +
                   std::string(c.key) + R"("} ]})");
    if (c.loads) {
      EXPECT_EQ(error, "") << c.key;
    } else {
      // The message has to name the field at fault and say what was expected there, so that
      // whoever edits the scene can find the mistake.
      EXPECT_NE(error.find("keyCode"), std::string::npos) << error;
      EXPECT_NE(error.find("a key name"), std::string::npos) << error;
    }
    runtime.Frame();
  }
}

TEST_F(Behaviours, DoActionOnKeyDownWithoutAKeyNeverCalls) {
  Build(R"({"name": "Idle", "components": [ {"class": "DoActionOnKeyDown"} ]})");
  int calls = 0;
  On<DoActionOnKeyDown>("Idle").action.AddListener([&calls] { ++calls; });
  // With no key in the data, presses of two different keys must both be ignored: an unset key does
  // not stand for any key.
  Push([](Engine::Input& in) {
    in.KeyDown(Engine::Key::Space);
    in.KeyDown(Engine::Key::A);
  });
  runtime.RunFrames(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(Behaviours, DragByMouseOnSurfaceFollowsThePointerOverTheSurfaceWhileHeld) {
  // The camera looks straight down from height 10. The floor is 1 thick and centred at -0.5, so
  // its top lies at y = 0 and a dragged piece should come to rest at the offset's 0.5.
  Build(R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": [ {"class": "Camera"} ]},
    {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "scale": [40, 1, 40],
     "components": [ {"class": "BoxCollider"} ]},
    {"name": "Piece", "position": [0, 3, 0], "components": [ {"class": "DragByMouseOnSurface", "_surface": ["Ground"],
      "_offset": [0, 0.5, 0], "_originalRotation": [0, 45, 0]} ]})");
  auto& drag = On<DragByMouseOnSurface>("Piece");
  const glm::vec2 screen = glm::vec2(Engine::UiScreen::Size());
  Push([screen](Engine::Input& in) {
    in.PointerDown(Engine::MouseId, screen * glm::vec2(0.75f, 0.5f), Engine::PointerKind::Mouse);
  });
  // The pointer must be down before the drag begins, so this frame feeds the press first.
  // OnClickDown then sets the original rotation at once, and the frame after it moves the piece.
  runtime.Frame();
  drag.OnClickDown(); // as the pointer-down event bound in data would
  EXPECT_TRUE(drag.IsDragging);
  EXPECT_NEAR(Object("Piece").GetTransform().EulerAngles().y, 45.0f, 0.01f);
  runtime.Frame();
  EXPECT_NEAR(Position("Piece").y, 0.5f, 1e-3f) << "on the floor + offset";
  EXPECT_GT(Position("Piece").x, 1.0f) << "right of the camera's centre";
  Push([screen](Engine::Input& in) { in.PointerUp(Engine::MouseId, screen * glm::vec2(0.75f, 0.5f)); });
  // No method is called to end the drag: the component has to see for itself that the pointer was
  // released.
  runtime.Frame();
  EXPECT_FALSE(drag.IsDragging);
}

} // namespace

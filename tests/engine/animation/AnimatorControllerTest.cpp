/*
 * Drives an Animator through a small state graph and checks the current state, its time and the
 * spine angle after exact frame counts. Parameters set between frames take effect on the next
 * frame, which picks a transition and already advances its fade. The first tests share a
 * controller built in code; the later ones load controllers from JSON, where states name clips by
 * path and conditions name parameters, and then set up whole figures from a scene description.
 * Mistakes in those files must give errors that point to the exact field.
 */
#include "AnimationFixture.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/EventList.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

using namespace Engine;
using namespace AnimationTest;

namespace {

// Idle and Run swap when Speed crosses 0.5, Attack and Dead lead from any state to Swing and Die,
// and Swing returns to Idle by itself. The poses differ only in the spine's X angle (0, 40, 0 to
// -80, and -90 degrees), so AngleX shows how far a fade has come.
class ControllerTest : public AnimatorFixture {
protected:
  ControllerTest() {
    controller = std::make_shared<AnimatorController>();
    // The Add calls return indices that conditions and transitions refer to, so parameters and
    // states have to exist before the transitions that use them.
    speed = controller->AddParameter("Speed", AnimatorParameterType::Float);
    attack = controller->AddParameter("Attack", AnimatorParameterType::Trigger);
    dead = controller->AddParameter("Dead", AnimatorParameterType::Bool);
    idle = controller->AddState("Idle", HoldClip("IdleClip", {{Joint::Spine, {0, 0, 0}}}));
    run = controller->AddState("Run", HoldClip("RunClip", {{Joint::Spine, {40, 0, 0}}}));
    swing = controller->AddState("Swing", SweepClip("SwingClip", Joint::Spine, 0, -80, 0.5f, false));
    die = controller->AddState("Die", HoldClip("DieClip", {{Joint::Spine, {-90, 0, 0}}}, 1, false));
    Add(idle, run, {{speed, AnimatorConditionMode::Greater, 0.5f}}, 0.25f);
    Add(run, idle, {{speed, AnimatorConditionMode::Less, 0.5f}}, 0.25f);
    Add(AnimatorTransition::kAnyState, swing, {{attack, AnimatorConditionMode::If, 0}}, 0.125f);
    Add(AnimatorTransition::kAnyState, die, {{dead, AnimatorConditionMode::If, 0}}, 0);
    AnimatorTransition back;
    back.from = swing;
    back.to = idle;
    // Counted in lengths of the clip, not in seconds: 1 is the end of the 0.5 s swing. No
    // condition is needed with it.
    back.exitTime = 1;
    back.duration = 0.5f;
    back.fixedDuration = false; // half of the swing: 0.25 s
    controller->AddTransition(back);
  }

  // Leaves the exit time and fixedDuration at their defaults, so these transitions depend on
  // conditions alone and `duration` is in seconds.
  void Add(int from, int to, std::vector<AnimatorCondition> conditions, float duration) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.duration = duration;
    controller->AddTransition(std::move(t));
  }

  std::shared_ptr<AnimatorController> controller;
  int speed = 0, attack = 0, dead = 0;
  int idle = 0, run = 0, swing = 0, die = 0;
};

} // namespace

TEST_F(ControllerTest, ParametersDriveTransitionsWithTheirFades) {
  animator->SetController(controller);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Frames(1);
  animator->SetFloat("Speed", 1);
  Frames(1);
  // The state being faded to is already the current one while the fade is still running.
  EXPECT_EQ(animator->CurrentStateName(), "Run");
  EXPECT_TRUE(animator->IsInTransition());
  // The frame that starts the fade also advances it by 0.125 s, so the blend is halfway between 0
  // and 40 degrees.
  EXPECT_NEAR(AngleX(Joint::Spine), 20, 0.05f); // half of the 0.25 s fade
  Frames(1);
  EXPECT_NEAR(AngleX(Joint::Spine), 40, 0.05f);
  animator->SetFloat("Speed", 0);
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_NEAR(AngleX(Joint::Spine), 0, 0.05f);
}

TEST_F(ControllerTest, ATriggerFiresOnceAndTheExitTimeReturns) {
  animator->SetController(controller);
  Frames(1);
  animator->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Swing");
  EXPECT_EQ(animator->CurrentClipName(), "SwingClip");
  // Consumed: the any-state transition does not restart the swing on the next frames.
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Swing");
  // Three frames of 0.125 s, counting the one that entered the swing. A restart would have set the
  // time back.
  EXPECT_NEAR(animator->Time(), 0.375, 1e-9);
  Frames(1); // 0.5 s: the swing ends; the exit-time transition fires on the next check
  EXPECT_NEAR(AngleX(Joint::Spine), -80, 0.05f);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(AngleX(Joint::Spine), -40, 0.05f); // half of the fade from the swing's held end
  Frames(1);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(AngleX(Joint::Spine), 0, 0.05f);

  // A trigger reset before the frame sees it does nothing.
  animator->SetTrigger("Attack");
  // Triggers are read during a frame, so clearing one before the next frame leaves no trace of it.
  animator->ResetTrigger("Attack");
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(ControllerTest, AnyStateTransitionsWinAndDoNotReenterTheirState) {
  animator->SetController(controller);
  animator->SetFloat("Speed", 1);
  animator->SetBool("Dead", true);
  // Both Idle to Run and any state to Die are open on this frame. Die has to win, and its zero
  // duration makes it a cut without a fade.
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Die");
  Frames(4);
  EXPECT_EQ(animator->CurrentStateName(), "Die");
  // Five frames of 0.125 s. Unlike a trigger, the Dead bool stays true, so its transition matches
  // on every frame and must be ignored while Die is already current.
  EXPECT_NEAR(animator->Time(), 0.625, 1e-9); // not restarted every frame
  EXPECT_NEAR(AngleX(Joint::Spine), -90, 0.05f);
}

TEST_F(ControllerTest, UnknownParametersAreReportedOncePerName) {
  animator->SetController(controller);
  Log::Capture capture;
  animator->SetTrigger("Jump");
  animator->SetTrigger("Jump");
  // The name exists, but a lookup must match the type as well. It gives the second error, while
  // the repeated "Jump" adds none, and the Speed value stays 0.
  animator->SetBool("Speed", true); // a Float, not a Bool
  ASSERT_EQ(capture.Errors().size(), 2u);
  EXPECT_EQ(capture.Errors()[0], "Animator on 'Figure': the controller has no Trigger parameter named \"Jump\"");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
}

TEST(AnimatorControllerFile, LoadsStatesAndTransitionsAndExplainsMistakes) {
  RegisterAnimationTypes();
  TestSupport::TempDir dir;
  dir.Write("animations/Shut.json",
            R"({ "joints": { "Spine": [ { "time": 0, "rotation": [0, 0, 0] } ] }, "length": 1 })");
  dir.Write("animations/Open.json",
            R"({ "joints": { "Spine": [ { "time": 0, "rotation": [0, 90, 0] } ] }, "length": 1 })");
  // Clip paths are relative to the store's root, the same as the path of the controller itself.
  // Stage gets a default of 2, which meets the second condition without any code setting it.
  dir.Write("animations/Door.json", R"({
    "defaultState": "Closed",
    "parameters": [ { "name": "Open", "type": "Trigger" }, { "name": "Stage", "type": "Int", "default": 2 } ],
    "states": [ { "name": "Closed", "clip": "animations/Shut.json" }, { "name": "Opened", "clip": "animations/Open.json", "speed": 2 } ],
    "transitions": [ { "from": "Closed", "to": "Opened", "duration": 0.5,
                       "conditions": [ { "parameter": "Open", "mode": "If" }, { "parameter": "Stage", "mode": "Equals", "threshold": 2 } ] } ] })");
  ResourceStore store(dir.Path());
  auto door = store.Load<AnimatorController>("animations/Door.json");
  ASSERT_TRUE(door.Ok()) << door.Error();
  const AnimatorController& c = *door.Value();
  EXPECT_EQ(c.Name(), "Door");
  // The file gives the default state by name; it is stored as an index into the list of states.
  EXPECT_EQ(c.DefaultState(), 0);
  ASSERT_EQ(c.States().size(), 2u);
  EXPECT_EQ(c.States()[1].clip->Name(), "Open");
  EXPECT_FLOAT_EQ(c.States()[1].speed, 2);
  ASSERT_EQ(c.Transitions().size(), 1u);
  EXPECT_EQ(c.Transitions()[0].conditions.size(), 2u);
  EXPECT_FLOAT_EQ(c.Parameters()[1].defaultValue, 2);

  struct Case {
    const char* text;
    const char* message;
  };
  // Shut.json exists in the store, so rows using it get past clip loading and fail on their own
  // mistake. The Gone.json row ends at the colon because the rest of that message comes from the
  // store.
  const Case cases[] = {
      {R"({ "states": [] })", "/states: expected at least one state, found a list of 0"},
      {R"({ "states": [ { "name": "A", "clip": "animations/Gone.json" } ] })",
       "/states/0/clip: could not load the clip: "},
      {R"({ "states": [ { "name": "A", "clip": "animations/Shut.json" } ], "defaultState": "B" })",
       "/defaultState: expected the name of one of the states, found \"B\""},
      {R"({ "states": [ { "name": "A", "clip": "animations/Shut.json" } ], "transitions": [ { "from": "A", "to": "C", "exitTime": 1 } ] })",
       "/transitions/0/to: expected the name of one of the states, found \"C\""},
      {R"({ "states": [ { "name": "A", "clip": "animations/Shut.json" } ], "transitions": [ { "from": "Any", "to": "A" } ] })",
       "/transitions/0: expected a transition with conditions or an \"exitTime\""},
      {R"({ "parameters": [ { "name": "Fast", "type": "Float" } ], "states": [ { "name": "A", "clip": "animations/Shut.json" } ],
            "transitions": [ { "from": "Any", "to": "A", "conditions": [ { "parameter": "Fast", "mode": "If" } ] } ] })",
       "/transitions/0/conditions/0/mode: expected Greater or Less (a float), found \"If\""},
      {R"({ "parameters": [ { "name": "Fast", "type": "Number" } ], "states": [ { "name": "A", "clip": "animations/Shut.json" } ] })",
       "/parameters/0/type: expected Float, Int, Bool or Trigger, found \"Number\""},
  };
  for (const Case& bad : cases) {
    // Takes the store because the states' clips are loaded while the controller is being read.
    auto result = AnimatorController::FromJson(nlohmann::json::parse(bad.text), "door.json", store);
    ASSERT_FALSE(result.Ok()) << bad.text;
    EXPECT_NE(result.Error().find(std::string("door.json: ") + bad.message), std::string::npos) << result.Error();
  }
}

TEST(AnimatorSceneFile, SetsUpFiguresLayersAndControllers) {
  RegisterAnimationTypes();
  Actions::RegisterEngineActions();
  TestSupport::TempDir dir;
  // Copies the shipped animations so that Door.json can be added beside them without writing to
  // the data folder, while clips, masks and the layout keep their usual paths.
  std::filesystem::copy(std::filesystem::path(CROPFIRE_DATA_DIR) / "animations", dir / "animations",
                        std::filesystem::copy_options::recursive);
  dir.Write("animations/Door.json", R"({ "defaultState": "Shut",
    "parameters": [ { "name": "Open", "type": "Trigger" } ],
    "states": [ { "name": "Shut", "clip": "animations/Idle.json" }, { "name": "Open", "clip": "animations/Dance1.json" } ],
    "transitions": [ { "from": "Shut", "to": "Open", "conditions": [ { "parameter": "Open", "mode": "If" } ], "duration": 0.25 } ] })");
  Runtime runtime{RuntimeSettings{dir.Path()}};
  Scene& scene = runtime.ActiveScene();
  // The empty first entry leaves the base layer at its defaults, which makes the masked layer
  // index 1 in the checks below.
  const auto file = nlohmann::json::parse(R"({ "objects": [
    { "name": "Member", "components": [
        { "class": "Figure", "_layout": "animations/Figure.json" },
        { "class": "Animator", "_clip": "animations/RunForward.json", "_speed": 2,
          "_layers": [ {}, { "mask": "animations/masks/UpperBody.json", "weight": 0.5 } ] } ] },
    { "name": "Door", "components": [
        { "class": "Figure" }, { "class": "Animator", "_controller": "animations/Door.json" } ] } ] })");
  scene.BeginBatch();
  auto built = SceneFile::Build(scene, file, "test scene");
  scene.EndBatch(built.Ok());
  ASSERT_TRUE(built.Ok()) << built.Error();

  Animator* member = scene.FindObject("Member")->GetComponent<Animator>();
  Animator* door = scene.FindObject("Door")->GetComponent<Animator>();
  runtime.Frame(0.125);
  EXPECT_EQ(member->CurrentClipName(), "RunForward");
  // One frame of 0.125 s at speed 2.
  EXPECT_NEAR(member->Time(), 0.25, 1e-9);
  EXPECT_FLOAT_EQ(member->LayerWeight(1), 0.5f);
  EXPECT_EQ(member->GetLayerMask(1), AvatarMask::UpperBody());
  EXPECT_EQ(member->BoundJointCount(), static_cast<int>(kJointCount));
  EXPECT_EQ(door->CurrentStateName(), "Shut");

  // Event lists can pull the trigger.
  auto action = Actions::Bind(door->GetGameObject(), "Animator.SetTrigger", {std::string("Open")});
  ASSERT_TRUE(action.Ok()) << action.Error();
  // Only sets the trigger; the door changes state on the frame that follows.
  action.Value()();
  runtime.Frame(0.125);
  EXPECT_EQ(door->CurrentStateName(), "Open");
  EXPECT_EQ(door->CurrentClipName(), "Dance1");

  // A bad clip reference in a scene fails the load, naming the field.
  const auto bad = nlohmann::json::parse(R"({ "objects": [ { "name": "X", "components": [
      { "class": "Animator", "_clip": "animations/Nope.json" } ] } ] })");
  scene.BeginBatch();
  auto refused = SceneFile::Build(scene, bad, "bad scene");
  // Ends the batch as failed before the assertions, so that a failing check cannot leave it open.
  scene.EndBatch(false);
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.Error().find("_clip"), std::string::npos) << refused.Error();
  // The message needs both parts: the component field that holds the reference and the store's
  // reason for not loading it.
  EXPECT_NE(refused.Error().find("Nope.json: file not found"), std::string::npos) << refused.Error();
}

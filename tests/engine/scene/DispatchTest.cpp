// The frame walks call only the active components whose class has code for the phase, and a
// component that changes state in the middle of a walk is called exactly as if the walk went
// over every component in order and asked each whether it is active and started.

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Engine;
using TestSupport::CallLog;
using TestSupport::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Records like a Recorder and, the first time it reaches `phase`, does `act`.
class Actor : public Recorder {
public:
  using Recorder::Recorder;
  void Start() override {
    Recorder::Start();
    Reached("Start");
  }
  void FixedUpdate() override {
    Recorder::FixedUpdate();
    Reached("FixedUpdate");
  }
  void Update() override {
    Recorder::Update();
    Reached("Update");
  }
  void LateUpdate() override {
    Recorder::LateUpdate();
    Reached("LateUpdate");
  }

  std::string phase;
  std::function<void()> act;

private:
  void Reached(const std::string& now) {
    if (act && phase == now) {
      auto call = std::move(act);
      act = nullptr;
      call();
    }
  }
};

struct Dispatch : ::testing::Test {
  CallLog log;
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  Scene& scene = runtime.ActiveScene();

  // One fixed step a frame.
  void Frame() { runtime.Frame(0.02f); }
  // The calls of one label since the log was last cleared, without the label.
  std::string CallsOf(const std::string& label) {
    std::string calls;
    for (const std::string& entry : log.entries)
      if (entry.rfind(label + ".", 0) == 0) calls += (calls.empty() ? "" : " ") + entry.substr(label.size() + 1);
    log.entries.clear();
    return calls;
  }
};

enum class Change { Enable, EnableUnstarted, Disable, Deactivate, Destroy, Add };

struct ChangeCase {
  Change change;
  const char* phase;
  // The target's calls in the frame of the change and in the frame after, when it runs after the
  // component that changes it (ahead of the walk) and when it runs before it (behind the walk).
  std::string ahead;
  std::string behind;
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) {
  static const char* names[] = {"Enable", "EnableUnstarted", "Disable", "Deactivate", "Destroy", "Add"};
  return out << names[static_cast<int>(c.change)] << "In" << c.phase;
}

class ChangeDuringPhase : public Dispatch, public ::testing::WithParamInterface<ChangeCase> {
protected:
  // Frame 1 starts the target (unless it stays disabled); then a new component, by ExecutionOrder
  // between the two places of the target, makes the change the first time it reaches the phase.
  std::string Run(int targetOrder) {
    const ChangeCase c = GetParam();
    GameObject& object = scene.CreateObject("target");
    Recorder* target = c.change == Change::Add ? nullptr : &object.AddComponent<Recorder>(log, "t", targetOrder);
    if (c.change == Change::EnableUnstarted) target->SetEnabled(false);
    Frame();
    if (c.change == Change::Enable) target->SetEnabled(false);
    Actor& actor = scene.CreateObject("actor").AddComponent<Actor>(log, "actor", 0);
    actor.phase = c.phase;
    actor.act = [&, target, targetOrder] {
      switch (c.change) {
      case Change::Enable:
      case Change::EnableUnstarted:
        target->SetEnabled(true);
        break;
      case Change::Disable:
        target->SetEnabled(false);
        break;
      case Change::Deactivate:
        object.SetActive(false);
        break;
      case Change::Destroy:
        Destroy(*target);
        break;
      case Change::Add:
        object.AddComponent<Recorder>(log, "t", targetOrder);
        break;
      }
    };
    log.entries.clear();
    Frame();
    const std::string first = CallsOf("t");
    Frame();
    return first + " | " + CallsOf("t");
  }
};

TEST_P(ChangeDuringPhase, TakesEffectFromTheNextPointOfTheWalk) { EXPECT_EQ(Run(1), GetParam().ahead); }

TEST_P(ChangeDuringPhase, BehindTheWalkWaitsForTheNextOne) { EXPECT_EQ(Run(-1), GetParam().behind); }

std::vector<ChangeCase> Changes() {
  constexpr const char* kAfterwards = " | FixedUpdate Update LateUpdate";
  std::vector<ChangeCase> cases;
  const auto add = [&](Change change, const char* phase, std::string ahead, std::string behind) {
    cases.push_back({change, phase, std::move(ahead), std::move(behind)});
  };
  const auto everyPhase = [&](Change change, const std::string& calls) {
    for (const char* phase : {"Start", "FixedUpdate", "Update", "LateUpdate"}) add(change, phase, calls, calls);
  };
  // Enabled again: called in the walks that have not passed it yet.
  add(Change::Enable, "Start", std::string("OnEnable FixedUpdate Update LateUpdate") + kAfterwards,
      std::string("OnEnable FixedUpdate Update LateUpdate") + kAfterwards);
  add(Change::Enable, "FixedUpdate", std::string("OnEnable FixedUpdate Update LateUpdate") + kAfterwards,
      std::string("OnEnable Update LateUpdate") + kAfterwards);
  add(Change::Enable, "Update", std::string("OnEnable Update LateUpdate") + kAfterwards,
      std::string("OnEnable LateUpdate") + kAfterwards);
  add(Change::Enable, "LateUpdate", std::string("OnEnable LateUpdate") + kAfterwards,
      std::string("OnEnable") + kAfterwards);
  // Enabled for the first time: nothing before its Start, at the latest the next frame.
  add(Change::EnableUnstarted, "Start", std::string("OnEnable Start FixedUpdate Update LateUpdate") + kAfterwards,
      "OnEnable | Start FixedUpdate Update LateUpdate");
  for (const char* phase : {"FixedUpdate", "Update", "LateUpdate"})
    add(Change::EnableUnstarted, phase, "OnEnable | Start FixedUpdate Update LateUpdate",
        "OnEnable | Start FixedUpdate Update LateUpdate");
  // Disabled, or its object deactivated: not called again once it is off.
  for (Change change : {Change::Disable, Change::Deactivate}) {
    add(change, "Start", "OnDisable | ", "OnDisable | ");
    add(change, "FixedUpdate", "OnDisable | ", "FixedUpdate OnDisable | ");
    add(change, "Update", "FixedUpdate OnDisable | ", "FixedUpdate Update OnDisable | ");
    add(change, "LateUpdate", "FixedUpdate Update OnDisable | ", "FixedUpdate Update LateUpdate OnDisable | ");
  }
  // Destroyed: the whole frame still, gone at its end.
  everyPhase(Change::Destroy, "FixedUpdate Update LateUpdate OnDisable OnDestroy | ");
  // Added: awake and enabled at once, started the next frame, wherever it goes in the order.
  everyPhase(Change::Add, "Awake OnEnable | Start FixedUpdate Update LateUpdate");
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeDuringPhase, ::testing::ValuesIn(Changes()),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                           std::ostringstream name;
                           name << info.param;
                           return name.str();
                         });

TEST_F(Dispatch, LaterComponentsJoinTheirOrderAndReenabledOnesKeepTheirPlace) {
  Recorder& a = scene.CreateObject("a").AddComponent<Recorder>(log, "a", 0);
  GameObject& bObject = scene.CreateObject("b");
  bObject.AddComponent<Recorder>(log, "b", 5);
  Frame();
  scene.CreateObject("c").AddComponent<Recorder>(log, "c", -1);
  scene.CreateObject("d").AddComponent<Recorder>(log, "d", 5);
  scene.CreateObject("e").AddComponent<Recorder>(log, "e", 0);
  a.SetEnabled(false);
  a.SetEnabled(true);
  bObject.SetActive(false);
  bObject.SetActive(true);
  log.entries.clear();
  Frame();
  EXPECT_EQ(log.Only({"Start"}), (Strings{"c.Start", "e.Start", "d.Start"}));
  for (const char* phase : {"FixedUpdate", "Update", "LateUpdate"}) {
    Strings expected;
    for (const char* label : {"c", "a", "e", "b", "d"}) expected.push_back(std::string(label) + "." + phase);
    EXPECT_EQ(log.Only({phase}), expected) << phase;
  }
}

TEST_F(Dispatch, ComponentTurnedOffAndOnInItsOwnCallIsNotCalledTwice) {
  Recorder& toggler = scene.CreateObject("a").AddComponent<Recorder>(log, "a");
  scene.CreateObject("b").AddComponent<Recorder>(log, "b");
  Frame();
  toggler.onUpdate = [](Recorder& self) {
    self.onUpdate = nullptr;
    self.SetEnabled(false);
    self.SetEnabled(true);
  };
  log.entries.clear();
  Frame();
  EXPECT_EQ(log.Only({"Update", "LateUpdate"}), (Strings{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Classes with code for some phases only, written as the game's components are.
struct LateOnly : Component {
  void LateUpdate() override { ++calls; }
  int calls = 0;
};
struct Moving : Component {
  void Update() override { ++calls; }
  int calls = 0;
};
struct MovingFurther : Moving {}; // its Update is its base's
class Hidden : public Component {
public:
  int calls = 0;

private:
  void Update() override { ++calls; } // not visible from outside: counted as having code
};
struct Overloaded : Component {
  void Update() override { ++calls; }
  void Update(int) {}
  int calls = 0;
};

TEST(ComponentPhases, AreTheCallbacksTheClassOrItsBasesDeclare) {
  EXPECT_EQ(PhasesOf<Component>(), 0);
  EXPECT_EQ(PhasesOf<LateOnly>(), Phase::LateUpdate);
  EXPECT_EQ(PhasesOf<Moving>(), Phase::Update);
  EXPECT_EQ(PhasesOf<MovingFurther>(), Phase::Update);
  EXPECT_EQ(PhasesOf<Hidden>(), Phase::Update);
  EXPECT_EQ(PhasesOf<Overloaded>(), Phase::Update);
  EXPECT_EQ(PhasesOf<Recorder>(), Phase::All);
}

TEST_F(Dispatch, EachComponentIsCalledInThePhasesItHasCodeFor) {
  ComponentRegistry::Add<MovingFurther>("DispatchTestMovingFurther");
  GameObject& object = scene.CreateObject("a");
  auto& late = object.AddComponent<LateOnly>();
  auto& inherited = object.AddComponent<MovingFurther>();
  auto& hidden = object.AddComponent<Hidden>();
  auto& overloaded = object.AddComponent<Overloaded>();
  // Made by name, as a scene file makes it.
  auto& loaded =
      static_cast<MovingFurther&>(object.AddComponent(ComponentRegistry::Create("DispatchTestMovingFurther")));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(late.calls, 3);
  for (int calls : {inherited.calls, hidden.calls, overloaded.calls, loaded.calls}) EXPECT_EQ(calls, 3);
}

} // namespace

#include "support/DataFixtures.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace TestSupport;
using Strings = std::vector<std::string>;

namespace {

constexpr float kEps = 1e-4f;

// A turret: the root points at its own barrel (a child) and its own Health; the barrel points
// back at the root, and its event list calls the root's Health.
const char* kTurret = R"({"name": "turret", "id": "root", "position": [0, 0, 0],
  "components": [{"class": "Health", "_points": 30}, {"class": "LifeProbe", "_label": "turret"},
                 {"class": "Pointer", "_target": "barrel", "_health": "root"}],
  "children": [{"name": "barrel", "id": "barrel", "position": [0, 1, 0],
    "components": [{"class": "LifeProbe", "_label": "barrel"},
                   {"class": "Pointer", "_target": "root",
                    "_onFire": [{"target": "root", "action": "Health.Hurt", "args": [5]}]}]}]})";

class TemplateTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterDataTestTypes();
    data.Write("templates/turret.json", kTurret);
    LifeProbe::Log().entries.clear();
  }

  const ObjectTemplate& Turret() {
    auto loaded = data.runtime.Resources().Load<ObjectTemplate>("templates/turret.json");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return *loaded.Value();
  }

  static GameObject& Barrel(GameObject& turret) { return turret.GetTransform().Child(0)->GetGameObject(); }

  // Every internal reference of an instance points into that same instance.
  static void ExpectSelfContained(GameObject& turret) {
    GameObject& barrel = Barrel(turret);
    Pointer* rootPointer = turret.GetComponent<Pointer>();
    Pointer* barrelPointer = barrel.GetComponent<Pointer>();
    ASSERT_NE(rootPointer, nullptr);
    ASSERT_NE(barrelPointer, nullptr);
    EXPECT_EQ(rootPointer->target.Get(), &barrel);
    EXPECT_EQ(rootPointer->health.Get(), turret.GetComponent<Health>());
    EXPECT_EQ(barrelPointer->target.Get(), &turret);
    ASSERT_GE(barrelPointer->onFire.PersistentCalls().size(), 1u);
    EXPECT_EQ(barrelPointer->onFire.PersistentCalls()[0].targetObject.Get(), &turret);
  }

  CallLog log; // outlives the scene: its recorders log their teardown
  DataFolder data;
};

TEST_F(TemplateTest, InstantiateBuildsTreeAtPoseWithOwnReferences) {
  const ObjectTemplate& turret = Turret();
  // Loading checks the template in a scratch scene: nothing of it is awoken or left behind.
  EXPECT_TRUE(LifeProbe::Log().entries.empty());
  EXPECT_EQ(data.Active().ObjectCount(), 0u);

  GameObject& parent = data.Active().CreateObject("base");
  parent.GetTransform().SetPosition({100, 0, 0});
  const glm::quat facingX = Transform::EulerToQuat({0, 90, 0});
  GameObject* a = Instantiate(turret, glm::vec3(1, 0, 0), facingX, &parent.GetTransform());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetTransform().Parent(), &parent.GetTransform());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a->GetTransform().Position(), glm::vec3(1, 0, 0), kEps)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a->GetTransform().Forward(), glm::vec3(1, 0, 0), kEps)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(Barrel(*a).GetTransform().Position(), glm::vec3(1, 1, 0), kEps)));
  EXPECT_EQ(data.Active().ObjectCount(), 3u);
  ExpectSelfContained(*a);

  // Awake and OnEnable at once, in tree order; Start on the next frame.
  EXPECT_EQ(LifeProbe::Log().entries, (Strings{"turret.Awake", "barrel.Awake", "turret.OnEnable", "barrel.OnEnable"}));
  LifeProbe::Log().entries.clear();
  data.runtime.Frame();
  EXPECT_EQ(LifeProbe::Log().entries, (Strings{"turret.Start", "barrel.Start"}));
}

TEST_F(TemplateTest, TwoInstancesAreIndependent) {
  const ObjectTemplate& turret = Turret();
  GameObject* a = Instantiate(turret);
  GameObject* b = Instantiate(turret);
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);
  ExpectSelfContained(*a);
  ExpectSelfContained(*b);

  Barrel(*a).GetComponent<Pointer>()->onFire.Invoke();
  EXPECT_EQ(a->GetComponent<Health>()->points, 25);
  EXPECT_EQ(b->GetComponent<Health>()->points, 30);

  Destroy(*a);
  data.runtime.Frame();
  EXPECT_EQ(data.Active().ObjectCount(), 2u);
  ExpectSelfContained(*b);
  Barrel(*b).GetComponent<Pointer>()->onFire.Invoke();
  EXPECT_EQ(b->GetComponent<Health>()->points, 25);
}

TEST_F(TemplateTest, InstantiateDuringUpdateStartsNextFrame) {
  const ObjectTemplate& turret = Turret();
  Recorder& spawner = data.Active().CreateObject("spawner").AddComponent<Recorder>(log, "spawner");
  GameObject* spawned = nullptr;
  spawner.onUpdate = [&](Recorder&) {
    if (spawned) return;
    spawned = Instantiate(turret);
    LifeProbe::Log().Add("spawned");
  };
  data.runtime.Frame();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(LifeProbe::Log().entries,
            (Strings{"turret.Awake", "barrel.Awake", "turret.OnEnable", "barrel.OnEnable", "spawned"}));
  data.runtime.Frame();
  EXPECT_EQ(LifeProbe::Log().Only({"Start"}), (Strings{"turret.Start", "barrel.Start"}));
}

TEST_F(TemplateTest, CopyOfLiveObjectRemapsInsideAndKeepsOutsideReferences) {
  const ObjectTemplate& turret = Turret();
  GameObject* original = Instantiate(turret, glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(original, nullptr);
  GameObject& outside = data.Active().CreateObject("outside");
  Health& outsideHealth = outside.AddComponent<Health>();
  Pointer& barrelPointer = *Barrel(*original).GetComponent<Pointer>();
  barrelPointer.health = Ref<Health>(&outsideHealth);
  ASSERT_TRUE(barrelPointer.onFire.AddPersistentCall(outside, "Health.Hurt", {1}).Ok());
  // Described fields changed at run time are copied, not the template's values.
  original->GetComponent<Health>()->points = 12;
  original->GetComponent<LifeProbe>()->label = "copy";
  Barrel(*original).GetComponent<LifeProbe>()->label = "copy barrel";
  LifeProbe::Log().entries.clear();

  GameObject* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->Name(), "turret");
  EXPECT_TRUE(glm::all(glm::epsilonEqual(copy->GetTransform().Position(), glm::vec3(3, 0, 0), kEps)));
  EXPECT_EQ(copy->GetComponent<Health>()->points, 12);
  ExpectSelfContained(*copy);
  Pointer& copiedBarrel = *Barrel(*copy).GetComponent<Pointer>();
  EXPECT_EQ(copiedBarrel.health.Get(), &outsideHealth);
  ASSERT_EQ(copiedBarrel.onFire.PersistentCalls().size(), 2u);
  EXPECT_EQ(copiedBarrel.onFire.PersistentCalls()[1].targetObject.Get(), &outside);
  EXPECT_EQ(LifeProbe::Log().entries,
            (Strings{"copy.Awake", "copy barrel.Awake", "copy.OnEnable", "copy barrel.OnEnable"}));

  copiedBarrel.onFire.Invoke();
  EXPECT_EQ(copy->GetComponent<Health>()->points, 7);
  EXPECT_EQ(original->GetComponent<Health>()->points, 12);
  EXPECT_EQ(outsideHealth.points, 9);
}

TEST_F(TemplateTest, CopySkipsChildrenAwaitingDestructionAndStillRemaps) {
  GameObject& root = data.Active().CreateObject("root");
  GameObject& doomed = data.Active().CreateObject("doomed", &root.GetTransform());
  GameObject& kept = data.Active().CreateObject("kept", &root.GetTransform());
  kept.AddComponent<Health>();
  Pointer& pointer = root.AddComponent<Pointer>();
  pointer.target = Ref<GameObject>(&kept);
  pointer.health = Ref<Health>(kept.GetComponent<Health>());
  Destroy(doomed);

  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
  GameObject& copiedKept = copy->GetTransform().Child(0)->GetGameObject();
  EXPECT_EQ(copiedKept.Name(), "kept");
  EXPECT_EQ(copy->GetComponent<Pointer>()->target.Get(), &copiedKept);
  EXPECT_EQ(copy->GetComponent<Pointer>()->health.Get(), copiedKept.GetComponent<Health>());
}

TEST_F(TemplateTest, CopyOfUnregisteredComponentFailsWithMessage) {
  GameObject& root = data.Active().CreateObject("root");
  root.AddComponent<Recorder>(log, "r");
  Log::Capture capture;
  EXPECT_EQ(Instantiate(root), nullptr);
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("Instantiate: copy of 'root': cannot copy a component of unregistered class"),
            std::string::npos)
      << capture.Errors()[0];
  EXPECT_EQ(data.Active().ObjectCount(), 1u);
}

TEST_F(TemplateTest, TemplateInstanceInSceneFileTakesOverridesAndSceneReferences) {
  data.Write("scenes/base.json", R"({"objects": [
      {"template": "templates/turret.json", "id": "north", "name": "north turret", "position": [0, 0, 10],
       "components": [{"class": "LifeProbe", "_label": "extra"}],
       "children": [{"name": "flag"}]},
      {"template": "templates/turret.json", "id": "south", "active": false},
      {"name": "watcher", "components": [{"class": "Pointer", "_target": "north", "_health": "south",
        "_onFire": [{"target": "north", "action": "Health.Hurt", "args": [10]}]}]}]})");
  ASSERT_TRUE(data.runtime.LoadSceneNow("base").Ok());
  Scene& scene = data.Active();
  GameObject* north = scene.FindObject("north turret");
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(north->GetTransform().Position(), glm::vec3(0, 0, 10));
  ASSERT_EQ(north->GetTransform().ChildCount(), 2u);
  EXPECT_EQ(north->GetTransform().Child(1)->GetGameObject().Name(), "flag");
  ASSERT_EQ(north->GetComponents<LifeProbe>().size(), 2u);
  EXPECT_EQ(north->GetComponents<LifeProbe>()[1]->label, "extra");
  ExpectSelfContained(*north);

  GameObject& south = scene.Roots()[1]->GetGameObject();
  EXPECT_EQ(south.Name(), "turret");
  EXPECT_FALSE(south.ActiveSelf());
  ExpectSelfContained(south);
  EXPECT_NE(&Barrel(south), &Barrel(*north));

  Pointer* watcher = scene.FindObject("watcher")->GetComponent<Pointer>();
  EXPECT_EQ(watcher->target.Get(), north);
  EXPECT_EQ(watcher->health.Get(), south.GetComponent<Health>());
  watcher->onFire.Invoke();
  EXPECT_EQ(north->GetComponent<Health>()->points, 20);
}

TEST_F(TemplateTest, TemplateIdsStayInsideTheirInstance) {
  // A scene cannot name an id that only exists inside a template.
  data.Write("scenes/leak.json", R"({"objects": [{"template": "templates/turret.json"},
      {"components": [{"class": "Pointer", "_target": "barrel"}]}]})");
  auto result = data.runtime.LoadSceneNow("leak");
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error(), data.Describe("scenes/leak.json") +
                                ": /objects/1/components/0/_target: expected the id of an object in this file, found "
                                "\"barrel\"");
}

TEST_F(TemplateTest, TemplateLoadsOnceAndSelfReferenceIsRefused) {
  auto first = data.runtime.Resources().Load<ObjectTemplate>("templates/turret.json");
  auto second = data.runtime.Resources().Load<ObjectTemplate>("templates/turret.json");
  ASSERT_TRUE(first.Ok() && second.Ok());
  EXPECT_EQ(first.Value().get(), second.Value().get());

  data.Write("templates/loop.json", R"({"template": "templates/loop.json"})");
  auto loop = data.runtime.Resources().Load<ObjectTemplate>("templates/loop.json");
  ASSERT_FALSE(loop.Ok());
  EXPECT_NE(loop.Error().find("refers back to itself"), std::string::npos) << loop.Error();
}

TEST_F(TemplateTest, FailedInstantiateLeavesSceneAsItWas) {
  // A pending destroy elsewhere in the scene must survive a failed instantiate untouched.
  GameObject& doomed = data.Active().CreateObject("doomed");
  doomed.AddComponent<Recorder>(log, "doomed");
  GameObject& parent = data.Active().CreateObject("parent");
  data.runtime.Frame();
  Destroy(doomed);
  log.entries.clear();

  // Built by hand, so the check that loading does is skipped and the error comes during the build.
  ObjectTemplate unchecked("templates/late_error.json", std::make_shared<const nlohmann::json>(nlohmann::json::parse(
                                                            R"({"name": "x", "children": [{"name": "y"}],
                                   "components": [{"class": "Pointer", "_target": "missing"}]})")));
  Log::Capture capture;
  EXPECT_EQ(Instantiate(unchecked, &parent.GetTransform()), nullptr);
  EXPECT_EQ(capture.Errors(), (Strings{"Instantiate: templates/late_error.json: /components/0/_target: expected the id "
                                       "of an object in this file, found \"missing\""}));
  EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(data.Active().ObjectCount(), 2u);
  EXPECT_TRUE(log.entries.empty());

  data.runtime.Frame();
  EXPECT_EQ(log.Only({"OnDisable", "OnDestroy"}), (Strings{"doomed.OnDisable", "doomed.OnDestroy"}));
  EXPECT_EQ(data.Active().ObjectCount(), 1u);
}

} // namespace

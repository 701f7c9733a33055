#include "support/DataFixtures.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

constexpr float kEps = 1e-4f;

bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// A scene with every kind of field; the probe's references point forwards to later objects.
const char* kEveryField = R"({"objects": [
  {"name": "probe", "id": "probe", "tag": "Player", "layer": "Enemy", "active": true,
   "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"class": "Probe",
     "_flag": true, "_count": 42, "_speed": 2.5, "_label": "hello",
     "_range": [0.5, 1.5], "_axis": [0, 1, 0], "_plane": [1, 2, 3, 4], "_turn": [0, 90, 0],
     "_tint": "#FF8000", "_curve": [[0, 0], [1, 2, 0.5, 0.25]], "_mask": ["Enemy", "Ground"],
     "_mode": "Chase", "_ids": [3, 1, 2],
     "_path": [{"at": [1, 0, 0], "wait": 0.5, "mode": "Patrol"}, {"at": [2, 0, 0], "inner": {"depth": 3, "weights": [0.25, 0.75]}}],
     "_slots": [7, 8, 9], "_inner": {"depth": 1},
     "_target": "other", "_health": "armoured",
     "_stats": "assets/stats/heavy.json",
     "_onHit": [{"target": "armoured", "action": "Health.Hurt", "args": [3]},
                {"target": "other", "action": "GameObject.SetActive", "args": [false]}]}]},
  {"name": "second", "components": [{"class": "Probe", "_tint": [0.1, 0.2, 0.3], "_mask": 5,
     "_stats": "assets/stats/heavy.json", "enabled": false}]},
  {"name": "other", "id": "other"},
  {"name": "armoured", "id": "armoured", "layer": 3,
   "components": [{"class": "ShieldedHealth", "_points": 20, "_shield": 2}]}
]})";

class SceneFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterDataTestTypes();
    Layers::ResetNames();
    Layers::SetName(8, "Enemy");
    Layers::SetName(9, "Ground");
    data.Write("assets/stats/heavy.json", R"({"damage": 4.5, "label": "heavy"})");
    data.Write("scenes/every.json", kEveryField);
  }
  void TearDown() override { Layers::ResetNames(); }

  Probe& Load() {
    auto loaded = data.runtime.LoadSceneNow("every");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    GameObject* object = data.Active().FindObject("probe");
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<Probe>();
  }

  static void ExpectEveryField(const Probe& p, GameObject& other, Health& armoured) {
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, 42);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hello");
    EXPECT_EQ(p.range, glm::vec2(0.5f, 1.5f));
    EXPECT_EQ(p.axis, glm::vec3(0, 1, 0));
    EXPECT_EQ(p.plane, glm::vec4(1, 2, 3, 4));
    EXPECT_TRUE(Near(p.turn, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(p.tint.ToVec4(), glm::vec4(1, 128 / 255.0f, 0, 1), kEps)));
    ASSERT_EQ(p.curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(p.curve.Keys()[1].value, 2);
    EXPECT_FLOAT_EQ(p.curve.Keys()[1].inTangent, 0.5f);
    EXPECT_FLOAT_EQ(p.curve.Keys()[1].outTangent, 0.25f);
    EXPECT_EQ(p.mask, LayerMask((1u << 8) | (1u << 9)));
    EXPECT_EQ(p.mode, Mode::Chase);
    EXPECT_EQ(p.ids, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(p.path.size(), 2u);
    EXPECT_EQ(p.path[0].at, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(p.path[0].wait, 0.5f);
    EXPECT_EQ(p.path[0].mode, Mode::Patrol);
    EXPECT_EQ(p.path[1].mode, Mode::Idle);
    EXPECT_EQ(p.path[1].inner.depth, 3);
    EXPECT_EQ(p.path[1].inner.weights, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(p.slots, (std::array<int, 3>{7, 8, 9}));
    EXPECT_EQ(p.inner.depth, 1);
    EXPECT_EQ(p.target.Get(), &other);
    EXPECT_EQ(p.health.Get(), &armoured);
    ASSERT_NE(p.stats.Get(), nullptr);
    EXPECT_EQ(p.stats.Path(), "assets/stats/heavy.json");
    EXPECT_FLOAT_EQ(p.stats->damage, 4.5f);
    EXPECT_EQ(p.stats->pierce, 0); // absent in the file: the default
    EXPECT_EQ(p.stats->label, "heavy");
    ASSERT_EQ(p.onHit.PersistentCalls().size(), 2u);
  }

  DataFolder data;
};

TEST_F(SceneFileTest, EveryFieldKindLoads) {
  Probe& probe = Load();
  Scene& scene = data.Active();
  GameObject& other = *scene.FindObject("other");
  auto* armoured = scene.FindFirst<ShieldedHealth>();
  ASSERT_NE(armoured, nullptr);
  EXPECT_EQ(armoured->points, 20);
  EXPECT_EQ(armoured->shield, 2);
  ExpectEveryField(probe, other, *armoured);

  GameObject& object = probe.GetGameObject();
  EXPECT_EQ(object.Tag(), "Player");
  EXPECT_EQ(object.Layer(), 8);
  EXPECT_EQ(scene.FindObject("armoured")->Layer(), 3);
  EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(object.GetTransform().EulerAngles(), glm::vec3(0, 90, 0), kEps)));
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(2));

  // The other form of colour and mask; the record asset is loaded once and shared.
  Probe& second = *scene.FindObject("second")->GetComponent<Probe>();
  EXPECT_FALSE(second.IsEnabled());
  EXPECT_EQ(second.tint, Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(second.mask, LayerMask(5));
  EXPECT_EQ(second.stats.Get(), probe.stats.Get());
  auto again = data.runtime.Resources().Load<Stats>("assets/stats/heavy.json");
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again.Value().get(), probe.stats.Get());
}

TEST_F(SceneFileTest, EventListCallsRegisteredActionsWithArguments) {
  Probe& probe = Load();
  GameObject& other = *data.Active().FindObject("other");
  Health& armoured = *data.Active().FindFirst<Health>();
  int listened = 0;
  probe.onHit.AddListener([&] { ++listened; });

  probe.onHit.Invoke();
  EXPECT_EQ(armoured.points, 17);
  EXPECT_FALSE(other.ActiveSelf());
  EXPECT_EQ(listened, 1);

  // A call whose target is gone is skipped; the rest still run.
  Destroy(other);
  data.runtime.Frame();
  probe.onHit.Invoke();
  EXPECT_EQ(armoured.points, 14);
  EXPECT_EQ(listened, 2);
}

TEST_F(SceneFileTest, CopyOfLiveObjectKeepsEveryFieldAndOutsideReferences) {
  Probe& probe = Load();
  Scene& scene = data.Active();
  GameObject& other = *scene.FindObject("other");
  Health& armoured = *scene.FindFirst<Health>();

  GameObject* copy = Instantiate(probe.GetGameObject(), glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  Probe* copied = copy->GetComponent<Probe>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied, &probe);
  // Objects outside the copied tree are still the same objects.
  ExpectEveryField(*copied, other, armoured);
  EXPECT_EQ(copied->stats.Get(), probe.stats.Get());
  EXPECT_EQ(copy->Tag(), "Player");
  EXPECT_EQ(copy->Layer(), 8);
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(5, 0, 0));

  copied->onHit.Invoke();
  EXPECT_EQ(armoured.points, 17);
  EXPECT_FALSE(other.ActiveSelf());
}

TEST_F(SceneFileTest, NullReferencesAndEmptyAssetLoadAsEmpty) {
  data.Write("scenes/nulls.json", R"({"objects": [{"components": [
      {"class": "Probe", "_target": null, "_health": null, "_stats": null, "_onHit": []}]}]})");
  ASSERT_TRUE(data.runtime.LoadSceneNow("nulls").Ok());
  Probe* probe = data.Active().FindFirst<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(probe->target.WasSet());
  EXPECT_FALSE(probe->health.WasSet());
  EXPECT_FALSE(probe->stats.IsSet());
  EXPECT_TRUE(probe->onHit.PersistentCalls().empty());
}

TEST_F(SceneFileTest, HierarchyAndOrderFollowTheFile) {
  data.Write("scenes/tree.json", R"({"objects": [
      {"name": "root", "position": [10, 0, 0], "rotation": [0, 90, 0], "children": [
        {"name": "a", "position": [0, 0, 1], "children": [{"name": "deep", "active": false}]},
        {"name": "b"}]},
      {"name": "second root"}]})");
  ASSERT_TRUE(data.runtime.LoadSceneNow("tree").Ok());
  Scene& scene = data.Active();
  ASSERT_EQ(scene.Roots().size(), 2u);
  Transform& root = *scene.Roots()[0];
  EXPECT_EQ(root.GetGameObject().Name(), "root");
  EXPECT_EQ(scene.Roots()[1]->GetGameObject().Name(), "second root");
  ASSERT_EQ(root.ChildCount(), 2u);
  EXPECT_EQ(root.Child(0)->GetGameObject().Name(), "a");
  EXPECT_EQ(root.Child(1)->GetGameObject().Name(), "b");
  // Positions in the file are local: a is one forward of a root that faces +X.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(root.Child(0)->Position(), glm::vec3(11, 0, 0), kEps)));
  Transform* deep = root.Find("a/deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_FALSE(deep->GetGameObject().ActiveSelf());
}

} // namespace

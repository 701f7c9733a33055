/*
 * Checks what a valid scene file turns into once loaded: field values, references, shared assets,
 * event actions and the tree of objects. Load, from the shared fixture, brings in a common scene
 * and returns its main Probe; tests that need something else write a scene of their own into data
 * and load that. The checks then read the objects of the active scene.
 */
#include "support/EveryFieldScene.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// For values that pass through a rotation, where rounding leaves small errors; positions and
// scales taken straight from the file are compared exactly.
constexpr float kEps = 1e-4f;

using SceneFileTest = EveryFieldTest;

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
  // 5 is binary 101, so layers 0 and 2 are in the mask.
  EXPECT_EQ(second.mask, LayerMask(5));
  EXPECT_EQ(second.stats.Get(), probe.stats.Get());
  auto again = Engine::ResourceStore::Of(data.runtime).Load<Stats>("assets/stats/heavy.json");
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again.Value().get(), probe.stats.Get());
}

TEST_F(SceneFileTest, EventListCallsRegisteredActionsWithArguments) {
  Probe& probe = Load();
  GameObject& other = *data.Active().FindObject("other");
  Health& armoured = *data.Active().FindFirst<Health>();
  int listened = 0;
  probe.onHit.AddListener([&] { ++listened; });

  // From 20 points each Invoke takes 3, giving 17 here and 14 after the second. The same event
  // also switches off other and runs the listener added in code.
  probe.onHit.Invoke();
  EXPECT_EQ(armoured.points, 17);
  EXPECT_FALSE(other.ActiveSelf());
  EXPECT_EQ(listened, 1);

  // A call whose target is gone is skipped; the rest still run.
  Destroy(other);
  // The frame lets the destruction take effect; the reference other must not be used from here on.
  data.runtime.Frame();
  probe.onHit.Invoke();
  EXPECT_EQ(armoured.points, 14);
  EXPECT_EQ(listened, 2);
}

// Null means no reference and loads without error, whereas an id that matches no object makes the
// load fail.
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
  // The root's 90 degrees about Y turn a's local (0, 0, 1) into (1, 0, 0); added to the root's
  // (10, 0, 0), that gives the world position (11, 0, 0).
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
  // The path starts below root, and the search must reach inactive objects too.
  Transform* deep = root.Find("a/deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_FALSE(deep->GetGameObject().ActiveSelf());
}

} // namespace

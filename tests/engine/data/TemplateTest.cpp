/*
 * Object templates are instantiated from scene files and loaded directly from the resource store,
 * to check what instances own, what they share and which ids they may refer to. The turret tests
 * lean on the fixture for the data folder and its helpers. A scene test writes a file, loads it
 * and then inspects the objects built from it. The last test makes its own DataFolder, because it
 * must outlive the runtime to see whether the template was freed.
 */
#include "support/TurretTemplate.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

using TemplateTest = TurretTest;

TEST_F(TemplateTest, TemplateInstanceInSceneFileTakesOverridesAndSceneReferences) {
  // Plain entries beside "template" (name, position, active) replace the template's values,
  // whereas "components" and "children" are added after the ones it brings, so north ends up with
  // two LifeProbes and two children, the new ones at index 1.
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

  // Fetched by root index because "south" is an id, not a name; with no name override the object
  // keeps the template's.
  GameObject& south = scene.Roots()[1]->GetGameObject();
  EXPECT_EQ(south.Name(), "turret");
  EXPECT_FALSE(south.ActiveSelf());
  ExpectSelfContained(south);
  EXPECT_NE(&Barrel(south), &Barrel(*north));

  Pointer* watcher = scene.FindObject("watcher")->GetComponent<Pointer>();
  EXPECT_EQ(watcher->target.Get(), north);
  // The file gives an object id for a component field, and loading resolves it to the Health on
  // that object.
  EXPECT_EQ(watcher->health.Get(), south.GetComponent<Health>());
  // The argument 10 is stored with the listener in the scene file, so Invoke() needs none.
  watcher->onFire.Invoke();
  EXPECT_EQ(north->GetComponent<Health>()->points, 20);
}

TEST_F(TemplateTest, TemplateIdsStayInsideTheirInstance) {
  // A scene cannot name an id that only exists inside a template.
  data.Write("scenes/leak.json", R"({"objects": [{"template": "templates/turret.json"},
      {"components": [{"class": "Pointer", "_target": "barrel"}]}]})");
  auto result = data.runtime.LoadSceneNow("leak");
  ASSERT_FALSE(result.Ok());
  // Indices in the path count from 0: the second object, its first component.
  EXPECT_EQ(result.Error(), data.Describe("scenes/leak.json") +
                                ": /objects/1/components/0/_target: expected the id of an object in this file, found "
                                "\"barrel\"");
}

TEST_F(TemplateTest, TemplateLoadsOnceAndSelfReferenceIsRefused) {
  auto first = Engine::ResourceStore::Of(data.runtime).Load<ObjectTemplate>("templates/turret.json");
  auto second = Engine::ResourceStore::Of(data.runtime).Load<ObjectTemplate>("templates/turret.json");
  ASSERT_TRUE(first.Ok() && second.Ok());
  EXPECT_EQ(first.Value().get(), second.Value().get());

  // Loading this must end in an error instead of recursing forever.
  data.Write("templates/loop.json", R"({"template": "templates/loop.json"})");
  auto loop = Engine::ResourceStore::Of(data.runtime).Load<ObjectTemplate>("templates/loop.json");
  ASSERT_FALSE(loop.Ok());
  EXPECT_NE(loop.Error().find("refers back to itself"), std::string::npos) << loop.Error();
}

// A record that loads the template it names on first use (the way projectile stats load their
// pool), and a component holding such a record: once used, a template whose object holds the
// record reaches itself through its own objects.
struct SpawnList {
  std::string spawnPath;
  mutable AssetRef<ObjectTemplate> spawn;
  // The key "spawn" is read as plain text, so loading the record does not load the template. That
  // lets spawner.json finish loading before anything follows the path back to it.
  void VisitFields(FieldVisitor& v) { v.Field("spawn", spawnPath); }
  const ObjectTemplate* Spawn() const {
    if (!spawn) spawn.Set(spawnPath, CurrentResources().Load<ObjectTemplate>(spawnPath).Value());
    return spawn.Get();
  }
};
class Spawner : public Component {
public:
  void VisitFields(FieldVisitor& v) override { v.Field("_list", list); }
  AssetRef<SpawnList> list;
};

TEST(TemplateStore, TemplateReachedThroughItsOwnObjectsIsFreedWithTheStore) {
  // The template names the component by this string, so it must be registered before the load.
  ComponentRegistry::Add<Spawner>("TemplateTestSpawner");
  std::weak_ptr<const ObjectTemplate> weak;
  {
    DataFolder data;
    data.Write("assets/spawn.json", R"({"spawn": "templates/spawner.json"})");
    data.Write("templates/spawner.json",
               R"({"components": [{"class": "TemplateTestSpawner", "_list": "assets/spawn.json"}]})");
    auto loaded = ResourceStore::Of(data.runtime).Load<ObjectTemplate>("templates/spawner.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    // A weak pointer watches the template without keeping it alive.
    weak = loaded.Value();
    GameObject* instance = Instantiate(*loaded.Value());
    ASSERT_NE(instance, nullptr);
    // Spawn() closes the ring: template, its object, the Spawner, the record, and back to the same
    // template. Without this call there would be no ring to free.
    EXPECT_EQ(instance->GetComponent<Spawner>()->list->Spawn(), loaded.Value().get());
  }
  // By now loaded and the runtime are gone. If the ring still held owning references, the template
  // would survive and this would fail.
  EXPECT_TRUE(weak.expired());
}

} // namespace

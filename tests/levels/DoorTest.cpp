/*
 * Checks how doors, keys, the navigation mesh, the arrow and the scale-in effect behave, mostly by
 * sending trigger events straight to a door instead of moving the squad. One fixture has a squad
 * of one, the other the five shipped member templates, where a single touch arrives as several
 * events. The tests add what they need to the room scene, act, then look at the key count, the
 * doors or the mesh. Frames run only where a result needs them, such as a bake or growth over
 * time.
 */
#include "RoomScene.h"

#include "levels/RefreshNavMesh.h"
#include "levels/ScaleOnAppear.h"

#include "engine/scene/Time.h"

#include "engine/data/ResourceStore.h"
#include "engine/scene/Instantiate.h"

#include <glm/geometric.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Doors : public RoomTest::RoomScene {
protected:
  Doors() {
    BuildSquad(1);
    Run();
  }
};

// The squad as the gameplay scene ships it: the five member templates of data/scenes/game.json,
// each tagged "Player" with its own trigger bodies, under the squad's object.
class ShippedSquadDoors : public RoomTest::RoomScene {
protected:
  // Loading problems are thrown because GoogleTest's ASSERT macros return from the function, which
  // does not compile in a constructor; by default GoogleTest reports the exception as a test
  // failure.
  ShippedSquadDoors() {
    const std::vector<std::string> kinds{"rifle", "machine_gun", "shotgun", "grenade_launcher", "laser"};
    BuildSquadWith(static_cast<int>(kinds.size()), [&](Engine::Transform& squadObject, int i) {
      const std::string path = "templates/squad/" + kinds[static_cast<std::size_t>(i)] + ".json";
      auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(path);
      if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
      auto copy = Engine::CopyObjectTree(*loaded.Value()->Root(), scene, &squadObject);
      if (!copy.Ok()) throw std::runtime_error(copy.Error());
      copy.Value()->SetName("Member " + std::to_string(i));
      copy.Value()->GetTransform().SetPosition({1.5f * static_cast<float>(i), 0, 0});
    });
    Run();
  }

  // What the physics reports when the whole squad walks into `door`: every body of every member.
  void SquadWalksInto(Door& door) {
    // Nothing moves: the door gets one call for each collider in a row, so the calls after the one
    // that opens it must change nothing.
    for (Engine::Collider* body : squad->GetGameObject().GetComponentsInChildren<Engine::Collider>())
      door.OnTriggerEnter(*body);
  }
};

// One point on each side of a door at the origin, so a path between them has to use its passage.
const glm::vec3 kNorth{0, 0, -10};
const glm::vec3 kSouth{0, 0, 10};

} // namespace

TEST_F(ShippedSquadDoors, AKeyOpensOnlyTheDoorTouchedAndTheKeyHidesAfterTheLast) {
  KeyHolder& holder = AddKeyHolder();
  Door& first = AddDoor("Door 1", {0, 0, -5}, RoomTest::kFirstDoorArea);
  Door& second = AddDoor("Door 2", {0, 0, 5}, RoomTest::kFirstDoorArea + 1);
  std::vector<std::string> opened;
  for (Door* door : {&first, &second}) door->OnOpen.Subscribe([&opened](Door& d) { opened.push_back(d.Name()); });
  ASSERT_GT(squad->GetGameObject().GetComponentsInChildren<Engine::Collider>().size(), 2u)
      << "the shipped squad reports several bodies per door";

  SquadWalksInto(first);
  EXPECT_FALSE(first.IsOpened()) << "no key, no opening";
  EXPECT_EQ(holder.Keys, 0);
  // Two keys, so that overcharging shows: a door taking one for each body would leave fewer than 1
  // after the next walk.
  holder.GetKey();
  holder.GetKey();
  SquadWalksInto(first);
  EXPECT_TRUE(first.IsOpened());
  EXPECT_FALSE(second.IsOpened()) << "only the door touched opens";
  EXPECT_EQ(holder.Keys, 1) << "one key per opening, whatever number of members touch it";
  EXPECT_TRUE(holder.key.Get()->ActiveSelf());
  SquadWalksInto(first);
  EXPECT_EQ(holder.Keys, 1) << "walking back through an open door spends nothing";
  SquadWalksInto(second);
  EXPECT_TRUE(second.IsOpened());
  EXPECT_EQ(holder.Keys, 0);
  EXPECT_FALSE(holder.key.Get()->ActiveSelf()) << "the key hides after the last";
  // The list also proves that OnOpen fires once per door: a repeat, from another body or from the
  // second walk through Door 1, would add an entry.
  EXPECT_EQ(opened, (std::vector<std::string>{"Door 1", "Door 2"}));
}

// The same body is sent twice and only the member's tag changes in between, so the tag alone
// decides.
TEST_F(Doors, OnlyTheSquadsTagSpendsAKey) {
  KeyHolder& holder = AddKeyHolder();
  Door& door = AddDoor("Door", {0, 0, -5}, RoomTest::kFirstDoorArea);
  Engine::Collider& body = PlayerBody();
  holder.GetKey();
  Member(0).GetGameObject().SetTag("Untagged");
  door.OnTriggerEnter(body);
  EXPECT_EQ(holder.Keys, 1) << "only the Player tag spends keys";
  EXPECT_FALSE(door.IsOpened());
  Member(0).GetGameObject().SetTag("Player");
  door.OnTriggerEnter(body);
  EXPECT_EQ(holder.Keys, 0);
  EXPECT_TRUE(door.IsOpened());
}

TEST_F(Doors, OpeningSwitchesTheBakedPassageOnWithoutABake) {
  KeyHolder& holder = AddKeyHolder();
  Door& door = AddDoor("Door", {0, 0, 0}, RoomTest::kFirstDoorArea);
  Frames(1);
  // Taken after the frame that bakes the surface. No frame runs once the door opens, so the
  // passage has to switch on within OnTriggerEnter itself.
  const Engine::NavMesh* mesh = Mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->IsReachable(kNorth, kSouth)) << "a closed door bakes its passage off";
  holder.GetKey();
  door.OnTriggerEnter(PlayerBody());
  EXPECT_EQ(Mesh(), mesh) << "the same mesh: a toggle, not a bake";
  EXPECT_TRUE(mesh->IsReachable(kNorth, kSouth));
}

TEST_F(Doors, ADoorWithoutANavigationAreaSaysSoAndStillOpens) {
  // Capturing starts before the door exists because the error is logged while it is being added.
  Engine::Log::Capture capture;
  Door& door = AddDoor("Gate", {0, 0, 0}, RoomTest::kFirstDoorArea, false);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Door on 'Gate': navArea: expected a NavMeshBox of kind Area "
                                                       "among its children, found none; the door opens but no path "
                                                       "goes through it"});
  door.OpenDoor();
  EXPECT_TRUE(door.IsOpened());
}

TEST_F(Doors, TheArrowPointsAtTheNearestClosedDoorAndKeepsItsLastDirection) {
  KeyHolder& holder = AddKeyHolder();
  Door& far = AddDoor("Far", {0, 0, 15}, RoomTest::kFirstDoorArea);
  Door& near = AddDoor("Near", {6, 0, 0}, RoomTest::kFirstDoorArea + 1);
  scene.BeginBatch();
  Engine::GameObject& arrowObject = scene.CreateObject("Arrow");
  arrowObject.GetTransform().SetPosition({0, 0, 0});
  Engine::GameObject& pointer = scene.CreateObject("Pointer", &arrowObject.GetTransform());
  auto& arrow = arrowObject.AddComponent<ArrowRoot>();
  arrow.pointer = Engine::Ref<Engine::GameObject>(&pointer);
  // Refreshing every frame lets a single Frames(1) bring the list of doors and the direction up to
  // date.
  arrow.updateClosestDoorFrames = 1;
  scene.EndBatch(true);
  EXPECT_FALSE(pointer.ActiveSelf());
  holder.GetKey();
  EXPECT_TRUE(pointer.ActiveSelf());

  Frames(1);
  ASSERT_EQ(arrow.doors.size(), 2u);
  EXPECT_EQ(arrow.doors[0].Get(), &near);
  const auto facing = [&arrowObject] { return arrowObject.GetTransform().Forward(); };
  EXPECT_NEAR(glm::dot(facing(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);

  near.OpenDoor();
  Frames(1);
  EXPECT_EQ(arrow.doors.size(), 1u);
  EXPECT_NEAR(glm::dot(facing(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
  far.OpenDoor();
  // Moving the arrow makes a stale target visible: from (3, 0, 3) Far lies along (-3, 0, 12),
  // whose direction has a dot of about 0.97 with +z, well outside the 1e-4 tolerance.
  arrowObject.GetTransform().SetPosition({3, 0, 3});
  Frames(1);
  EXPECT_TRUE(arrow.doors.empty());
  EXPECT_NEAR(glm::dot(facing(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f) << "no door left: the arrow keeps its direction";
  holder.OpenDoor();
  EXPECT_FALSE(pointer.ActiveSelf());
}

TEST_F(Doors, ScaleOnAppearGrowsFromZeroAndRewindsWhenHidden) {
  scene.BeginBatch();
  Engine::GameObject& object = scene.CreateObject("Key look");
  auto& grow = object.AddComponent<ScaleOnAppear>();
  grow.endScale = 2;
  grow.scaleDuration = 1;
  scene.EndBatch(true);
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.0f));
  // At 60 frames a second, 30 frames are half of the 1 second duration, so the scale is about half
  // of endScale: 1 of 2.
  Frames(30);
  EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 0.1f);
  object.SetActive(false);
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.0f)) << "hidden mid-growth: back to the start";
  Frames(10);
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.0f)) << "and stopped";
  object.SetActive(true);
  // 70 frames pass the 60 that growth takes, so this checks that showing the object starts the
  // growth again and that it ends at endScale without overshooting.
  Frames(70);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2.0f);
}

TEST_F(Doors, RefreshNavMeshBakesTheGroundLayerAnewWithClosedDoorsKeptClosed) {
  settings->GroundLayer = Engine::LayerMask::Of(SquadTest::GroundLayer());
  Engine::NavMeshSurface& surface = *scene.FindFirst<Engine::NavMeshSurface>();
  // The surface starts with settings other than those expected and no bake of its own, so the
  // mask, the collider use and the mesh checked below come from RefreshNavMesh.
  surface.SetLayerMask(Engine::LayerMask::Everything());
  surface.SetUseColliders(false);
  surface.SetBakeOnStart(false);
  AddDoor("Door", {0, 0, 0}, RoomTest::kFirstDoorArea);
  scene.BeginBatch();
  auto& refresh = scene.CreateObject("Refresh").AddComponent<RefreshNavMesh>();
  refresh.meshSurface = Engine::Ref<Engine::NavMeshSurface>(&surface);
  scene.EndBatch(true);
  Frames(1);
  EXPECT_TRUE(surface.UseColliders());
  EXPECT_EQ(surface.GetLayerMask(), settings->GroundLayer);
  ASSERT_NE(Mesh(), nullptr) << "the ground box's collider was collected";
  EXPECT_TRUE(Mesh()->IsOnMesh(kNorth));
  EXPECT_FALSE(Mesh()->IsReachable(kNorth, kSouth));

  Engine::Log::Capture capture;
  // meshSurface is left unset while the scene still has a surface: the component reports the empty
  // reference and does not pick up that one.
  scene.CreateObject("Lost").AddComponent<RefreshNavMesh>();
  Frames(1);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"RefreshNavMesh on 'Lost': meshSurface: expected a "
                                                       "NavMeshSurface, found none; the navigation is not rebuilt"});
}

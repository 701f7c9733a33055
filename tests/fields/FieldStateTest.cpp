// The field detector on the squad's formation: inside a field with grown crops the squad's
// desired speed is the field speed and the zoom is pinned in; leaving (or standing among cut
// crops, or touching something that is no crop) gives back the speed and zoom of the crates
// carried at the very check that finds no field.

#include "FieldScene.h"

#include "ammo/Storage.h"

#include "engine/scene/Time.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace FieldsTest;

namespace {

class Detector : public ::testing::Test, public FieldScene {
protected:
  Detector() {
    field = &BuildField("Field", {10, 0, 10}, 4, 4, Stats("wheat"));
    Frames(2);
  }
  // The squad stands still (not running): the formation, and the detector on it, go where put.
  void StandAt(const glm::vec3& at) {
    formation->GetTransform().SetPosition(at);
    Frames(detector->frmeSkips);
  }
  float CarriedSpeed() const {
    const float ratio = static_cast<float>(storage->ProjectilesCount()) / Storage::MaxProjectiles;
    return (1 + ratio) * kSquadSpeed;
  }
  float CarriedZoom() const {
    const float ratio = static_cast<float>(storage->ProjectilesCount()) / Storage::MaxProjectiles;
    return 10 + ratio * 10;
  }

  Field* field = nullptr;
};

TEST_F(Detector, InsideAGrownFieldTheSquadTakesTheFieldSpeedAndTheCloseZoom) {
  storage->CreateProjectilesUpgrade(Template("templates/ammo/crate.json"), 25);
  StandAt({0, 0, 0});
  EXPECT_FALSE(tools->InField());
  EXPECT_FLOAT_EQ(squad->desiredSpeed, CarriedSpeed());
  EXPECT_FLOAT_EQ(tools->Target(), 15);

  StandAt({11.5f, 0, 11.5f});
  EXPECT_TRUE(tools->InField());
  EXPECT_EQ(detector->CurrentField(), field);
  EXPECT_FLOAT_EQ(squad->desiredSpeed, (1 + kFieldSpeedMultiplier) * kSquadSpeed);
  EXPECT_FLOAT_EQ(tools->Target(), 10);
  EXPECT_FLOAT_EQ(tools->LastValue(), 15);

  // Out again: one check brings back the rule of the crates carried.
  formation->GetTransform().SetPosition({0, 0, 0});
  int frames = 0;
  while (tools->InField() && frames++ < detector->frmeSkips) Frames(1);
  EXPECT_FALSE(tools->InField());
  EXPECT_FLOAT_EQ(squad->desiredSpeed, CarriedSpeed());
  EXPECT_FLOAT_EQ(tools->Target(), CarriedZoom());
}

TEST_F(Detector, AFieldWhoseCropsAreAllCutOrATouchWithoutASeedIsNoField) {
  Engine::Transform& cutter = Cutter();
  for (int i = 0; i < 16; ++i) Cut(Spot(*field, i), cutter);
  StandAt({11.5f, 0, 11.5f});
  EXPECT_FALSE(tools->InField());
  EXPECT_FLOAT_EQ(squad->desiredSpeed, CarriedSpeed());

  Engine::GameObject& rock = scene.CreateObject("Rock on the field layer");
  rock.SetLayer(Engine::Layers::IndexOf("Field"));
  rock.GetTransform().SetPosition({-10, 0.5f, -10});
  rock.AddComponent<Engine::BoxCollider>().SetSize({2, 1, 2});
  StandAt({-10, 0, -10});
  EXPECT_FALSE(tools->InField());
  EXPECT_EQ(detector->CurrentField(), nullptr);
}

// The squad running into the field and out of it: the flag turns on inside, the members ease
// towards the field speed, and on the check that first finds no field the desired speed is the
// one of the crates carried (the crates cut on the way included).
TEST_F(Detector, RunningThroughAFieldSlowsTheSquadAndLeavingRestoresTheRuleAtOnce) {
  BuildField("Path field", {-1.5f, 0, 5}, 4, 4, Stats("wheat"));
  RunGame();
  Frames(5);
  Stick({0, 1});
  bool entered = false;
  bool left = false;
  // How far the leader ran on the frame before the field and on its last frame in the field.
  Engine::Transform& leader = squad->FirstSquadMember()->GetTransform();
  float stepBefore = 0;
  float lastStepInside = 0;
  float speedInside = 0;
  while (!left && Engine::Time::Now() < 20) {
    const glm::vec3 from = leader.Position();
    Frames(1);
    const float step = glm::length(glm::vec2(leader.Position().x - from.x, leader.Position().z - from.z));
    if (tools->InField()) {
      entered = true;
      EXPECT_FLOAT_EQ(squad->desiredSpeed, (1 + kFieldSpeedMultiplier) * kSquadSpeed);
      EXPECT_FLOAT_EQ(tools->Target(), 10);
      lastStepInside = step;
      speedInside = squad->currentSpeed;
    } else if (entered) {
      left = true;
      EXPECT_FLOAT_EQ(squad->desiredSpeed, CarriedSpeed());
      EXPECT_FLOAT_EQ(tools->Target(), CarriedZoom());
    } else {
      stepBefore = step;
    }
  }
  EXPECT_TRUE(entered);
  EXPECT_TRUE(left);
  // Crossing the field the squad has eased well down towards the field speed, and runs slower.
  EXPECT_LT(speedInside, 0.8f * kSquadSpeed);
  EXPECT_GT(speedInside, (1 + kFieldSpeedMultiplier) * kSquadSpeed - 1e-3f);
  EXPECT_LT(lastStepInside, 0.8f * stepBefore);
  EXPECT_GT(storage->ProjectilesCount(), 0);
}

} // namespace

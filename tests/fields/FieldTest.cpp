// Fields on the shipped data: cuts by "Player" colliders drop one pooled crate of the field's
// projectile kind and show the stub, a cut crop cannot be cut again until the field regrows, the
// first cut after a full growth starts the regrowth timer, and the regrowth runs row by row.

#include "FieldScene.h"

#include "fields/Seed.h"

#include "ammo/ProjectileContainer.h"
#include "pools/PoolHub.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace FieldsTest;

namespace {

class Fields : public ::testing::Test, public FieldScene {
protected:
  Fields() { Frames(1); }

  // The crates the pool hub has handed out and not taken back, by their projectile template.
  std::vector<std::string> CratesOut() const {
    std::vector<std::string> kinds;
    for (ProjectileContainer* crate : scene.FindAll<ProjectileContainer>())
      if (!crate->IsStored()) kinds.push_back(crate->Projectile() ? crate->Projectile()->Path() : "none");
    return kinds;
  }
  static int ReadyCount(const Field& field) {
    int ready = 0;
    for (const auto& spot : field.spawnSpots) ready += spot.Get() && spot.Get()->IsReady() ? 1 : 0;
    return ready;
  }
};

TEST_F(Fields, ACutDropsOneCrateOfTheFieldsKindAndShowsTheStubUntilRegrown) {
  struct Case {
    const char* field;
    const char* projectile;
  };
  const Case cases[] = {{"templates/fields/wheat_field_4x5.json", "templates/projectiles/arrow.json"},
                        {"templates/fields/corn_field_6x8.json", "templates/projectiles/bullet.json"}};
  float x = -20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Field& field = PlaceField(c.field, {x += 15, 0, 20});
    SpawnSpot& spot = Spot(field, 3);
    Seed& seed = *spot.seed.Get();
    ASSERT_TRUE(seed.projectileModel.Get() && seed.containerModel.Get());
    EXPECT_TRUE(seed.projectileModel.Get()->ActiveSelf());
    EXPECT_FALSE(seed.containerModel.Get()->ActiveSelf());
    const std::size_t before = CratesOut().size();

    Engine::Transform& cutter = Cutter();
    Cut(spot, cutter);
    Cut(spot, cutter); // already cut: nothing more
    const std::vector<std::string> out = CratesOut();
    ASSERT_EQ(out.size(), before + 1);
    EXPECT_EQ(out.back(), c.projectile);
    EXPECT_EQ(field.CropsCut(), 1);
    EXPECT_EQ(field.CratesDropped(), 1);
    EXPECT_EQ(spot.state, SpotState::Growing);
    EXPECT_FALSE(seed.projectileModel.Get()->ActiveSelf());
    EXPECT_TRUE(seed.containerModel.Get()->ActiveSelf());
    EXPECT_FALSE(seed.triggerCollider.Get()->IsEnabled());
    EXPECT_EQ(field.GetReadySpots().size(), field.spawnSpots.size() - 1);
  }
}

// The cut feedback's effects stand at the cut crop, not where an earlier play left its context.
TEST_F(Fields, TheCutFeedbackPlaysAtTheCutCropWithItsChaffThere) {
  Field& field = PlaceField("templates/fields/wheat_field_4x5.json", {5, 0, 20});
  const Quarn::FeedbackPlayer* feedback = field.OnCutFeedback.Get();
  ASSERT_NE(feedback, nullptr);
  Engine::Transform& cutter = Cutter();
  for (int i : {2, 13}) {
    SCOPED_TRACE(i);
    SpawnSpot& spot = Spot(field, i);
    const glm::vec3 at = spot.GetTransform().Position();
    Cut(spot, cutter);
    for (const auto& feel : feedback->Feels()) {
      if (const Quarn::FeedbackBase* kind = feel.Get()) {
        EXPECT_LT(glm::distance(kind->Position, at), 1e-4f);
      }
    }
    int chaffAtCut = 0;
    for (const Engine::ParticleSystem* chaff : scene.FindAll<Engine::ParticleSystem>())
      if (chaff->GetGameObject().Name() == "Chaff" &&
          glm::distance(chaff->GetTransform().Position(), at + glm::vec3(0, 0.4f, 0)) < 1e-3f)
        ++chaffAtCut;
    EXPECT_EQ(chaffAtCut, 1);
  }
  EXPECT_EQ(feedback->Plays(), 2);
}

TEST_F(Fields, OnlyObjectsTaggedPlayerCut) {
  Field& field = BuildField("Field", {0, 0, 20}, 2, 2, Stats("wheat"));
  Cut(Spot(field, 0), Cutter(false));
  EXPECT_EQ(Spot(field, 0).state, SpotState::Ready);
  EXPECT_EQ(field.CropsCut(), 0);
  EXPECT_TRUE(CratesOut().empty());
}

TEST_F(Fields, CutsWithoutAPoolHubDropNothingAndSaySoOnce) {
  Field& field = BuildField("Wheat", {0, 0, 20}, 2, 2, Stats("wheat"));
  scene.Destroy(hub->GetGameObject());
  Frames(1);
  ASSERT_EQ(Quarn::Core::CommonGameplayFacade::_poolHub(), nullptr);
  Engine::Log::Capture capture;
  Cut(Spot(field, 0), Cutter());
  Cut(Spot(field, 1), Cutter());
  EXPECT_EQ(field.CropsCut(), 2);
  EXPECT_EQ(field.CratesDropped(), 0);
  EXPECT_TRUE(CratesOut().empty());
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Field on 'Wheat': the scene's pool hub: expected a PoolHub, "
                                                       "found none; cut crops drop no crates"});
}

TEST_F(Fields, TheFirstCutAfterAFullGrowthStartsTheTimerAndLaterCutsLeaveIt) {
  auto stats = Stats("wheat");
  stats->RegenTime = 10;
  stats->RowRegenDelayMilliseconds = 0;
  Field& field = BuildField("Field", {0, 0, 20}, 4, 3, stats);
  Engine::Transform& cutter = Cutter();
  Advance(1);
  const double firstCut = Engine::Time::Now();
  Cut(Spot(field, 0), cutter);
  EXPECT_FALSE(field.regrown);
  EXPECT_NEAR(field.regrowTimer, firstCut + 10, 1e-3);
  Advance(4);
  Cut(Spot(field, 5), cutter);
  EXPECT_NEAR(field.regrowTimer, firstCut + 10, 1e-3);
  // Just before the moment nothing has grown back; just after every spot has.
  Advance(10 - 4 - 0.1);
  EXPECT_EQ(ReadyCount(field), 10);
  EXPECT_EQ(field.Regrowths(), 0);
  Advance(0.2);
  EXPECT_EQ(ReadyCount(field), 12);
  EXPECT_EQ(field.Regrowths(), 1);
  EXPECT_TRUE(field.regrown);
  EXPECT_EQ(field.GetReadySpots().size(), 12u);
  // Grown again: the next cut starts a new timer, and a regrown crop cuts again.
  const double secondCut = Engine::Time::Now();
  Cut(Spot(field, 0), cutter);
  EXPECT_NEAR(field.regrowTimer, secondCut + 10, 1e-3);
  EXPECT_EQ(field.CratesDropped(), 3);
}

TEST_F(Fields, TheFieldRegrowsRowByRowItsSpotsEvenlyApart) {
  struct Case {
    int rowDelayMs;
    double spacing; // seconds between two spots
  };
  // 4 spots a row: 250 ms apart; 25 ms apart is closer than a frame, so spots share frames.
  for (const Case& c : {Case{1000, 0.25}, Case{100, 0.025}}) {
    SCOPED_TRACE(c.rowDelayMs);
    auto stats = Stats("wheat");
    stats->RegenTime = 1;
    stats->RowRegenDelayMilliseconds = c.rowDelayMs;
    Field& field = BuildField("Field " + std::to_string(c.rowDelayMs), {0, 0, 20}, 4, 3, stats);
    Engine::Transform& cutter = Cutter();
    for (int i = 0; i < 12; ++i) Cut(Spot(field, i), cutter);
    std::vector<double> grown(12, -1);
    for (int frame = 0; frame < 60 * 6; ++frame) {
      Frames(1);
      for (int i = 0; i < 12; ++i)
        if (grown[i] < 0 && Spot(field, i).IsReady()) grown[i] = Engine::Time::Now();
    }
    for (int i = 0; i < 12; ++i) {
      SCOPED_TRACE(i);
      ASSERT_GE(grown[i], 0);
      // In index order, each spot on the first frame at or after start + i x spacing.
      EXPECT_GE(grown[i] - grown[0], i * c.spacing - 1e-6);
      EXPECT_LT(grown[i] - grown[0], i * c.spacing + 1.0 / 60.0 + 1e-6);
    }
    EXPECT_EQ(field.Regrowths(), 1);
  }
}

TEST_F(Fields, ARegrownCropGrowsItsScaleInOverTheGrowTime) {
  auto stats = Stats("corn");
  stats->RegenTime = 0.5f;
  stats->GrowScaleDuration = 0.5f;
  Field& field = BuildField("Field", {0, 0, 20}, 1, 1, stats);
  Cut(Spot(field, 0), Cutter());
  Engine::Transform& crop = Spot(field, 0).seed.Get()->projectileModel.Get()->GetTransform();
  Advance(0.5 + 1.0 / 60.0);
  ASSERT_TRUE(Spot(field, 0).IsReady());
  EXPECT_LT(crop.LocalScale().x, 0.5f);
  Advance(0.6);
  EXPECT_NEAR(crop.LocalScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(Spot(field, 0).seed.Get()->triggerCollider.Get()->IsEnabled());
}

// The squad walking through a field: its members' body triggers cut every crop they cross, each
// cut drops one crate, and the store picks every one of them up.
TEST_F(Fields, TheSquadWalkingThroughAFieldCutsCropsAndCarriesOneCratePerCut) {
  Field& field = PlaceField("templates/fields/wheat_field_4x5.json", {0, 0, 6});
  RunGame();
  Stick({0, 1});
  while (SquadPosition().z < 14 && Engine::Time::Now() < 20) Frames(1);
  Stick({0, 0});
  Advance(2);
  EXPECT_GE(field.CropsCut(), 8);
  EXPECT_EQ(field.CratesDropped(), field.CropsCut());
  EXPECT_EQ(storage->ProjectilesCount(), field.CropsCut());
}

} // namespace

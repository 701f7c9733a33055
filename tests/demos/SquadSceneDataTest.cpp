// Data of the squad scene that a run does not show on its own: the level-up burst the squad
// creates looking along world up must fly up and out from the squad, bright, and be gone within
// the two seconds the squad keeps it.

#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/Instantiate.h"
#include "engine/platform/Platform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"

#include <glm/gtx/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

TEST(SquadSceneData, TheLevelUpBurstRisesFromTheSquadAndIsGoneWithinTwoSeconds) {
  Engine::Platform::RegisterTypes();
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  auto burst = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/squad/levelup.json");
  ASSERT_TRUE(burst.Ok()) << burst.Error();
  // As the squad places it: at the leader, turned to look along world up.
  const glm::quat lookUp = glm::rotation(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  Engine::GameObject* effect = Engine::Instantiate(*burst.Value(), glm::vec3(2, 0, 3), lookUp);
  ASSERT_NE(effect, nullptr);
  const auto systems = effect->GetComponentsInChildren<Engine::ParticleSystem>();
  ASSERT_GE(systems.size(), 2u);

  runtime.RunFrames(15); // a quarter of a second
  int alive = 0, rising = 0;
  glm::vec3 sum(0);
  for (const Engine::ParticleSystem* system : systems)
    for (const Engine::Particle& particle : system->Emitter().Particles()) {
      ++alive;
      sum += particle.position;
      if (particle.position.y > 1.2f) ++rising;
    }
  ASSERT_GT(alive, 60);
  EXPECT_GT(rising, alive * 2 / 3) << "the burst goes up from the squad's chests, not sideways into the ground";
  EXPECT_NEAR(sum.x / alive, 2, 0.5f) << "centred on the squad";
  EXPECT_NEAR(sum.z / alive, 3, 0.5f);

  runtime.RunFrames(105); // two seconds in all
  for (const Engine::ParticleSystem* system : systems) EXPECT_EQ(system->Emitter().AliveCount(), 0);
}

} // namespace

// A long fight keeps what it works on bounded: with targets that never die and the turret firing
// every kind, the physics bodies and the active objects stop growing once the pools are warm.
// Two things do stay for good, as the projectiles are meant to: arrows stuck in heads (no longer
// physics bodies) and spent freezing charges (inactive, never handed out again by their pool).

#include "demos/SustainedFire.h"

#include "ammo/ArrowProjectile.h"

#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

// Active rigid bodies by object name, for the failure message.
std::map<std::string, int> BodyOwners(Engine::Scene& scene) {
  std::map<std::string, int> count;
  for (Engine::Rigidbody* body : scene.FindAll<Engine::Rigidbody>()) ++count[body->GetGameObject().Name()];
  return count;
}

bool InStuckArrow(const Engine::GameObject& object) {
  const auto* arrow = object.GetComponentInParent<ArrowProjectile>(true);
  return arrow && arrow->StuckIn();
}

// Active objects by name, less the stuck arrows.
std::map<std::string, int> Working(Engine::Scene& scene) {
  std::map<std::string, int> count;
  for (std::size_t i = 0; i < scene.ObjectCount(); ++i) {
    const Engine::GameObject& object = scene.ObjectAt(i);
    if (object.ActiveInHierarchy() && !object.IsDestroyPending() && !InStuckArrow(object)) ++count[object.Name()];
  }
  return count;
}

std::size_t Total(const std::map<std::string, int>& count) {
  std::size_t total = 0;
  for (const auto& [name, n] : count) total += static_cast<std::size_t>(n);
  return total;
}

std::string Describe(const std::map<std::string, int>& count) {
  std::ostringstream out;
  for (const auto& [name, n] : count) out << name << " x" << n << "; ";
  return out.str();
}

TEST(SustainedFire, ObjectsAndBodiesStayBoundedOverALongFight) {
  TestSupport::SustainedFire fight;
  fight.Frames(1000);
  const std::size_t objects = Total(Working(fight.Scene()));
  const std::size_t bodies = fight.Bodies();
  fight.Frames(5000);
  // Some slack for a pool that is a member short at one moment and not at another.
  EXPECT_LE(fight.Bodies(), bodies + 4) << "after 1,000 frames: " << bodies << "; "
                                        << Describe(BodyOwners(fight.Scene()));
  const auto working = Working(fight.Scene());
  EXPECT_LE(Total(working), objects + 12) << "after 1,000 frames: " << objects << "; " << Describe(working);

  int stuck = 0;
  for (ArrowProjectile* arrow : fight.Scene().FindAll<ArrowProjectile>())
    if (arrow->StuckIn()) ++stuck;
  EXPECT_GT(stuck, 0) << "arrows still stick in their victims' heads";
}

} // namespace

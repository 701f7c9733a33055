// A long fight keeps what it works on bounded: with targets that never die and the turret firing
// every kind, the physics bodies and the objects, active or not, stop growing once the pools are
// warm. Spent freezing charges and arrows are handed out again by their pools. Only arrows stuck in
// heads stay for good, as they are meant to, and each keeps just its own two objects, out of the
// physics world.

#include "demos/SustainedFire.h"

#include "ammo/ArrowProjectile.h"

#include "utilities/TriggerEnterRelay.h"

#include "engine/physics/Collider.h"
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

// Objects by name, less the stuck arrows: the active ones, or all of them.
enum class Which { Active, All };
std::map<std::string, int> Working(Engine::Scene& scene, Which which = Which::Active) {
  std::map<std::string, int> count;
  for (std::size_t i = 0; i < scene.ObjectCount(); ++i) {
    const Engine::GameObject& object = scene.ObjectAt(i);
    if (object.IsDestroyPending() || InStuckArrow(object)) continue;
    if (which == Which::All || object.ActiveInHierarchy()) ++count[object.Name()];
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
  const std::size_t all = Total(Working(fight.Scene(), Which::All));
  const std::size_t bodies = fight.Bodies();
  fight.Frames(5000);
  // Some slack for a pool that is a member short at one moment and not at another.
  EXPECT_LE(fight.Bodies(), bodies + 4) << "after 1,000 frames: " << bodies << "; "
                                        << Describe(BodyOwners(fight.Scene()));
  const auto working = Working(fight.Scene());
  EXPECT_LE(Total(working), objects + 12) << "after 1,000 frames: " << objects << "; " << Describe(working);
  // Inactive ones too: nothing spent is left lying about while its pool makes new ones.
  const auto everything = Working(fight.Scene(), Which::All);
  EXPECT_LE(Total(everything), all + 12) << "after 1,000 frames: " << all << "; " << Describe(everything);

  std::size_t stuck = 0;
  for (ArrowProjectile* arrow : fight.Scene().FindAll<ArrowProjectile>()) {
    if (!arrow->StuckIn()) continue;
    ++stuck;
    // Stuck for good: no body, no contacts, its object and its model only.
    EXPECT_EQ(arrow->GetTransform().ChildCount(), 1u);
    for (const auto& part : arrow->GetGameObject().Components()) {
      if (dynamic_cast<const Engine::Rigidbody*>(part.get()) || dynamic_cast<const Engine::Collider*>(part.get()) ||
          dynamic_cast<const Quarn::Utilities::TriggerEnterRelay*>(part.get())) {
        EXPECT_FALSE(part->IsActiveAndEnabled()) << part->ClassName();
      }
    }
  }
  EXPECT_GT(stuck, 0u) << "arrows still stick in their victims' heads";
  EXPECT_EQ(fight.Objects(), Total(everything) + 2 * stuck) << "each stuck arrow keeps its two objects only";
}

} // namespace

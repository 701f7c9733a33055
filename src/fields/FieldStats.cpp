/*
 * Reads the stats of one field kind and rejects unusable values by field name while they load.
 * VisitFields visits a value first and tests it afterwards, since the test judges what the visitor
 * has just set. For the two assets it asks the static checks, which look at the components on the
 * template's root and return an empty string when nothing is missing.
 */
#include "fields/FieldStats.h"

#include "fields/Seed.h"

#include "ammo/ProjectileContainer.h"
#include "ammo/ProjectileKind.h"
#include "utilities/TriggerEnterRelay.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr const char* kCropTemplate =
    "a crop template with a Seed, a TriggerEnterRelay and a trigger collider on its root";
constexpr const char* kCratePool = "a crate pool whose template's ProjectileContainer names a projectile kind";
} // namespace

std::string FieldStats::CropTemplateProblem(const Engine::ObjectTemplate& crop) {
  const Engine::GameObject* root = crop.Root();
  if (!root) return kCropTemplate;
  const Engine::Collider* collider = root->GetComponent<Engine::Collider>();
  // The cut cycle needs all three: the relay tells the spot who walked in, the Seed swaps crop and
  // stub, and the collider is what gets switched off while the crop is cut. A solid collider fails
  // like a missing one.
  if (!root->GetComponent<Seed>() || !root->GetComponent<Quarn::Utilities::TriggerEnterRelay>() || !collider ||
      !collider->IsTrigger())
    return kCropTemplate;
  return {};
}

std::string FieldStats::CratePoolProblem(const Quarn::PoolType& pool) {
  const Engine::ObjectTemplate* crate = pool.objectTemplate.Get();
  const Engine::GameObject* root = crate ? crate->Root() : nullptr;
  const ::ProjectileContainer* container = root ? root->GetComponent<::ProjectileContainer>() : nullptr;
  // A missing template, root or container has already become the same null, so this one test
  // covers them all, along with a kind that has no stats.
  if (!container || !ProjectileKindStats(container->Projectile())) return kCratePool;
  return {};
}

void FieldStats::VisitFields(Engine::FieldVisitor& v) {
  v.Field("ProjectileContainer", ProjectileContainer);
  v.Field("ProjectileContainerPoolType", ProjectileContainerPoolType);
  if (const Quarn::PoolType* pool = ProjectileContainerPoolType.Get(); pool && !CratePoolProblem(*pool).empty())
    v.Reject("ProjectileContainerPoolType", kCratePool);
  v.Field("BaseSeed", BaseSeed);
  if (const Engine::ObjectTemplate* crop = BaseSeed.Get(); crop && !CropTemplateProblem(*crop).empty())
    v.Reject("BaseSeed", kCropTemplate);
  v.Field("RegenTime", RegenTime);
  // Negating >= also rejects NaN, for which the comparison is false; a plain RegenTime < 0 would
  // let it through. The whole-number delay below has no NaN and can use the plain form.
  if (!(RegenTime >= 0)) v.Reject("RegenTime", "a time of 0 seconds or more");
  v.Field("RowRegenDelayMilliseconds", RowRegenDelayMilliseconds);
  if (RowRegenDelayMilliseconds < 0) v.Reject("RowRegenDelayMilliseconds", "a delay of 0 milliseconds or more");
  v.Field("GrowingScale", GrowingScale);
  v.Field("FullGrownScale", FullGrownScale);
  v.Field("GrowScaleDuration", GrowScaleDuration);
  if (!(GrowScaleDuration >= 0)) v.Reject("GrowScaleDuration", "a time of 0 seconds or more");
  v.Field("Price", Price);
  v.Field("Icon", Icon);
  v.Field("Name", Name);
  v.Field("CutSound", CutSound);
}

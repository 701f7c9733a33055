#pragma once
// FieldStats: the shared numbers and looks of one kind of field (data/assets/fields/<kind>.json),
// i.e. one crop kind and the projectile kind its crates hold.
//   ProjectileContainer          the crate template (designer data, not read)
//   ProjectileContainerPoolType  the pool a cut takes its crate from
//   BaseSeed                     the crop template copied onto every spot
//   RegenTime                    seconds from the first cut after a full growth to the regrowth
//   RowRegenDelayMilliseconds    how long one row takes to grow back
//   GrowingScale, FullGrownScale designer data, not read
//   GrowScaleDuration            seconds a crop takes to grow from scale 0 to 1
//   Price, Icon, Name            designer data, not read
//   CutSound                     played by the field's cut feedback
// Checked when the file loads (a failed check fails the load naming file and field): the times
// are not negative; BaseSeed, when given, has a Seed, a TriggerEnterRelay and a trigger collider
// on its root; ProjectileContainerPoolType, when given, copies a crate whose ProjectileContainer
// names a projectile kind. A missing BaseSeed or pool type is the field's run-time error (Field.h).
// Loaded once by the resource store and shared read-only; the setters are for tools and tests.

#include "core/PoolType.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"

#include <string>

namespace Engine {
class FieldVisitor;
}

class FieldStats {
public:
  using Template = Engine::AssetRef<Engine::ObjectTemplate>;

  Template ProjectileContainer;
  Quarn::PoolTypeRef ProjectileContainerPoolType;
  Template BaseSeed;
  float RegenTime = 0;
  int RowRegenDelayMilliseconds = 0;
  float GrowingScale = 0;
  float FullGrownScale = 1;
  float GrowScaleDuration = 0;
  float Price = 0;
  std::string Icon;
  std::string Name;
  Engine::AssetRef<Engine::AudioClip> CutSound;

  void SetProjectileContainer(Template value) { ProjectileContainer = std::move(value); }
  void SetProjectileContainerPoolType(Quarn::PoolTypeRef value) { ProjectileContainerPoolType = std::move(value); }
  void SetBaseSeed(Template value) { BaseSeed = std::move(value); }
  void SetRegenTime(float value) { RegenTime = value; }
  void SetRowRegenDelayMilliseconds(int value) { RowRegenDelayMilliseconds = value; }
  void SetGrowingScale(float value) { GrowingScale = value; }
  void SetFullGrownScale(float value) { FullGrownScale = value; }
  void SetGrowScaleDuration(float value) { GrowScaleDuration = value; }
  void SetPrice(float value) { Price = value; }
  void SetIcon(std::string value) { Icon = std::move(value); }
  void SetName(std::string value) { Name = std::move(value); }
  void SetCutSound(Engine::AssetRef<Engine::AudioClip> value) { CutSound = std::move(value); }

  // What is wrong with a crop template or a crate pool type as these stats need them; empty when
  // nothing is (a null asset is the caller's business).
  static std::string CropTemplateProblem(const Engine::ObjectTemplate& crop);
  static std::string CratePoolProblem(const Quarn::PoolType& pool);

  void VisitFields(Engine::FieldVisitor& v);
};

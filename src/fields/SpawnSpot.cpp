/*
 * Runs one crop spot through its cut-and-regrow cycle. InitSpot plants the crop and subscribes
 * TryToCut to its trigger relay; a cut leaves the spot Growing until ForceGrow or TryToGrow calls
 * Grow, which makes it Ready. The state guards both halves: a Growing spot ignores cuts and a
 * Ready one ignores growth.
 */
#include "fields/SpawnSpot.h"

#include "device/QHaptic.h"
#include "pools/PoolHub.h"
#include "utilities/TriggerEnterRelay.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"

void SpawnSpot::VisitFields(Engine::FieldVisitor& v) {
  v.Field("fieldsStats", fieldsStats);
  v.Field("state", state);
  v.Field("seed", seed);
  v.Field("timer", timer);
}

void SpawnSpot::InitSpot(const Engine::AssetRef<FieldStats>& stats, const Engine::Ref<::Field>& field) {
  fieldsStats = stats;
  const FieldStats* read = fieldsStats.Get();
  const Engine::ObjectTemplate* crop = read ? read->BaseSeed.Get() : nullptr;
  // The field reports a missing template once for all its spots.
  if (!crop) return;
  Engine::GameObject* copy = Engine::Instantiate(*crop, &GetTransform());
  ::Seed* grown = copy ? copy->GetComponent<::Seed>() : nullptr;
  seed = Engine::Ref<::Seed>(grown);
  if (!grown) return;
  if (auto* relay = copy->GetComponent<Quarn::Utilities::TriggerEnterRelay>())
    relay->OnEnter.Subscribe(*this,
                             [this](Engine::Transform& other, Engine::Transform& object) { TryToCut(other, object); });
  grown->Field = field;
  ForceGrow();
}

void SpawnSpot::TryToCut(Engine::Transform& other, Engine::Transform&) {
  if (state == SpotState::Growing || !other.GetGameObject().CompareTag(kCutterTag)) return;
  const FieldStats* stats = fieldsStats.Get();
  // Set before OnCut, so its handlers already see the new time: a cut at 12 s with a RegenTime of
  // 8 gives 20. The state is still Ready while they run, so a ForceGrow called from one would do
  // nothing.
  timer = static_cast<float>(Engine::Time::Now()) + (stats ? stats->RegenTime : 0.0f);
  OnCut.Invoke(*this);
  ::Seed* grown = seed.Get();
  if (stats && stats->ProjectileContainerPoolType) {
    Quarn::PoolHub* hub = Quarn::Core::CommonGameplayFacade::_poolHub();
    if (!hub) {
      if (grown) OnNoPoolHub.Invoke(*this);
    } else if (hub->Spawn(stats->ProjectileContainerPoolType,
                          GetTransform().Position() + glm::vec3(0, kCrateHeight, 0)) &&
               grown)
      OnCrateDropped.Invoke(*this);
  }
  if (grown) grown->EnableClip();
  state = SpotState::Growing;
  Quarn::Common::QHaptic::HapticHard();
}

void SpawnSpot::Grow() {
  const FieldStats* stats = fieldsStats.Get();
  // A missing seed does not hold the spot back: it turns Ready all the same.
  if (::Seed* grown = seed.Get()) grown->EnableProjectile(stats ? stats->GrowScaleDuration : 0.0f);
  state = SpotState::Ready;
}

void SpawnSpot::ForceGrow() {
  if (state == SpotState::Ready) return;
  Grow();
  timer = static_cast<float>(Engine::Time::Now()) - 1.0f;
}

void SpawnSpot::TryToGrow() {
  // A timer of 20 blocks growth at 19.9 and lets it through at 20.
  if (state == SpotState::Ready || timer > static_cast<float>(Engine::Time::Now())) return;
  Grow();
}

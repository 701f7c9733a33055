/*
 * Sweeps a fan of rays ahead of the member and hits each enemy found once per shot, however many
 * rays meet it. Shoot collects the enemies in `hitEnemies`, deals the damage, switches the flames
 * and starts the reload. LateUpdate puts the flames out when a reload ends without a new shot, and
 * draws the latest fan while the debug overlay is enabled.
 */
#include "weapons/FlamethrowerMember.h"

#include "enemies/EnemyComponent.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

namespace {
constexpr glm::vec4 kRayColor{1.0f, 0.55f, 0.1f, 1.0f};
}

void FlamethrowerMember::VisitFields(Engine::FieldVisitor& v) {
  SquadMember::VisitFields(v);
  v.Field("checkSteps", checkSteps);
  v.Field("maxDistance", maxDistance);
  v.Field("enemyTag", enemyTag);
  v.Field("enemyLayer", enemyLayer);
  v.Field("audioSource", audioSource);
  v.Field("flamesVFX", flamesVFX);
  if (checkSteps < 1) v.Reject("checkSteps", "a ray count of 1 or more");
  // Written as a negated comparison so that NaN is rejected too.
  if (!(maxDistance >= 0)) v.Reject("maxDistance", "a distance of 0 or more");
}

void FlamethrowerMember::Awake() {
  SquadMember::Awake();
  for (const auto& flame : flamesVFX)
    if (Engine::ParticleSystem* effect = flame.Get()) effect->Stop();
  if (Engine::AudioSource* source = audioSource.Get()) {
    source->Stop();
    // Flames later switches the sound by activating and deactivating this object, not by calling
    // Play on the source.
    source->GetGameObject().SetActive(false);
  }
}

void FlamethrowerMember::Init() { RunWith(&Animations::RunWithRifle); }

void FlamethrowerMember::Shoot(Engine::Transform& target) {
  (void)target;
  if (IsReloading()) return;
  if (!RequireStats()) return;
  drawRay.clear();
  const Engine::Transform& transform = GetTransform();
  glm::vec3 origin = transform.Position();
  // Rays start at the member's own x and z but at the height of the muzzle.
  origin.y = Muzzle().Position().y;
  const glm::vec3 forward = transform.Forward();
  const Quarn::Core::GameplaySettings* settings = Settings();
  const Engine::LayerMask enemies = settings ? settings->EnemyLayer : Engine::LayerMask();
  std::array<Engine::ColliderHit, kHitsPerRay> hits;
  for (int i = 1; i <= checkSteps; ++i) {
    // With `checkSteps` 5, t runs 0.2, 0.4, 0.6, 0.8, 1.0, which shifts the x of the forward
    // vector by 0.3, 0.1, -0.1, -0.3, -0.5. The casts to float avoid an integer division that
    // would give 0 for all but the last ray.
    const float t = std::clamp(static_cast<float>(i) / static_cast<float>(checkSteps), 0.0f, 1.0f);
    const Ray ray{origin, forward + (0.5f - t) * glm::vec3(1, 0, 0)};
    drawRay.push_back(ray);
    const int count = Engine::Physics::RaycastAll(ray.origin, ray.direction, maxDistance, hits, enemies);
    for (int k = 0; k < count; ++k) {
      Engine::Collider* collider = hits[static_cast<std::size_t>(k)].collider.Get();
      EnemyComponent* enemy = collider ? collider->GetGameObject().GetComponent<EnemyComponent>() : nullptr;
      if (!enemy) continue;
      // Neighbouring rays often meet the same enemy, and without this test it would take the
      // damage once per ray.
      const bool known = std::any_of(hitEnemies.begin(), hitEnemies.end(),
                                     [enemy](const Engine::Ref<EnemyComponent>& seen) { return seen.Get() == enemy; });
      if (!known) hitEnemies.emplace_back(enemy);
    }
  }
  if (hitEnemies.empty()) {
    Flames(false);
  } else {
    // Damage is read once, so all enemies of a sweep take the same amount. At 0 or less nobody is
    // hit, yet the flames still burn.
    const float damage = Damage();
    for (const auto& found : hitEnemies)
      if (EnemyComponent* enemy = found.Get(); enemy && damage > 0) enemy->GetHit(damage, &GetGameObject());
    Flames(true);
    hitEnemies.clear();
  }
  // A sweep that finds nobody also starts the reload, so the next search waits just as long.
  reloadTime = Now() + ReloadDuration();
}

void FlamethrowerMember::Flames(bool on) {
  _burning = on;
  for (const auto& flame : flamesVFX) {
    Engine::ParticleSystem* effect = flame.Get();
    if (!effect) continue;
    if (on)
      effect->Play();
    else
      effect->Stop();
  }
  if (Engine::AudioSource* source = audioSource.Get()) source->GetGameObject().SetActive(on);
}

void FlamethrowerMember::LateUpdate() {
  // A Shoot earlier in the same frame has already moved `reloadTime` forward, so continuous fire
  // keeps the flames burning without a gap.
  if (_burning && !IsReloading()) Flames(false);
  Engine::DebugOverlay* overlay = Engine::DebugOverlay::Current();
  if (!overlay || !overlay->Enabled()) return;
  for (const Ray& ray : drawRay) {
    const float length = glm::length(ray.direction);
    // A direction of zero length cannot be scaled to `maxDistance` without dividing by zero.
    if (length <= 0) continue;
    overlay->AddLine(ray.origin, ray.origin + ray.direction / length * maxDistance, kRayColor);
  }
}

/*
 * Spawns objects around a computed point. Play schedules SpawnOne, which works out the point, gets
 * an object from Obtain according to `spawnType` and turns it to match the owner. A null from
 * Obtain means there was no source, which SpawnOne reports without counting a spawn. Position,
 * origin and owner are read when the spawn happens, so a delayed one sees their values of that
 * moment.
 */
#include "feedbacks/FeedbackSpawn.h"

#include "core/CommonGameplayFacade.h"
#include "pools/PoolHub.h"
#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Quarn {

std::span<const Engine::EnumEntry> EnumEntries(ParticleSpawnType) {
  static constexpr Engine::EnumEntry entries[] = {{0, "Instance"}, {1, "Template"}, {2, "Pool"}};
  return entries;
}

std::span<const Engine::EnumEntry> EnumEntries(AxisType) {
  static constexpr Engine::EnumEntry entries[] = {{0, "Forward"}, {1, "Right"},    {2, "Up"},
                                                  {3, "None"},    {4, "ToTarget"}, {5, "FromTarget"}};
  return entries;
}

namespace {

// The shortest rotation taking direction `from` onto `to` (both unit length).
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
  const float d = glm::dot(from, to);
  // Nearly equal directions need no turn, so the identity is returned.
  if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
  // For opposite directions both 1 + d and the cross product go to zero and give no axis, so a
  // half turn about some perpendicular axis is built instead.
  if (d < -0.999999f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
    // A `from` along X has no cross product with X; for (1, 0, 0) the Y axis then gives (0, 0,
    // -1).
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const glm::vec3 c = glm::cross(from, to);
  // (1 + d, c) is the wanted quaternion up to its length. From (0, 1, 0) to (1, 0, 0), d is 0 and
  // c is (0, 0, -1), which normalizes to about (0.707, 0, 0, -0.707), a quarter turn about -Z.
  return glm::normalize(glm::quat(1 + d, c.x, c.y, c.z));
}

// The main camera's viewport point of a world point (Engine::Camera::WorldToViewportPoint); the
// point itself without a camera.
glm::vec3 ViewportPoint(Engine::Scene& scene, const glm::vec3& world) {
  const Engine::Camera* camera = Engine::Camera::Main(scene);
  return camera ? camera->WorldToViewportPoint(world) : world;
}

} // namespace

void FeedbackSpawn::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("spawnType", spawnType);
  v.Field("particle", particle);
  v.Field("particleTemplate", particleTemplate);
  v.Field("scale", scale);
  v.Field("count", count);
  v.Field("spawnyDelay", spawnyDelay);
  v.Field("offset", offset);
  v.Field("origin", origin);
  v.Field("swiftNoise", swiftNoise);
  v.Field("convertToScreenSpace", convertToScreenSpace);
  v.Field("_axisType", _axisType);
  v.Field("poolTypeParticle", poolTypeParticle);
  v.Field("_instance", _instance);
}

// With draws of 2, 3 and 1 the tests are 0 < 2, 1 < 3 and 2 < 1, so two spawns are scheduled, each
// with its own delay.
void FeedbackSpawn::Play() {
  // The count is drawn again before every pass, as the loop test runs.
  for (int i = 0; i < Utilities::QMath::RandomInt(count); ++i) AfterRandomDelay(spawnyDelay, &FeedbackSpawn::SpawnOne);
}

Engine::GameObject* FeedbackSpawn::Obtain(const glm::vec3& point) {
  const glm::vec3 uniform(scale);
  switch (spawnType) {
  case ParticleSpawnType::Instance: {
    Engine::GameObject* object = particle.Get();
    if (!object) return nullptr;
    object->GetTransform().SetLocalScale(uniform);
    // Off first, so that an object already active still goes through a fresh activation.
    object->SetActive(false);
    object->SetActive(true);
    return object;
  }
  case ParticleSpawnType::Template: {
    Engine::GameObject* copy = nullptr;
    const glm::quat none(1, 0, 0, 0);
    // The stored template wins when both sources are set.
    if (const Engine::ObjectTemplate* stored = particleTemplate.Get()) {
      copy = Engine::Instantiate(*stored, point, none);
    } else if (Engine::GameObject* original = particle.Get()) {
      copy = Engine::Instantiate(*original, point, none);
      // The scene original may be inactive, so its copy is switched on explicitly.
      if (copy) copy->SetActive(true);
    }
    if (!copy) return nullptr;
    copy->GetTransform().SetLocalScale(uniform);
    // Holds the latest copy only; each new one replaces the reference, not the object.
    _instance = Engine::Ref<Engine::GameObject>(copy);
    return copy;
  }
  case ParticleSpawnType::Pool:
    return SpawnFromPool(point);
  }
  return nullptr;
}

Engine::GameObject* FeedbackSpawn::SpawnFromPool(const glm::vec3& point) {
  PoolHub* hub = Core::CommonGameplayFacade::_poolHub();
  // A missing hub and a pool that gives nothing both end as null here; SpawnOne tells them apart
  // in its report.
  Engine::GameObject* spawned = hub ? hub->Spawn(poolTypeParticle, point) : nullptr;
  if (spawned) spawned->GetTransform().SetLocalScale(glm::vec3(scale));
  return spawned;
}

void FeedbackSpawn::SpawnOne() {
  glm::vec3 point = Position;
  if (Engine::GameObject* from = origin.Get()) point = from->GetTransform().Position();
  point += offset;
  // Three separate draws, so the points scatter through a box and not along a diagonal.
  point += glm::vec3(Utilities::QMath::RandomByAmplitude(swiftNoise), Utilities::QMath::RandomByAmplitude(swiftNoise),
                     Utilities::QMath::RandomByAmplitude(swiftNoise));
  // Comes last because offset and noise are applied in world space.
  if (convertToScreenSpace) point = ViewportPoint(GetScene(), point);

  Engine::GameObject* spawned = Obtain(point);
  if (!spawned) {
    if (spawnType == ParticleSpawnType::Pool)
      ReportMissing("poolTypeParticle",
                    Core::CommonGameplayFacade::_poolHub() ? "gave no object" : "needs a PoolHub in the scene");
    else
      ReportMissing(spawnType == ParticleSpawnType::Template ? "particle (or particleTemplate)" : "particle");
    return;
  }
  // Counted before the owner test, so a spawn that is not aligned still counts.
  ++_spawned;
  Engine::Transform* owner = OwnerTransform();
  if (!owner) return;
  Engine::Transform& t = spawned->GetTransform();
  // Up and Right replace the whole rotation by the shortest turn from the world axis, so the
  // owner's roll about that axis is not copied.
  switch (_axisType) {
  case AxisType::Forward:
    t.SetForward(owner->Forward());
    break;
  case AxisType::Up:
    t.SetRotation(FromTo(glm::vec3(0, 1, 0), owner->Up()));
    break;
  case AxisType::Right:
    t.SetRotation(FromTo(glm::vec3(1, 0, 0), owner->Right()));
    break;
  default:
    break;
  }
}

} // namespace Quarn

/*
 * Carries the shared mechanics of a shot: reading stats, aiming, checking that the needed data is
 * there, and spawning pooled objects and effects. The typed checks feed Require, which logs a
 * field's problem once and answers false, so a caller can give up a shot on chance after chance
 * without flooding the log. Settings, pool hub and audio manager are fetched through the facade at
 * the moment of use and tested for null there.
 */
#include "weapons/WeaponMember.h"

#include "enemies/EnemyComponent.h"

#include "core/CommonGameplayFacade.h"
#include "device/AudioManager.h"
#include "pools/PoolHub.h"

#include "engine/cameras/CameraState.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {
constexpr float kUnitEpsilon = 0.00001f;
}

// Narrowed to float, so later arithmetic on reload times is in single precision.
float WeaponMember::Now() { return static_cast<float>(Engine::Time::Now()); }

float WeaponMember::ReloadDuration() const {
  const MemberClass* stats = memberClass.Get();
  return stats ? stats->ReloadDuration() : 0.0f;
}

float WeaponMember::Damage() const {
  const MemberClass* stats = memberClass.Get();
  return stats ? stats->Damage() : 0.0f;
}

// The pointer to member lets the caller pick a field of the clip set. With no set, or no clip in
// that field, runForward keeps its former value.
void WeaponMember::RunWith(Animations::Clip Animations::*clip) {
  if (const Animations* clips = animations.Get(); clips && clips->*clip) runForward = clips->*clip;
}

// With the member at height 2, the muzzle at 3.2 and the target at 5, the offset is 1.2 and the
// shot aims at height 6.2. x and z are the target's own.
glm::vec3 WeaponMember::AimPoint(const Engine::Transform& muzzle, const Engine::Transform& target) const {
  return target.Position() + glm::vec3(0, muzzle.Position().y - GetTransform().Position().y, 0);
}

// From (0, 0, 0) to (3, 0, 4) the length is 5 and the result (0.6, 0, 0.8). Without the length
// test, two equal points would divide zero by zero and spread NaN into the shot.
glm::vec3 WeaponMember::UnitTowards(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 delta = to - from;
  const float length = glm::length(delta);
  return length > kUnitEpsilon ? delta / length : glm::vec3(0.0f);
}

glm::quat WeaponMember::LookAlong(const glm::vec3& direction) { return Engine::LookRotation(direction); }

// Null also when the tag matches but the object has no EnemyComponent, so callers must test the
// result.
EnemyComponent* WeaponMember::EnemyWithTag(const Engine::Transform& touched, const std::string& tag) {
  const Engine::GameObject& object = touched.GetGameObject();
  return object.CompareTag(tag) ? object.GetComponent<EnemyComponent>() : nullptr;
}

// The field name alone is the key: a second, different problem under the same name on this member
// stays out of the log, though the answer is still false.
bool WeaponMember::Require(bool present, std::string_view field, std::string_view expected, std::string_view found,
                           std::string_view consequence) {
  if (present) return true;
  const std::string key(field);
  if (std::find(_reported.begin(), _reported.end(), key) != _reported.end()) return false;
  _reported.push_back(key);
  Engine::Log::Error(ClassName() + " on '" + Name() + "': " + key + ": expected " + std::string(expected) + ", found " +
                     std::string(found) + "; " + std::string(consequence));
  return false;
}

bool WeaponMember::RequireStats() {
  return Require(memberClass.Get() != nullptr, "memberClass", "a MemberClass asset");
}

bool WeaponMember::RequirePool(const Quarn::PoolTypeRef& type, std::string_view field) {
  const Quarn::PoolType* pool = type.Get();
  const bool present = pool && pool->objectTemplate.Get();
  if (present) return true;
  // An empty path reads as "none". A path that gave no pool type, or one lacking its template,
  // reads as "'path' without one".
  const std::string found = type.Path().empty() ? std::string("none") : "'" + type.Path() + "' without one";
  return Require(false, field, "a pool type with a template", found);
}

// The caller has already decided `fits`; source and path serve the wording, telling a loaded
// template that lacks what is expected from a path that yielded no template.
bool WeaponMember::RequireTemplate(const Engine::ObjectTemplate* source, const std::string& path,
                                   std::string_view field, const std::string& expected, bool fits) {
  if (fits) return true;
  std::string found = "none";
  if (!path.empty()) found = "'" + path + "'" + (source ? " without one" : " without a template");
  return Require(false, field, expected, found);
}

bool WeaponMember::RequireSettingsPool(const Quarn::PoolTypeRef Quarn::Core::GameplaySettings::*field,
                                       std::string_view name) {
  const Quarn::Core::GameplaySettings* settings = Settings();
  // Stands in for the field when there are no settings, so that case goes through the same check
  // and error line.
  static const Quarn::PoolTypeRef none;
  return RequirePool(settings ? settings->*field : none, "GameplaySettings." + std::string(name));
}

const Quarn::Core::GameplaySettings* WeaponMember::Settings() { return Facade::_gameData(); }

Engine::GameObject* WeaponMember::SpawnPooled(const Quarn::PoolTypeRef& type, const glm::vec3& position,
                                              const glm::quat& rotation) {
  Quarn::PoolHub* hub = Facade::_poolHub();
  if (!Require(hub != nullptr, "pool hub", "a PoolHub in the scene")) return nullptr;
  Engine::GameObject* object = hub->Spawn(type, position);
  // Spawn takes a position but no rotation, so whatever runs inside it does not see this rotation
  // yet.
  if (object) object->GetTransform().SetRotation(rotation);
  return object;
}

// Without settings the flash is skipped without an error line; RequireSettingsPool is the check
// that reports.
void WeaponMember::SpawnMuzzleFlash(const Engine::Transform& muzzle) {
  if (const Quarn::Core::GameplaySettings* settings = Settings())
    SpawnPooled(settings->bulletMuzzleFlash, muzzle.Position(), LookAlong(GetTransform().Forward()));
}

void WeaponMember::PlaySound(const Engine::AssetRef<Engine::AudioClip>& clip, float volume) {
  if (!clip) return;
  if (Quarn::Common::AudioManager* audio = Facade::_audioManager()) audio->PlayOneShot(clip.Shared(), volume);
}

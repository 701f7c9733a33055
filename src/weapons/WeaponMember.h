#pragma once
// WeaponMember: what the eight member kinds share on top of SquadMember: the stats of their
// MemberClass, the aim, the pool hub and the checks of the data a shot needs.
//
// Aim: members and enemies stand on their feet (their transforms' positions are at ground
// level), so a shot aims at the point above the target's position at the muzzle's height above
// the member's own position: straight at the target's body, in 3D when the target stands higher
// or lower.
//
// Checks: a shot needs its data (the member's stats, its pool types, templates, the settings'
// effect pools). A missing one is one error line for the member's life, naming the member and the
// field ("RifleGunMember on 'Rifle': bulletTemplate: expected a pool type with a template, found
// none; the member does not fire"), and that shot is not made; the member tries again at its next
// chance and stays quiet about it.
// Frame-loop thread only.

#include "squad/SquadMember.h"

#include "core/GameplaySettings.h"
#include "core/PoolType.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

class EnemyComponent;

class WeaponMember : public SquadMember {
public:
  // The game time reloads are counted in.
  static float Now();
  // The member class's formulas; 0 without a member class.
  float ReloadDuration() const;
  float Damage() const;
  // Where a shot from `muzzle` at `target` aims (see the header).
  glm::vec3 AimPoint(const Engine::Transform& muzzle, const Engine::Transform& target) const;

  // (to - from) scaled to length 1; zero when its length is 0.00001 or less.
  static glm::vec3 UnitTowards(const glm::vec3& from, const glm::vec3& to);
  // The rotation looking along `direction` (identity for a zero one).
  static glm::quat LookAlong(const glm::vec3& direction);
  // The EnemyComponent on the touched object when it carries `tag`, else null.
  static EnemyComponent* EnemyWithTag(const Engine::Transform& touched, const std::string& tag);

protected:
  // Makes `clip` of the member's clip set its run clip (when the set has it).
  void RunWith(Animations::Clip Animations::*clip);
  // False (after the error line, once per field) when `present` is false.
  bool Require(bool present, std::string_view field, std::string_view expected, std::string_view found = "none",
               std::string_view consequence = "the member does not fire");
  bool RequireStats();
  // A pool type that is set and names a template.
  bool RequirePool(const Quarn::PoolTypeRef& type, std::string_view field);
  // ... whose template has a T on its root (`component` names T in the message).
  template <typename T>
  bool RequirePoolOf(const Quarn::PoolTypeRef& type, std::string_view field, std::string_view component) {
    const Quarn::PoolType* pool = type.Get();
    const Engine::ObjectTemplate* source = pool ? pool->objectTemplate.Get() : nullptr;
    return RequireTemplate(source, type.Path(), field, "a pool type whose template has " + std::string(component),
                           source && source->Root() && source->Root()->template GetComponent<T>());
  }
  // A template with a T on its root.
  template <typename T>
  bool RequireTemplateOf(const Engine::AssetRef<Engine::ObjectTemplate>& source, std::string_view field,
                         std::string_view component) {
    const Engine::ObjectTemplate* loaded = source.Get();
    return RequireTemplate(loaded, source.Path(), field, "a template with " + std::string(component) + " on its root",
                           loaded && loaded->Root() && loaded->Root()->template GetComponent<T>());
  }
  bool RequireTemplate(const Engine::AssetRef<Engine::ObjectTemplate>& source, std::string_view field) {
    const Engine::ObjectTemplate* loaded = source.Get();
    return RequireTemplate(loaded, source.Path(), field, "a template", loaded && loaded->Root());
  }
  // A settings field: "GameplaySettings.<name>".
  bool RequireSettingsPool(const Quarn::PoolTypeRef Quarn::Core::GameplaySettings::*field, std::string_view name);
  static const Quarn::Core::GameplaySettings* Settings();

  // One object of `type` from the scene's pool hub at `position` turned to `rotation`; null
  // (with one error line) when the scene has no hub.
  Engine::GameObject* SpawnPooled(const Quarn::PoolTypeRef& type, const glm::vec3& position, const glm::quat& rotation);
  // The settings' muzzle flash at the muzzle, looking along the member's forward direction.
  void SpawnMuzzleFlash(const Engine::Transform& muzzle);
  // Once on the shared audio source, however recently the member sounded.
  static void PlaySound(const Engine::AssetRef<Engine::AudioClip>& clip, float volume);

private:
  bool RequireTemplate(const Engine::ObjectTemplate* source, const std::string& path, std::string_view field,
                       const std::string& expected, bool fits);

  std::vector<std::string> _reported;
};

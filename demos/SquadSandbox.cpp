/*
 * Feeds a scene's tuning into the shared gameplay settings, gives squad members a gun limited by
 * its reload time, and writes the squad's state into the run summary. Gunners add their shots to
 * the zero that SquadTally sets in its Start. Hits and kills arrive through events subscribed to
 * there, while the squad, storage and camera values are read afresh in LateUpdate.
 */
#include "demos/SquadSandbox.h"

#include "ammo/Storage.h"
#include "cameras/CameraTools.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "squad/SquadComponent.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {

// Summary numbers to four decimals, so eased values read the same on every machine.
double Rounded(double value) { return std::round(value * 1e4) / 1e4; }

} // namespace

void SquadSceneSettings::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_cameraZoomRange", _cameraZoomRange);
  v.Field("_playerSpeedChangeLerp", _playerSpeedChangeLerp);
  v.Field("_punchScale", _punchScale);
  v.Field("_punchDuration", _punchDuration);
  v.Field("_punchDelay", _punchDelay);
  v.Field("_levelUpVFX", _levelUpVFX);
  v.Field("_enemyLayer", _enemyLayer);
  // The negated test rejects NaN as well as negative values.
  if (!(_playerSpeedChangeLerp >= 0)) v.Reject("_playerSpeedChangeLerp", "a rate of 0 or more");
  if (!(_punchDuration >= 0 && _punchDelay >= 0))
    v.Reject("_punchDuration", "seconds, 0 or more, here and in _punchDelay");
}

void SquadSceneSettings::Awake() {
  auto* settings = Quarn::Core::GameplaySettings::Instance();
  // The values are copied once, so changing these fields later does not reach the settings.
  if (!settings) return;
  settings->cameraZoomRange = _cameraZoomRange;
  settings->playerSpeedChangeLerp = _playerSpeedChangeLerp;
  settings->punchScale = _punchScale;
  settings->punchDuration = _punchDuration;
  settings->punchDelay = _punchDelay;
  settings->levelUpVFX = _levelUpVFX;
  settings->EnemyLayer = _enemyLayer;
}

void SquadGunner::Init() {
  SquadMember::Init();
  // Comes after the base Init so that the rifle clip has the last word on runForward; without one
  // the earlier value stays.
  if (const Animations* clips = animations.Get(); clips && clips->RunWithRifle) runForward = clips->RunWithRifle;
}

void SquadGunner::Shoot(Engine::Transform& target) {
  if (IsReloading()) return;
  const MemberClass* stats = memberClass.Get();
  Engine::Transform& muzzle = Muzzle();
  glm::vec3 direction = target.Position() - muzzle.Position();
  // A target at the muzzle itself gives no direction to normalise, so the member's own forward is
  // used.
  direction = glm::length(direction) > 1e-4f ? glm::normalize(direction) : GetTransform().Forward();
  SquadMember::Shoot(muzzle, &target, direction);
  // A point in game time, not a duration: a shot at 12 s with a reload of 0.5 s stores 12.5.
  // Without a member class no delay is added.
  reloadTime = static_cast<float>(Engine::Time::Now()) + (stats ? stats->ReloadDuration() : 0.0f);
  ++_shots;
  Engine::RunReport::Add("shots", 1);
}

void SquadTally::Start() {
  // The zeros make the keys appear even in a run without a shot or a hit.
  Engine::RunReport::Set("shots", 0.0);
  Engine::RunReport::Set("hits", 0.0);
  Engine::RunReport::Set("targetsKilled", 0.0);
  for (Quarn::Gameplay::Health* health : GetScene().FindAll<Quarn::Gameplay::Health>()) {
    // Leaves damage to the squad itself out of the tally. Healths created after this Start are not
    // subscribed to.
    if (health->GetComponent<SquadMember>()) continue;
    health->Damaged.Subscribe(*this, [this](float) {
      ++_hits;
      Engine::RunReport::Set("hits", static_cast<double>(_hits));
    });
    health->Died.Subscribe(*this, [this] {
      // A death counts as a hit as well as a kill.
      ++_hits;
      ++_kills;
      Engine::RunReport::Set("hits", static_cast<double>(_hits));
      Engine::RunReport::Set("targetsKilled", static_cast<double>(_kills));
    });
  }
}

void SquadTally::LateUpdate() {
  if (const SquadComponent* squad = Facade::_squad()) {
    Engine::RunReport::Set("membersAlive", static_cast<double>(squad->MemberCount()));
    Engine::RunReport::Set("desiredSpeed", Rounded(squad->desiredSpeed));
    Engine::RunReport::Set("currentSpeed", Rounded(squad->currentSpeed));
    Engine::RunReport::Set("baseSpeed", Rounded(squad->_speed));
  }
  if (const Storage* storage = Facade::_storage()) {
    Engine::RunReport::Set("cratesCarried", static_cast<double>(storage->ProjectilesCount()));
    Engine::RunReport::Set("cratesShown", static_cast<double>(storage->VisualStack().size()));
  }
  if (const auto* tools = GetScene().FindFirst<Quarn::Cameras::CameraTools>()) {
    Engine::RunReport::Set("zoomTarget", Rounded(tools->LastValue()));
    if (const auto* settings = Quarn::Core::GameplaySettings::Instance()) {
      const glm::vec2 range = settings->cameraZoomRange;
      // Equal ends would divide by zero. In a range of 14 to 24, a zoom of 19 gives 0.5.
      if (range.y != range.x)
        Engine::RunReport::Set("zoomOfRange", Rounded((tools->LastValue() - range.x) / (range.y - range.x)));
    }
  }
}

std::string CrateCountLabel::GetText() {
  const Storage* storage = Facade::_storage();
  return std::to_string(storage ? storage->ProjectilesCount() : 0);
}

void RegisterSquadSandboxTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<SquadSceneSettings>("SquadSceneSettings");
  ComponentRegistry::Add<SquadGunner>("SquadGunner");
  ComponentRegistry::Add<SquadTally>("SquadTally");
  ComponentRegistry::Add<CrateCountLabel>("CrateCountLabel");
}

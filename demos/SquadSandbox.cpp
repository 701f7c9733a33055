/*
 * Provides a squad member that fires on a reload timer and a tally that reports the fight. The
 * gunner adds each shot to the report itself, while the tally counts hits and kills through events
 * it subscribes to in Start. Squad, crate and camera figures are read afresh in LateUpdate. A
 * source that is missing there is skipped, so its keys keep their last values.
 */
#include "demos/SquadSandbox.h"

#include "ammo/Storage.h"
#include "cameras/CameraTools.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"
#include "core/GameplaySettings.h"
#include "squad/SquadComponent.h"

#include "engine/scene/ComponentRegistry.h"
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

void SquadGunner::Init() {
  SquadMember::Init();
  // This runs after the base Init so that the rifle clip has the last word; without the clip set
  // or that clip, runForward is left alone.
  if (const Animations* clips = animations.Get(); clips && clips->RunWithRifle) runForward = clips->RunWithRifle;
}

void SquadGunner::Shoot(Engine::Transform& target) {
  if (IsReloading()) return;
  const MemberClass* stats = memberClass.Get();
  Engine::Transform& muzzle = Muzzle();
  glm::vec3 direction = target.Position() - muzzle.Position();
  // Normalizing a vector of almost no length would give unusable numbers, so a target right at the
  // muzzle is shot at along the gunner's own forward direction.
  direction = glm::length(direction) > 1e-4f ? glm::normalize(direction) : GetTransform().Forward();
  SquadMember::Shoot(muzzle, &target, direction);
  // This holds a point in game time, not a duration: a shot at 10 s with a 0.5 s reload stores
  // 10.5. Without member stats it is simply the current time.
  reloadTime = static_cast<float>(Engine::Time::Now()) + (stats ? stats->ReloadDuration() : 0.0f);
  ++_shots;
  Engine::RunReport::Add("shots", 1);
}

void SquadTally::Start() {
  Engine::RunReport::Set("shots", 0.0);
  Engine::RunReport::Set("hits", 0.0);
  Engine::RunReport::Set("targetsKilled", 0.0);
  // Only the Healths present at this moment are subscribed to; targets that appear later add no
  // hits or kills.
  for (Quarn::Gameplay::Health* health : GetScene().FindAll<Quarn::Gameplay::Health>()) {
    if (health->GetComponent<SquadMember>()) continue;
    health->Damaged.Subscribe(*this, [this](float) {
      ++_hits;
      Engine::RunReport::Set("hits", static_cast<double>(_hits));
    });
    // A death counts as a hit as well as a kill, so two Damaged events followed by Died give hits
    // 3 and targetsKilled 1.
    health->Died.Subscribe(*this, [this] {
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
      // An empty range would divide by zero, so the key is left out then. With a range of 10 to
      // 20, a zoom of 12.5 gives 0.25; values outside the range aren't clamped.
      if (range.y != range.x)
        Engine::RunReport::Set("zoomOfRange", Rounded((tools->LastValue() - range.x) / (range.y - range.x)));
    }
  }
}

void RegisterSquadSandboxTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<SquadGunner>("SquadGunner");
  ComponentRegistry::Add<SquadTally>("SquadTally");
}

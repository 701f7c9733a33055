#pragma once
// Components of the `squad` scene (data/scenes/squad.json): a squad of four under the joystick
// walking over rows of crates towards static targets, watched in the window and counted headless.
//   SquadGunner         the scene's weapon: a member that fires its `defaultProjectile` at its
//                       target whenever its reload allows (MemberClass::ReloadDuration between
//                       shots), runs with `RunWithRifle` and counts "shots" into the run summary
//   SquadTally          writes the squad's state into the run summary after every frame:
//                       "membersAlive", "cratesCarried" (the store's count), "cratesShown" (the
//                       pile), "desiredSpeed", "currentSpeed", "baseSpeed", "zoomTarget" (the
//                       camera tools' last relative zoom), "zoomOfRange" (where it lies in
//                       cameraZoomRange, 0..1); "hits" and "targetsKilled" on the Healths that
//                       are not members
// The squad's tuning is the shipped GameplaySettings'; the HUD's crate label is the game's own
// (ammo/CrateCountLabel.h).

#include "squad/SquadMember.h"

#include "engine/scene/Component.h"

class SquadGunner : public SquadMember {
public:
  void Init() override;
  void Shoot(Engine::Transform& target) override;

  int Shots() const { return _shots; }

private:
  int _shots = 0;
};

class SquadTally : public Engine::Component {
public:
  void Start() override;
  void LateUpdate() override;

  int Hits() const { return _hits; }
  int Kills() const { return _kills; }

private:
  int _hits = 0;
  int _kills = 0;
};

void RegisterSquadSandboxTypes();

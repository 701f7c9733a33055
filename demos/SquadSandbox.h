#pragma once
// Components of the `squad` scene (data/scenes/squad.json): a squad of four under the joystick
// walking over rows of crates towards static targets, watched in the window and counted headless.
//   SquadSceneSettings  on creation writes the scene's squad tuning (zoom range, speed easing,
//                       punches, level-up effect, enemy layer) into the loaded GameplaySettings,
//                       whose shipped file keeps the records' defaults (the scene's state
//                       machine starts it running)
//   SquadGunner         the scene's weapon: a member that fires its `defaultProjectile` at its
//                       target whenever its reload allows (MemberClass::ReloadDuration between
//                       shots), runs with `RunWithRifle` and counts "shots" into the run summary
//   SquadTally          writes the squad's state into the run summary after every frame:
//                       "membersAlive", "cratesCarried" (the store's count), "cratesShown" (the
//                       pile), "desiredSpeed", "currentSpeed", "baseSpeed", "zoomTarget" (the
//                       camera tools' last relative zoom), "zoomOfRange" (where it lies in
//                       cameraZoomRange, 0..1); "hits" and "targetsKilled" on the Healths that
//                       are not members
//   CrateCountLabel     a HUD label showing the number of crates carried

#include "squad/SquadMember.h"
#include "ui/LabelBase.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"

#include <glm/vec2.hpp>

class SquadSceneSettings : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  int ExecutionOrder() const override { return -99; }

  glm::vec2 _cameraZoomRange{14, 24};
  float _playerSpeedChangeLerp = 5;
  float _punchScale = 0.2f;
  float _punchDuration = 0.3f;
  float _punchDelay = 0.05f;
  Engine::AssetRef<Engine::ObjectTemplate> _levelUpVFX;
  Engine::LayerMask _enemyLayer;
};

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

class CrateCountLabel : public Quarn::UI::LabelBase {
public:
  std::string GetText() override;
};

void RegisterSquadSandboxTypes();

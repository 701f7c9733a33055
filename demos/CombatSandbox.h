#pragma once
// Components of the `combat` sandbox scene (data/scenes/combat.json), a check of projectiles,
// health and feedbacks that can be watched in the window and counted headless:
//   CombatTurret   fires each projectile kind of `_kinds` in turn, every `_interval` seconds of
//                  game time, at the next living target of `_targets`, in the order of a member's
//                  shot: subscribe, place at the muzzle, init (throws), detach
//   CombatTally    counts into the run summary: "shots", "hits" (accepted damage), "deaths" and
//                  "cratesKnocked" (objects of `_crates` moved more than half a unit)
//   CombatSandboxSettings  on creation writes the sandbox's gameplay tuning (enemy layer, grey death)
//                  into the loaded GameplaySettings, whose shipped file keeps the records' defaults

#include "ammo/ProjectileStats.h"

#include "combat/Health.h"

#include "engine/core/Color.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

class CombatTurret : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

  std::vector<Engine::AssetRef<ProjectileStats>> _kinds;
  std::vector<Engine::Ref<Engine::GameObject>> _targets;
  Engine::Ref<Engine::GameObject> _muzzle;
  float _interval = 0.6f;
  float _firstShot = 0.5f;

  int Shots() const { return _shots; }

private:
  Engine::GameObject* NextTarget();
  void Fire(const ProjectileStats& stats, Engine::GameObject& target);

  int _shots = 0;
  std::size_t _nextKind = 0;
  std::size_t _nextTarget = 0;
  double _nextShotTime = -1;
};

class CombatTally : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  std::vector<Engine::Ref<Engine::GameObject>> _crates;

  int Hits() const { return _hits; }
  int Deaths() const { return _deaths; }

private:
  std::vector<glm::vec3> _crateStarts;
  int _hits = 0;
  int _deaths = 0;
};

class CombatSandboxSettings : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  int ExecutionOrder() const override { return -99; }

  Engine::LayerMask _enemyLayer;
  Engine::Color _grayDeathColor{0.35f, 0.35f, 0.35f, 1};
  float _grayDeathDuration = 0.6f;
  float _grayCorpseLifetime = 2;
};

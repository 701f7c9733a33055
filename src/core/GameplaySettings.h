#pragma once
// GameplaySettings: the game's tuning constants (data/settings/GameplaySettings.json). Fields the
// code does not read are kept so that designer data loads.
// `killedEnemmies` is the one value written at run time: a kill counter for the life of the
// process, never reset and never saved. Frame-loop thread only.

#include "core/PoolType.h"
#include "core/SingletonData.h"
#include "core/UnlockableItem.h"
#include "core/Wave.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Quarn::Core {

class GameplaySettings : public SingletonData<GameplaySettings> {
public:
  static constexpr const char* kDataName = "GameplaySettings";
  using Template = Engine::AssetRef<Engine::ObjectTemplate>;
  using Clip = Engine::AssetRef<Engine::AudioClip>;
  using PoolTypeRef = Quarn::PoolTypeRef;

  std::vector<Template> levels;
  std::vector<Engine::AssetRef<Engine::Material>> groundMaterials;
  std::vector<Template> allProjectiles;
  int EnemiesToKillForCoin = 0;
  int RewardFromCoin = 0; // not read
  int ParticlesOnReward = 0;
  float fieldSpeedMultiplier = 0;
  float playerSpeedChangeLerp = 5;
  Template RewardTemplate;
  Engine::Color grayDeathColor{0, 0, 0, 0};
  float grayDeathDuration = 0;
  float grayCorpseLifetime = 0;
  Template muzzleFlash; // not read
  PoolTypeRef bulletMuzzleFlash;
  float enemyDespawnDistance = 14;
  float enemyMaxSpeedLevel = 10;
  glm::vec2 cameraZoomRange{0};
  float cameraZoomDuration = 0; // not read
  Engine::LayerMask GroundLayer;
  Engine::LayerMask EnemyLayer;
  int ContainerLayer = 0;
  std::string Pickable;
  float roomCloseDuration = 0.5f;  // not read
  float roomEnemySpawnRate = 0.2f; // not read
  float timeBeforePickableActivate = 0;
  float pickUpFlyForce = 0;
  float boostInitialPricee = 150;
  float boostPriceStep = 75;
  std::vector<float> upgradesPercentByLevel; // not read
  float upgradePercentPerLevel = 0;
  int maxLevelUpgrade = 0; // not read
  Template levelUpVFX;
  float punchScale = 0;
  float punchDuration = 0;
  float punchDelay = 0;
  Clip pistolShotClip;
  Clip machineGunShotClip;
  Clip rifleShotClip;
  Clip shotgunShotClip; // not read
  Clip explosionClip;
  Clip pickUpClip;
  Clip spawnClip;
  Clip laserClip;
  float minSoundDelay = 0;
  float baseSpeedMultiplier = 0;
  float baseXPMultiplier = 0; // not read
  float findRange = 0;
  PoolTypeRef laserMuzzleVFX;
  PoolTypeRef explosionVFX;
  std::vector<WaveRef> allWaves;
  WaveRef firstWave;
  UnlockableItemRef firstUnlockable;
  std::vector<UnlockableItemRef> unlockables;
  int killedEnemmies = 0;

  // Counts one kill; true when the new count is a whole multiple of EnemiesToKillForCoin
  // (1: every kill; 0: never). The enemy is not used.
  bool SpawnCoinAfterEnemyKilled(const Engine::Component* enemy = nullptr);

  // The money a boost (fire power or fire rate) costs at level `level`: boostInitialPricee plus
  // twice the level times the step (boostPriceStep, x1.2 from level 5, x1.8 from level 7), x1.2
  // above level 3; levels 1 and 2 cost a fixed 140 and 250. Rounded to the nearest whole number,
  // halves to the even one.
  float CalculateUpgradePrice(float level) const;

  void VisitFields(Engine::FieldVisitor& v);
};

} // namespace Quarn::Core

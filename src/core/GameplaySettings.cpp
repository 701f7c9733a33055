/*
 * Decides when a kill earns a coin, prices upgrades by level, and binds each setting to its data
 * name. The kill count is state as well as a setting: SpawnCoinAfterEnemyKilled advances the same
 * field that VisitFields exposes, while the price calculation only reads the settings.
 */
#include "core/GameplaySettings.h"

#include <cmath>

namespace Quarn::Core {

// Call it once per kill, since each call counts. The count rises before the test: from 0 with a
// divisor of 5, the fifth and tenth calls return true.
bool GameplaySettings::SpawnCoinAfterEnemyKilled(const Engine::Component*) {
  ++killedEnemmies;
  // A zero divisor means "never": no coin, and no division by zero.
  return EnemiesToKillForCoin != 0 && killedEnemmies % EnemiesToKillForCoin == 0;
}

// With an initial price of 100 and a step of 50, level 5 raises the step to 60, giving 100 + 60 *
// 5 * 2 = 700, then 840 after the last factor.
float GameplaySettings::CalculateUpgradePrice(float level) const {
  float step = boostPriceStep;
  if (level >= 5) step *= 1.2f;
  // Stacks on the factor above, so from level 7 the step is 1.2 * 1.5 = 1.8 times its base.
  if (level >= 7) step *= 1.5f;
  float price = boostInitialPricee + step * level * 2;
  // Scales the whole price, initial part included; level 3 itself is still exempt.
  if (level > 3) price *= 1.2f;
  // Levels 1 and 2 have fixed prices that replace the formula, so these lines must come after it.
  // The tolerance lets a float level such as 1.005 count as 1.
  if (std::abs(level - 1) < 0.01f) price = 140;
  if (std::abs(level - 2) < 0.01f) price = 250;
  // The default rounding mode: nearest, halves to the even neighbour.
  return std::nearbyint(price);
}

void GameplaySettings::VisitFields(Engine::FieldVisitor& v) {
  v.Field("levels", levels);
  v.Field("groundMaterials", groundMaterials);
  v.Field("allProjectiles", allProjectiles);
  v.Field("EnemiesToKillForCoin", EnemiesToKillForCoin);
  // Each check follows its own Field call because it tests the value the visitor has just left
  // there.
  if (EnemiesToKillForCoin < 0) v.Reject("EnemiesToKillForCoin", "a kill count of 0 (never) or more");
  v.Field("RewardFromCoin", RewardFromCoin);
  v.Field("ParticlesOnReward", ParticlesOnReward);
  v.Field("fieldSpeedMultiplier", fieldSpeedMultiplier);
  v.Field("playerSpeedChangeLerp", playerSpeedChangeLerp);
  // Written as a negated comparison so that NaN, which fails every ordering test, is rejected
  // along with negative values.
  if (!(playerSpeedChangeLerp >= 0)) v.Reject("playerSpeedChangeLerp", "a rate of 0 or more");
  v.Field("RewardTemplate", RewardTemplate);
  v.Field("grayDeathColor", grayDeathColor);
  v.Field("grayDeathDuration", grayDeathDuration);
  v.Field("grayCorpseLifetime", grayCorpseLifetime);
  v.Field("muzzleFlash", muzzleFlash);
  v.Field("bulletMuzzleFlash", bulletMuzzleFlash);
  v.Field("enemyDespawnDistance", enemyDespawnDistance);
  v.Field("enemyMaxSpeedLevel", enemyMaxSpeedLevel);
  v.Field("cameraZoomRange", cameraZoomRange);
  v.Field("cameraZoomDuration", cameraZoomDuration);
  v.Field("GroundLayer", GroundLayer);
  v.Field("EnemyLayer", EnemyLayer);
  v.Field("ContainerLayer", ContainerLayer);
  v.Field("Pickable", Pickable);
  v.Field("roomCloseDuration", roomCloseDuration);
  v.Field("roomEnemySpawnRate", roomEnemySpawnRate);
  v.Field("timeBeforePickableActivate", timeBeforePickableActivate);
  v.Field("pickUpFlyForce", pickUpFlyForce);
  v.Field("boostInitialPricee", boostInitialPricee);
  v.Field("boostPriceStep", boostPriceStep);
  v.Field("upgradesPercentByLevel", upgradesPercentByLevel);
  v.Field("upgradePercentPerLevel", upgradePercentPerLevel);
  v.Field("maxLevelUpgrade", maxLevelUpgrade);
  v.Field("levelUpVFX", levelUpVFX);
  v.Field("punchScale", punchScale);
  v.Field("punchDuration", punchDuration);
  v.Field("punchDelay", punchDelay);
  if (!(punchDuration >= 0)) v.Reject("punchDuration", "seconds, 0 or more");
  if (!(punchDelay >= 0)) v.Reject("punchDelay", "seconds, 0 or more");
  v.Field("pistolShotClip", pistolShotClip);
  v.Field("machineGunShotClip", machineGunShotClip);
  v.Field("rifleShotClip", rifleShotClip);
  v.Field("shotgunShotClip", shotgunShotClip);
  v.Field("explosionClip", explosionClip);
  v.Field("pickUpClip", pickUpClip);
  v.Field("spawnClip", spawnClip);
  v.Field("laserClip", laserClip);
  v.Field("minSoundDelay", minSoundDelay);
  v.Field("baseSpeedMultiplier", baseSpeedMultiplier);
  v.Field("baseXPMultiplier", baseXPMultiplier);
  v.Field("findRange", findRange);
  v.Field("laserMuzzleVFX", laserMuzzleVFX);
  v.Field("explosionVFX", explosionVFX);
  v.Field("allWaves", allWaves);
  v.Field("firstWave", firstWave);
  v.Field("firstUnlockable", firstUnlockable);
  v.Field("unlockables", unlockables);
  // Coin counting continues from whatever value the visitor leaves here: 3 with a divisor of 5
  // makes the second kill pay.
  v.Field("killedEnemmies", killedEnemmies);
}

} // namespace Quarn::Core

/*
 * Turns a member kind's base stats into the reload time and damage in force now. The no-argument
 * forms gather the boosts on each call, so a changed boost counts from the next call, and pass
 * them to the pure formulas.
 */
#include "squad/MemberClass.h"

#include "squad/SquadComponent.h"

#include "persistence/GameProgressionDatabase.h"

#include "engine/data/FieldVisitor.h"

#include <algorithm>

namespace {
constexpr float kMaxReloadCut = 0.8f;

struct Boosts {
  float savedFireRate = 0;
  float savedPower = 0;
  float temporaryFireRate = 0;
  float temporaryPower = 0;
};

Boosts CurrentBoosts() {
  Boosts boosts;
  namespace Facade = Quarn::Core::CommonGameplayFacade;
  if (Quarn::Databases::GameProgressionDatabase* db = Facade::_db()) {
    boosts.savedFireRate = db->FireRateDecreasePercent.Value();
    boosts.savedPower = db->PowerIncreasePercent.Value();
  }
  if (SquadComponent* squad = Facade::_squad()) {
    boosts.temporaryFireRate = squad->temporaryFireRateIncrease;
    boosts.temporaryPower = squad->temporaryFirePowerIncrease;
  }
  return boosts;
}
} // namespace

float MemberClass::ReloadDuration(float savedFraction, float temporaryPercent) const {
  // The saved boost is a fraction and the temporary one percent points, hence the division. Saved
  // 0.1 and temporary 25 give a cut of 0.35, so a base of 2 s becomes 1.3 s; a sum of 1.0 is held
  // at 0.8 and leaves 0.4 s.
  const float cut = std::clamp(savedFraction + temporaryPercent / 100.0f, 0.0f, kMaxReloadCut);
  return baseReloadDuration - baseReloadDuration * cut;
}

float MemberClass::Damage(float savedFraction, float temporaryPercent) const {
  // Base 10, saved 0.1 and temporary 50 give 10 + 10 x 0.6 = 16.
  return baseDamage + baseDamage * (savedFraction + temporaryPercent / 100.0f);
}

float MemberClass::ReloadDuration() const {
  const Boosts boosts = CurrentBoosts();
  return ReloadDuration(boosts.savedFireRate, boosts.temporaryFireRate);
}

float MemberClass::Damage() const {
  const Boosts boosts = CurrentBoosts();
  return Damage(boosts.savedPower, boosts.temporaryPower);
}

void MemberClass::VisitFields(Engine::FieldVisitor& v) {
  v.Field("baseReloadDuration", baseReloadDuration);
  // Written as a negated comparison so that NaN is rejected too.
  if (!(baseReloadDuration >= 0)) v.Reject("baseReloadDuration", "0 or more (seconds)");
  v.Field("baseDamage", baseDamage);
  if (!(baseDamage >= 0)) v.Reject("baseDamage", "0 or more");
  v.Field("obstacleLayer", obstacleLayer);
  v.Field("enemyLayer", enemyLayer);
}

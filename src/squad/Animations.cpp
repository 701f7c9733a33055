/*
 * Binds each clip slot of a member kind to the data key spelled exactly like the field; nothing is
 * rejected here, so a clip left out stays empty and the code that plays it has to test for that
 * first.
 */
#include "squad/Animations.h"

#include "engine/data/FieldVisitor.h"

void Animations::VisitFields(Engine::FieldVisitor& v) {
  v.Field("Idle", Idle);
  v.Field("UnarmedIdle", UnarmedIdle);
  v.Field("SwordSwing", SwordSwing);
  v.Field("SwordIdle", SwordIdle);
  v.Field("Death", Death);
  v.Field("UnarmedRun", UnarmedRun);
  v.Field("RunWithRifle", RunWithRifle);
  v.Field("RunWithDouble", RunWithDouble);
  v.Field("RunForward", RunForward);
  v.Field("RunBackwards", RunBackwards);
  v.Field("RunLeft", RunLeft);
  v.Field("RunRight", RunRight);
  v.Field("HoldPistol", HoldPistol);
  v.Field("HoldRifle", HoldRifle);
  v.Field("HoldGrenadeLauncher", HoldGrenadeLauncher);
  v.Field("HoldShotgun", HoldShotgun);
  v.Field("GetInHelicopter", GetInHelicopter);
  v.Field("DanceAnimations", DanceAnimations);
}

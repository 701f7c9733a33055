/*
 * Ties a name to each field component class in the component registry, so the call has to come
 * before anything looks one of them up by name; the strings are independent of the class names and
 * do not follow a rename.
 */
#include "fields/FieldsTypes.h"

#include "fields/ArraySpawner.h"
#include "fields/Field.h"
#include "fields/FieldState.h"
#include "fields/FieldSway.h"
#include "fields/Seed.h"
#include "fields/SpawnSpot.h"
#include "fields/SurfaceGenerator.h"
#include "fields/SurfaceMaterialRandom.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterFieldsTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<Field>("Field");
  ComponentRegistry::Add<SpawnSpot>("SpawnSpot");
  ComponentRegistry::Add<Seed>("Seed");
  ComponentRegistry::Add<ArraySpawner>("ArraySpawner");
  ComponentRegistry::Add<FieldState>("FieldState");
  ComponentRegistry::Add<FieldSway>("FieldSway");
  ComponentRegistry::Add<SurfaceGenerator>("SurfaceGenerator");
  ComponentRegistry::Add<SurfaceMaterialRandom>("SurfaceMaterialRandom");
}

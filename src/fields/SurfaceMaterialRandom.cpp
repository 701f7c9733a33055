/*
 * Draws one ground material at creation and assigns it to the listed renderers. Awake does the
 * work in a fixed order: settings, draw, loaded material, renderers. Either failed check logs an
 * error and returns before a renderer is touched.
 */
#include "fields/SurfaceMaterialRandom.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "utilities/UniformDraw.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

void SurfaceMaterialRandom::VisitFields(Engine::FieldVisitor& v) {
  v.Field("meshRenderers", meshRenderers);
  v.Field("currentMaterial", currentMaterial);
}

void SurfaceMaterialRandom::Awake() {
  const Quarn::Core::GameplaySettings* settings = Quarn::Core::CommonGameplayFacade::_gameData();
  if (!settings || settings->groundMaterials.empty()) {
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': GameplaySettings.groundMaterials: expected at least one material, found none; the ground "
                       "keeps its own material");
    return;
  }
  const std::vector<Engine::AssetRef<Engine::Material>>& materials = settings->groundMaterials;
  // The draw's upper bound is exclusive, so a list of 3 gives index 0, 1 or 2; an empty list has
  // no valid index and was turned away above.
  currentMaterial = materials[static_cast<std::size_t>(UniformDraw(0, static_cast<int>(materials.size())))];
  const Engine::Material* material = currentMaterial.Get();
  if (!material) {
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': GameplaySettings.groundMaterials: expected a material, found '" + currentMaterial.Path() +
                       "' not loaded; the ground keeps its own material");
    return;
  }
  for (const Engine::Ref<Engine::MeshRenderer>& renderer : meshRenderers)
    if (Engine::MeshRenderer* live = renderer.Get()) live->material = *material;
}

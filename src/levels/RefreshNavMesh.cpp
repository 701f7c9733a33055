/*
 * Rebuilds the navigation data of one surface at start. The surface is resolved first, then its
 * old data is dropped, and the layer mask and collider source are set before the build that is to
 * use them.
 */
#include "levels/RefreshNavMesh.h"

#include "core/CommonGameplayFacade.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

void RefreshNavMesh::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("meshSurface", meshSurface);
}

void RefreshNavMesh::Start() {
  if (!meshSurface) meshSurface = Engine::Ref<Engine::NavMeshSurface>(Get<Engine::NavMeshSurface>());
  Engine::NavMeshSurface* surface = meshSurface.Get();
  if (!surface) {
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': meshSurface: expected a NavMeshSurface, found none; the navigation is not rebuilt");
    return;
  }
  surface->RemoveData();
  // Without gameplay settings the surface keeps the mask it has, and the bake still runs.
  if (const Quarn::Core::GameplaySettings* settings = Quarn::Core::CommonGameplayFacade::_gameData())
    surface->SetLayerMask(settings->GroundLayer);
  surface->SetUseColliders(true);
  (void)surface->BuildNavMesh();
}

/*
 * Gathers walkable geometry from the scene, bakes it into a mesh and offers that mesh to the
 * scene's NavigationService while the component is active. Publish hands the surface over and
 * DropSurface withdraws it. Area switches live in an array of their own here, so they outlast each
 * mesh.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/navigation/NavMeshBox.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshColliderSource.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/FieldVisitor.h"

#include <cassert>

namespace Engine {

Result<void> NavMeshSurface::BuildNavMesh() {
  auto built = CollectSources().Build();
  if (!built.Ok()) {
    Log::Error("NavMeshSurface on '" + GetGameObject().Name() + "': " + built.Error());
    return Failure{built.Error()};
  }
  _mesh.emplace(std::move(built.Value()));
  // The new mesh knows nothing of earlier switches, so areas turned off are replayed before
  // Publish puts agents on it.
  for (int area = 1; area <= NavMesh::kMaxArea; ++area)
    if (!_areaEnabled[static_cast<std::size_t>(area)]) _mesh->SetAreaEnabled(area, false);
  // An inactive surface keeps its new mesh unpublished until OnEnable.
  if (IsActiveAndEnabled()) Publish();
  return {};
}

void NavMeshSurface::RemoveData() {
  if (!_mesh) return;
  // The service lets go first, while the mesh its crowd was built on is still held here.
  if (auto* service = GetScene().FindService<NavigationService>()) service->DropSurface(*this);
  _mesh.reset();
}

void NavMeshSurface::SetAreaEnabled(int area, bool enabled) {
  assert(area >= 1 && area <= NavMesh::kMaxArea && "NavMeshSurface::SetAreaEnabled: area ids run from 1 to 62");
  _areaEnabled[static_cast<std::size_t>(area)] = enabled;
  if (_mesh) _mesh->SetAreaEnabled(area, enabled);
}

bool NavMeshSurface::IsAreaEnabled(int area) const {
  assert(area >= 1 && area <= NavMesh::kMaxArea && "NavMeshSurface::IsAreaEnabled: area ids run from 1 to 62");
  return _areaEnabled[static_cast<std::size_t>(area)];
}

NavMeshBuilder NavMeshSurface::CollectSources() const {
  // Settings, mask and collider choice are read at this point, so changing them has no effect
  // until another bake.
  NavMeshBuilder builder(_settings);
  for (NavMeshBox* box : GetScene().FindAll<NavMeshBox>())
    if (_layerMask.Contains(box->GetGameObject().Layer())) box->AddTo(builder);
  if (_useColliders) NavMeshColliderSource::AddTo(builder, GetScene(), _layerMask);
  return builder;
}

void NavMeshSurface::VisitFields(FieldVisitor& v) {
  v.Field("_layerMask", _layerMask);
  v.Field("_bakeOnStart", _bakeOnStart);
  v.Field("_useColliders", _useColliders);
  v.Field("_cellSize", _settings.cellSize);
  v.Field("_cellHeight", _settings.cellHeight);
  v.Field("_agentRadius", _settings.agentRadius);
  v.Field("_agentHeight", _settings.agentHeight);
  v.Field("_agentMaxClimb", _settings.agentMaxClimb);
  v.Field("_agentMaxSlope", _settings.agentMaxSlope);
}

void NavMeshSurface::Awake() {
  if (Runtime* runtime = Runtime::Current(); runtime && !runtime->FindSystem<NavigationSystem>())
    NavigationSystem::Install(*runtime);
}

void NavMeshSurface::Start() {
  // A mesh baked before Start is kept. The result can be dropped because BuildNavMesh has already
  // logged any failure.
  if (_bakeOnStart && !_mesh) (void)BuildNavMesh();
}

void NavMeshSurface::OnEnable() {
  if (_mesh) Publish();
}

void NavMeshSurface::OnDisable() {
  // The mesh stays here, so enabling again needs no bake. DropSurface ignores the call if another
  // surface is current.
  if (auto* service = GetScene().FindService<NavigationService>()) service->DropSurface(*this);
}

void NavMeshSurface::Publish() { GetScene().Service<NavigationService>().UseSurface(*this); }

} // namespace Engine

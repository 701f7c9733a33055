#pragma once
// The navigation surface of a scene: bakes a NavMesh from the NavMeshBox components on objects
// of its layer mask and, with `_useColliders` on (the default), from the solid physics colliders
// on that mask (NavMeshColliderSource: the level's ground and walls), hands it to the scene's agents
// (NavigationService), and switches marked areas off and on at run time, which is how a door "rebuilds" the surface in
// microseconds.
//
// A bake takes milliseconds (about 30 ms for a 60 x 60 level here): bake at level start
// (BuildNavMesh, or `_bakeOnStart` on the first frame), never per frame. One surface feeds the
// scene's agents at a time: the last one baked. Disabling or destroying it removes its data and
// agents stop until it is enabled again or a surface bakes. Frame-loop thread only.
//
// Adding the surface also installs the NavigationSystem in the current Runtime if the app did
// not (agents move only with the system installed).

#include "engine/core/Result.h"
#include "engine/navigation/NavBuildSettings.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <array>
#include <memory>
#include <optional>

namespace Engine {

class NavMeshSurface : public Component {
public:
  // Collects the geometry of active NavMeshBox components (and colliders) on the layer mask and bakes. On
  // failure the error is logged and returned, and the surface keeps its previous mesh.
  Result<void> BuildNavMesh();
  // Drops the baked mesh; agents on it stop and read as off the mesh.
  void RemoveData();

  // Null before the first bake or after RemoveData.
  const NavMesh* Mesh() const { return _mesh ? &*_mesh : nullptr; }
  bool HasMesh() const { return _mesh.has_value(); }

  // Switches a marked area (a door) off or on at once, for queries and agents. Without a mesh
  // the state is remembered and applied at the next bake.
  void SetAreaEnabled(int area, bool enabled);
  bool IsAreaEnabled(int area) const;

  LayerMask GetLayerMask() const { return _layerMask; }
  void SetLayerMask(LayerMask mask) { _layerMask = mask; }
  NavBuildSettings& Settings() { return _settings; }
  bool UseColliders() const { return _useColliders; }
  void SetUseColliders(bool use) { _useColliders = use; }
  bool BakeOnStart() const { return _bakeOnStart; }
  void SetBakeOnStart(bool bake) { _bakeOnStart = bake; }

  // The builder a bake would use, filled from the scene (for tools and tests).
  NavMeshBuilder CollectSources() const;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void Publish();

  LayerMask _layerMask = LayerMask::Everything();
  NavBuildSettings _settings;
  bool _bakeOnStart = true;
  bool _useColliders = true;
  std::optional<NavMesh> _mesh;
  std::array<bool, NavMesh::kMaxArea + 1> _areaEnabled = [] {
    std::array<bool, NavMesh::kMaxArea + 1> all{};
    all.fill(true);
    return all;
  }();
};

} // namespace Engine

#pragma once
// RefreshNavMesh: bakes a level's navigation anew when it starts. On its first frame it drops the
// data of `meshSurface` (the surface on its own object when not set), makes the surface collect
// its geometry from the physics colliders (and navigation boxes) on GameplaySettings::GroundLayer
// and bakes (milliseconds: only at level start). Areas switched off before (closed doors) stay off.
// Without a surface it logs one line naming it and does nothing. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Ref.h"

class RefreshNavMesh : public Quarn::Core::SmartScript {
public:
  Engine::Ref<Engine::NavMeshSurface> meshSurface;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
};

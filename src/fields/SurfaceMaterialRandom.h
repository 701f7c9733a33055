#pragma once
// SurfaceMaterialRandom: gives the ground one of the gameplay settings' `groundMaterials`. When
// created, `currentMaterial` = a uniformly random element of the list (the seeded draw) and
// every renderer of `meshRenderers` takes it. An empty list (or no settings) logs one error
// naming the object and the renderers keep their own material. Frame-loop thread only.

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

class SurfaceMaterialRandom : public Engine::Component {
public:
  std::vector<Engine::Ref<Engine::MeshRenderer>> meshRenderers;
  Engine::AssetRef<Engine::Material> currentMaterial;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
};

/*
 * Registers the render components under the names that data uses for them, and a loader that turns
 * a material file into a shared, read-only Material.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/ResourceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterRenderTypes() {
  // These strings are what data files refer to, so renaming one breaks the files that use it.
  ComponentRegistry::Add<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Add<Camera>("Camera");
  ComponentRegistry::Add<Light>("Light");
  ComponentRegistry::Add<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Add<FigureRenderer>("FigureRenderer");
  // A material file (data/assets/.../<name>.material.json): { "baseColor": [r, g, b, a],
  // "alphaBlend": false, "emission": [r, g, b] }, every field optional.
  ResourceStore::RegisterLoader<Material>([](ResourceStore& store, const std::string& relative) {
    // Filled through the visitor while still mutable and handed out as const after a successful
    // read; on failure the half-filled material is dropped and the read error is returned. A field
    // left out keeps the Material default.
    auto material = std::make_shared<Material>();
    auto read = store.ReadRecordFile(relative, [&](FieldVisitor& v) {
      v.Field("baseColor", material->baseColor);
      v.Field("alphaBlend", material->alphaBlend);
      v.Field("emission", material->emission);
    });
    if (!read.Ok()) return Result<std::shared_ptr<const Material>>(Failure{read.Error()});
    return Result<std::shared_ptr<const Material>>(std::shared_ptr<const Material>(std::move(material)));
  });
}

} // namespace Engine

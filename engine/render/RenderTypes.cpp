#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterRenderTypes() {
  ComponentRegistry::Add<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Add<Camera>("Camera");
  ComponentRegistry::Add<Light>("Light");
  ComponentRegistry::Add<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Add<FigureRenderer>("FigureRenderer");
}

} // namespace Engine

#pragma once
// Registers the render module's components by name for scene and template files
// ("MeshRenderer", "Camera", "Light", "ParticleSystem", "FigureRenderer"). Call once at start-up; again is harmless.

namespace Engine {
void RegisterRenderTypes();
}

#pragma once
// Registers the render module's components by name for scene and template files
// ("MeshRenderer", "Camera", "Light", "ParticleSystem"). Call once at start-up; again is harmless.

namespace Engine {
void RegisterRenderTypes();
}

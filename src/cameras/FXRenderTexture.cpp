#include "cameras/FXRenderTexture.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RawImage.h"

namespace Quarn::Cameras {

void FXRenderTexture::SetRenderTexture(std::shared_ptr<Engine::RenderTexture> texture) {
  if (Engine::RawImage* image = GetComponent<Engine::RawImage>()) image->renderTexture = std::move(texture);
}

void FXRenderTexture::VisitFields(Engine::FieldVisitor& v) { v.Field("type", type); }

void FXRenderTextureParticle::VisitFields(Engine::FieldVisitor& v) { v.Field("type", type); }

} // namespace Quarn::Cameras

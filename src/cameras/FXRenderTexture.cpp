/*
 * Keeps a per-scene list of the UI images that can show a particle effect. Awake adds an image to
 * the scene's FXImages service, AllIn returns the live ones, and a texture stored through
 * SetRenderTexture is what HasRenderTexture later reports, which lets a camera see that an image
 * is taken.
 */
#include "cameras/FXRenderTexture.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"

namespace Quarn::Cameras {
namespace {

// The scene's effect images, registered when created, so inactive ones are found too.
struct FXImages : Engine::SceneService {
  explicit FXImages(Engine::Scene&) {}
  std::vector<Engine::Ref<FXRenderTexture>> images;
};

} // namespace

void FXRenderTexture::Awake() { GetGameObject().GetScene().Service<FXImages>().images.emplace_back(this); }

std::vector<FXRenderTexture*> FXRenderTexture::AllIn(Engine::Scene& scene) {
  auto& images = scene.Service<FXImages>().images;
  // Dead references are dropped here and not on destruction, so the list shrinks only when it is
  // asked for. An object still awaiting destruction can resolve, so the loop below filters those
  // out separately.
  std::erase_if(images, [](const Engine::Ref<FXRenderTexture>& image) { return image.Get() == nullptr; });
  std::vector<FXRenderTexture*> live;
  for (const auto& image : images)
    if (FXRenderTexture* texture = image.Get(); texture && !texture->IsDestroyPending()) live.push_back(texture);
  return live;
}

void FXRenderTexture::SetRenderTexture(std::shared_ptr<Engine::RenderTexture> texture) {
  if (Engine::RawImage* image = GetComponent<Engine::RawImage>()) image->renderTexture = std::move(texture);
}

bool FXRenderTexture::HasRenderTexture() const {
  const Engine::RawImage* image = GetComponent<Engine::RawImage>();
  return image && image->renderTexture;
}

void FXRenderTexture::VisitFields(Engine::FieldVisitor& v) { v.Field("type", type); }

void FXRenderTextureParticle::VisitFields(Engine::FieldVisitor& v) { v.Field("type", type); }

} // namespace Quarn::Cameras

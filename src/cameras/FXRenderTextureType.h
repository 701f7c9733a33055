#pragma once
// FXRenderTextureType: a data asset naming one kind of UI particle effect
// (data/assets/fx/<name>.json: { "lifetime": 1.2 }). Many assets of it exist; each is a key by
// identity: effect cameras, effect particles and raw effect images of the same asset belong together.
// `lifetime`: seconds of scaled time an effect of this type stays visible after a play.

#include "engine/scene/AssetRef.h"

#include <string>

namespace Engine {
class FieldVisitor;
}

namespace Quarn::Cameras {

struct FXRenderTextureType {
  float lifetime = 0;
  void VisitFields(Engine::FieldVisitor& v);
};

using FXTypeRef = Engine::AssetRef<FXRenderTextureType>;

// How a type is named in messages: its file name without folder and extension ("coin_burst").
std::string FXTypeName(const FXTypeRef& type);

} // namespace Quarn::Cameras

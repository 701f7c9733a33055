#pragma once
// A short-lived effect of a pick-up: a copy of a template at a place, with no rotation, destroyed
// `lifetime` seconds of scaled time later. Shared by Coin (3 s at the owner) and XPPicker (2 s at
// the point). Frame-loop thread only.

#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"

#include <glm/vec3.hpp>

namespace Quarn::Gameplay::PickEffect {

// Nothing when the template is unset (or failed to load: its load already said why); returns
// the copy, or null.
Engine::GameObject* Show(const Engine::AssetRef<Engine::ObjectTemplate>& effect, const glm::vec3& place,
                         float lifetime);

} // namespace Quarn::Gameplay::PickEffect

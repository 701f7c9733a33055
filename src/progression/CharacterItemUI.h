#pragma once
// CharacterItemUI: one entry of the members gallery. Init(member) writes the member's name (its
// offer text) and puts its silhouette on the icon and on the locked layer; Unlock() clears the lock
// picture and the locked layer at once and shows the "available" mark. `background` is drawn but
// never changed. Frame-loop thread only.

#include "progression/Upgrades.h"

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class CharacterItemUI : public Quarn::Core::SmartScript {
public:
  Engine::Ref<Engine::UiText> memberName;
  Engine::Ref<Engine::UiImage> memberIcon;
  Engine::Ref<Engine::UiImage> background;
  Engine::Ref<Engine::UiImage> LockImage;
  Engine::Ref<Engine::UiImage> LockedLayer;
  Engine::Ref<Engine::UiImage> availableImage;

  void Init(const MemberUpgrades& member);
  void Unlock();

  void VisitFields(Engine::FieldVisitor& v) override;
};

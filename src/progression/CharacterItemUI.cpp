/*
 * Fills one gallery entry from a member's data and switches it to its unlocked look. Init sets
 * text and sprites while Unlock touches just visibility, so neither undoes the other's work. A
 * widget reference that resolves to null is skipped.
 */
#include "progression/CharacterItemUI.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

void CharacterItemUI::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("memberName", memberName);
  v.Field("memberIcon", memberIcon);
  v.Field("background", background);
  v.Field("LockImage", LockImage);
  v.Field("LockedLayer", LockedLayer);
  v.Field("availableImage", availableImage);
}

void CharacterItemUI::Init(const MemberUpgrades& member) {
  if (Engine::UiText* text = memberName.Get()) text->SetText(member.UpgradeText());
  if (Engine::UiImage* icon = memberIcon.Get()) icon->sprite = member.SilhouetteIcon();
  if (Engine::UiImage* layer = LockedLayer.Get()) layer->sprite = member.SilhouetteIcon();
}

void CharacterItemUI::Unlock() {
  // The lock pictures are hidden through alpha and their objects stay active; the available mark
  // is shown by activating its object.
  if (Engine::UiImage* lock = LockImage.Get()) lock->SetAlpha(0);
  if (Engine::UiImage* layer = LockedLayer.Get()) layer->SetAlpha(0);
  if (Engine::UiImage* available = availableImage.Get()) available->GetGameObject().SetActive(true);
}

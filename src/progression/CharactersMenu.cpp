#include "progression/CharactersMenu.h"

#include "core/CommonGameplayFacade.h"
#include "core/UnlockableItem.h"
#include "persistence/GameProgressionDatabase.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <string>

void CharactersMenu::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("members", members);
  v.Field("memberUITemplate", memberUITemplate);
  v.Field("memberUIRoot", memberUIRoot);
  v.Field("closeButton", closeButton);
  v.Field("openButton", openButton);
  v.Field("canvasGroup", canvasGroup);
}

void CharactersMenu::Start() {
  std::vector<std::string> unlocked;
  if (Quarn::Databases::GameProgressionDatabase* db = Quarn::Core::CommonGameplayFacade::_db())
    unlocked = db->UnlockedMembers();
  const auto isUnlocked = [&](const Engine::AssetRef<MemberUpgrades>& member) {
    return std::find(unlocked.begin(), unlocked.end(), DataAssetName(member.Path())) != unlocked.end();
  };

  std::vector<Engine::AssetRef<MemberUpgrades>> ordered;
  for (const auto& member : members) {
    if (!member.Get()) continue;
    UIbyCharacter.emplace(member.Get(), Engine::Ref<CharacterItemUI>());
    ordered.push_back(member);
  }
  std::stable_partition(ordered.begin(), ordered.end(), isUnlocked);

  Engine::GameObject* root = memberUIRoot.Get();
  if (const Engine::ObjectTemplate* entryTemplate = memberUITemplate.Get()) {
    for (const auto& member : ordered) {
      Engine::GameObject* made =
          Engine::Instantiate(*entryTemplate, root ? &root->GetTransform() : &GetGameObject().GetTransform());
      CharacterItemUI* entry = made ? made->GetComponent<CharacterItemUI>() : nullptr;
      if (!entry) continue;
      entry->Init(*member.Get());
      if (isUnlocked(member)) entry->Unlock();
      UIbyCharacter[member.Get()] = Engine::Ref<CharacterItemUI>(entry);
      _entries.emplace_back(entry);
    }
  }

  const Engine::Ref<CharactersMenu> self(this);
  if (Quarn::UI::QButton* button = closeButton.Get())
    button->Clicked.AddListener([self] {
      if (CharactersMenu* menu = self.Get()) menu->CloseWindow();
    });
  if (Quarn::UI::QButton* button = openButton.Get())
    button->Clicked.AddListener([self] {
      if (CharactersMenu* menu = self.Get()) menu->OpenWindow();
    });
}

void CharactersMenu::OpenWindow() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

void CharactersMenu::CloseWindow() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

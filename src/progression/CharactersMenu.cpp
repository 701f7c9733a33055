/*
 * Builds the gallery once, on the first frame: it reads the saved unlocks, orders the members,
 * makes and places an entry for each, then connects the buttons. Opening and closing afterwards go
 * through SetShown, which changes the canvas group alone, so the entries are neither rebuilt nor
 * refreshed.
 */
#include "progression/CharactersMenu.h"

#include "core/CommonGameplayFacade.h"
#include "core/UnlockableItem.h"
#include "persistence/GameProgressionDatabase.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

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
  v.Field("_columns", _columns);
  if (_columns < 0) v.Reject("_columns", "a column count of 0 or more");
  v.Field("_cellSize", _cellSize);
  v.Field("_firstRowY", _firstRowY);
}

void CharactersMenu::Start() {
  std::vector<std::string> unlocked;
  // Without a database the list stays empty and every member counts as locked.
  if (Quarn::Databases::GameProgressionDatabase* db = Quarn::Core::CommonGameplayFacade::_db())
    unlocked = db->UnlockedMembers();
  const auto isUnlocked = [&](const Engine::AssetRef<MemberUpgrades>& member) {
    // The save holds asset names, so a member is matched by the name taken from its path, not by
    // pointer.
    return std::find(unlocked.begin(), unlocked.end(), DataAssetName(member.Path())) != unlocked.end();
  };

  std::vector<Engine::AssetRef<MemberUpgrades>> ordered;
  for (const auto& member : members) {
    if (!member.Get()) continue;
    // The key goes in before any entry exists, so the map lists each loaded member even when no
    // entry can be made. A member listed twice shares one key, which ends up pointing at its last
    // entry.
    UIbyCharacter.emplace(member.Get(), Engine::Ref<CharacterItemUI>());
    ordered.push_back(member);
  }
  // Stable, so gallery order survives inside both groups: A, B, C, D with B and D unlocked becomes
  // B, D, A, C.
  std::stable_partition(ordered.begin(), ordered.end(), isUnlocked);

  Engine::GameObject* root = memberUIRoot.Get();
  if (const Engine::ObjectTemplate* entryTemplate = memberUITemplate.Get()) {
    for (const auto& member : ordered) {
      Engine::GameObject* made =
          Engine::Instantiate(*entryTemplate, root ? &root->GetTransform() : &GetGameObject().GetTransform());
      CharacterItemUI* entry = made ? made->GetComponent<CharacterItemUI>() : nullptr;
      if (!entry) continue;
      // The cell index is the number of entries kept so far, so a copy skipped above leaves no gap
      // in the grid.
      Place(*made, _entries.size());
      entry->Init(*member.Get());
      if (isUnlocked(member)) entry->Unlock();
      UIbyCharacter[member.Get()] = Engine::Ref<CharacterItemUI>(entry);
      _entries.emplace_back(entry);
    }
  }

  // The listeners hold a Ref and resolve it at each click, so a click after the menu is gone does
  // nothing.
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

void CharactersMenu::Place(Engine::GameObject& entry, std::size_t index) const {
  auto* rect = entry.GetComponent<Engine::RectTransform>();
  // Leaving at 0 columns also guards the division and modulo below.
  if (_columns <= 0 || !rect) return;
  const auto columns = static_cast<std::size_t>(_columns);
  const auto column = static_cast<float>(index % columns);
  const auto row = static_cast<float>(index / columns);
  // With 3 columns and 330 x 410 cells, the column centres are at -330, 0 and 330. Index 4 is
  // column 1 of row 1: x = 0, y = 560 - 410 = 150.
  rect->anchoredPosition = {(column - static_cast<float>(columns - 1) / 2) * _cellSize.x,
                            _firstRowY - row * _cellSize.y};
}

void CharactersMenu::OpenWindow() { SetShown(true); }

void CharactersMenu::CloseWindow() { SetShown(false); }

void CharactersMenu::SetShown(bool shown) {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
  }
}

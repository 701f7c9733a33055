#pragma once
// CharactersMenu: the members gallery. On its first frame it makes one entry (a copy of
// `memberUITemplate`, which carries a CharacterItemUI) per member under `memberUIRoot`: the members
// whose data asset name is in the saved UnlockedMembers first, then the others, each group in the
// order of `members`; unlocked entries are unlocked. The open and close buttons show and hide the
// window's canvas group at once (shown: opaque, usable, catching the pointer; hidden: none of it).
// With `_columns` above 0 the entries are laid out row by row, `_columns` to a row, centred on
// the root, one `_cellSize` apart, the first row's centres at `_firstRowY` above the root's centre
// (0 columns: the template's own position). Frame-loop thread only.

#include "progression/CharacterItemUI.h"
#include "progression/Upgrades.h"

#include "ui/QButton.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/vec2.hpp>

#include <map>
#include <vector>

class CharactersMenu : public Quarn::Core::SmartScript {
public:
  std::vector<Engine::AssetRef<MemberUpgrades>> members; // gallery order
  Engine::AssetRef<Engine::ObjectTemplate> memberUITemplate;
  Engine::Ref<Engine::GameObject> memberUIRoot;
  Engine::Ref<Quarn::UI::QButton> closeButton;
  Engine::Ref<Quarn::UI::QButton> openButton;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  int _columns = 3;
  glm::vec2 _cellSize{330, 410};
  float _firstRowY = 560;
  // Filled on the first frame: every member, with its entry once made.
  std::map<const MemberUpgrades*, Engine::Ref<CharacterItemUI>> UIbyCharacter;

  // The entries in the order they were made.
  const std::vector<Engine::Ref<CharacterItemUI>>& Entries() const { return _entries; }

  void OpenWindow();
  void CloseWindow();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

private:
  void Place(Engine::GameObject& entry, std::size_t index) const;
  void SetShown(bool shown);

  std::vector<Engine::Ref<CharacterItemUI>> _entries;
};

#pragma once
// KeyHolder: the keys the squad carries (on the squad's object, tagged "Player"). `key` is the
// object shown while at least one key is held; it is hidden when the holder is created.
//   GetKey      shows `key` when none was held, Keys += 1, OnKeysChanged(Keys)
//   OpenDoor    spends one: Keys -= 1, hides `key` when it was the last, OnKeysChanged(Keys)
//   DisableKeys hides `key`
// OnKeysChanged fires inside the call that changed the count. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

class KeyHolder : public Quarn::Core::SmartScript {
public:
  Engine::Ref<Engine::GameObject> key;
  int Keys = 0;
  Engine::Event<int> OnKeysChanged;

  void GetKey();
  void OpenDoor();
  void DisableKeys();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

private:
  void ShowKey(bool show);
};

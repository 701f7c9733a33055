/*
 * Counts the squad's keys and shows the key object only across the change between none and one,
 * telling listeners after the count is updated.
 */
#include "squad/KeyHolder.h"

#include "engine/data/FieldVisitor.h"
#include "engine/scene/GameObject.h"

void KeyHolder::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("key", key);
  v.Field("Keys", Keys);
}

void KeyHolder::Awake() { ShowKey(false); }

void KeyHolder::GetKey() {
  if (Keys == 0) ShowKey(true);
  ++Keys;
  OnKeysChanged.Invoke(Keys);
}

void KeyHolder::OpenDoor() {
  // Tested before the decrement: 1 means the last key is being spent.
  if (Keys == 1) ShowKey(false);
  --Keys;
  OnKeysChanged.Invoke(Keys);
}

void KeyHolder::DisableKeys() { ShowKey(false); }

void KeyHolder::ShowKey(bool show) {
  if (Engine::GameObject* object = key.Get()) object->SetActive(show);
}

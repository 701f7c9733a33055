#pragma once
// Marker components: no behaviour of their own; code and designers find particular scene objects
// by them (the player camera, the main canvas, the money bar, free tags, editor folders).

#include "core/SmartScript.h"

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Core {

class PlayerCameraMark : public Engine::Component {};
class MainCanvasMark : public Engine::Component {};
class MoneyBarMark : public SmartScript {};
class Tag1 : public SmartScript {};
class Tag2 : public SmartScript {};
class Tag3 : public SmartScript {};
class Tag4 : public SmartScript {};
class TickFeedback : public SmartScript {};

// Groups objects in an editor's scene hierarchy; nothing at run time.
class HierarchyFolder : public SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("_forceToClose", _forceToClose); }
  bool _forceToClose = false;
};

// Base for per-object states; every operation is empty.
class StateBase : public SmartScript {
public:
  virtual void OnEnter() {}
  virtual void Tick() {}
  virtual void OnExit() {}
};

} // namespace Quarn::Core

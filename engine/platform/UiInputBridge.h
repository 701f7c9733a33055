#pragma once
// Connects the input service to the UI canvas: every frame, after the input service has read this
// frame's pointers, their presses, moves and releases go to the active scene's UI as pointer
// events, and the input service's "is the pointer over a UI element" question is answered by the
// UI's ray cast. Added by Platform::Install after the input system.

#include "engine/scene/Runtime.h"

namespace Engine {

class UiInputBridge final : public System {
public:
  explicit UiInputBridge(Runtime& runtime) : _runtime(runtime) {}
  void BeginFrame() override;

private:
  Runtime& _runtime;
  bool _hooked = false;
};

} // namespace Engine

/*
 * Each frame, translates the input service's pointers into UI pointer events for the active scene,
 * flipping y on the way. The first frame with an input service also installs the pointer-over-UI
 * query.
 */
#include "engine/platform/UiInputBridge.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Input positions have their origin at the bottom left; the UI's pointer feed takes window
// positions with the origin at the top left.
glm::vec2 ToWindow(glm::vec2 screen) { return {screen.x, static_cast<float>(UiScreen::Size().y) - screen.y}; }

} // namespace

void UiInputBridge::BeginFrame() {
  Input* input = InputSystem::CurrentInput();
  if (!input) return;
  if (!_hooked) {
    Runtime* runtime = &_runtime;
    // Captures the runtime and not a scene, so each query asks whichever scene is active then.
    input->SetPointerOverUiQuery(
        [runtime](glm::vec2 screen) { return UiSystem::IsPointerOverUi(runtime->ActiveScene(), ToWindow(screen)); });
    _hooked = true;
  }
  if (input->Pointers().empty()) return;
  UiSystem* ui = &_runtime.ActiveScene().Service<UiSystem>();
  for (const Pointer& pointer : input->Pointers()) {
    UiPointerEvent event;
    event.id = pointer.id == MouseId ? 0 : pointer.id;
    event.kind = pointer.kind == PointerKind::Mouse ? UiPointerKind::Mouse : UiPointerKind::Touch;
    // On a screen 960 high, an input y of 100 becomes 860.
    event.position = ToWindow(pointer.position);
    if (pointer.pressed) {
      event.phase = UiPointerPhase::Down;
      ui->PushPointer(event);
    } else if (pointer.moved) {
      event.phase = UiPointerPhase::Move;
      ui->PushPointer(event);
    }
    // Separate from the branches above, so a tap that begins and ends within one frame sends Down
    // and then Up.
    if (pointer.released) {
      event.phase = UiPointerPhase::Up;
      ui->PushPointer(event);
    }
  }
}

} // namespace Engine

/*
 * Asks the current debug console, if there is one, to open on a click.
 */
#include "ui/ShowDebugConsoleOnClick.h"

#include "engine/platform/DebugConsole.h"

namespace Quarn::UI {

void ShowDebugConsoleOnClick::OnClick() {
  if (Engine::DebugConsole* console = Engine::DebugConsole::Current()) console->RequestOpen();
}

} // namespace Quarn::UI

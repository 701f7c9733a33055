#pragma once
// Registers the component classes of the game core (the state machine, units, pausables, the
// routine resolver, the frame-rate setter, the scene marks) so scene files can name them.
// Harmless to call again.

namespace Quarn::Core {
void RegisterCoreTypes();
}

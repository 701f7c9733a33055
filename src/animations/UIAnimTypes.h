#pragma once
// Registers the button UI animations ("SizeUIAnim", "ColorUIAnim", "RoundnessUIAnim") by name for
// scene and template files. Harmless to call again.

namespace Quarn::Animations {
void RegisterUIAnimTypes();
}

/*
 * Makes the button animations creatable by name.
 */
#include "animations/UIAnimTypes.h"

#include "animations/ColorUIAnim.h"
#include "animations/RoundnessUIAnim.h"
#include "animations/SizeUIAnim.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn::Animations {

// Scene data refers to these strings, so a changed string needs the data changed with it; a new
// animation needs its own line here.
void RegisterUIAnimTypes() {
  Engine::ComponentRegistry::Add<SizeUIAnim>("SizeUIAnim");
  Engine::ComponentRegistry::Add<ColorUIAnim>("ColorUIAnim");
  Engine::ComponentRegistry::Add<RoundnessUIAnim>("RoundnessUIAnim");
}

} // namespace Quarn::Animations

#pragma once
// Registers the reusable behaviours by their class names, and the actions event lists call on them.

namespace Quarn::Gameplay {
void RegisterBehavioursTypes();
}

#pragma once
// PausablesMember: registers its object with the scene's PausablesHub when created. No fields.

#include "engine/scene/Component.h"

namespace Quarn::Core {

class PausablesMember : public Engine::Component {
public:
  // Finds the hub with FindLazy (creating one when the scene lacks it and lazy creation is on)
  // and adds itself. Throws std::runtime_error when no hub can be found or created.
  void Awake() override;
};

} // namespace Quarn::Core

#pragma once
// CanvasChild: on its first frame its object becomes a child of the first UI canvas of the scene,
// keeping its world position (for objects a scene or template places outside the canvas). Nothing
// without a canvas.

#include "core/SmartScript.h"

namespace Quarn::UI {

class CanvasChild : public Core::SmartScript {
public:
  void Start() override;
};

} // namespace Quarn::UI

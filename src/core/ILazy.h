#pragma once
// Marker of a scene service that FindLazy (core/LazySugar.h) may find, or create when a scene
// lacks it. Implemented by components only.

namespace Quarn::Core {

class ILazy {
public:
  virtual ~ILazy() = default;
};

} // namespace Quarn::Core

#pragma once
// Asset kinds that settings refer to before the subsystems that define them exist. An
// AssetRef of one of these keeps only its path (Get() is null); the owning subsystem replaces the
// placeholder with its real class when it is built.

// (Pool types, waves, bunches and unlockable items are real now: core/PoolType.h, core/Wave.h,
// core/BunchFlyingUIData.h, core/UnlockableItem.h.)

namespace Quarn::Core::Pending {

struct Texture {}; // editor icon textures
struct Avatar {};  // editor model-import avatar

} // namespace Quarn::Core::Pending

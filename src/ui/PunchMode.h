#pragma once
// PunchMode: what a tracked-value view punches when its value changes.

#include <cstdint>
#include <span>

namespace Engine {
struct EnumEntry;
}

namespace Quarn::UI {

enum class PunchMode : std::int32_t { Icon = 0, Label = 1, Both = 2, None = 3 };
std::span<const Engine::EnumEntry> EnumEntries(PunchMode);

} // namespace Quarn::UI

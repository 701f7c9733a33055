#pragma once
// The name a class has in code, for messages: "UiFrameSystem" for
// Engine::(anonymous namespace)::UiFrameSystem, "Open<Quarn::UI::MoneyLabel>" for a template.

#include <string>
#include <typeindex>

namespace Engine {

std::string TypeName(std::type_index type);

} // namespace Engine

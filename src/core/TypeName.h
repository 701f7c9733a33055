#pragma once
// Readable names of C++ classes for messages: the full name with namespaces
// ("Quarn::Core::GameStateMachine") and the simple name ("GameStateMachine").

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Quarn::Core {

std::string FullTypeName(const std::type_info& type);
// The full name cut after its last "::".
std::string ShortTypeName(const std::type_info& type);

template <typename T> std::string FullTypeName() { return FullTypeName(typeid(T)); }
template <typename T> std::string ShortTypeName() { return ShortTypeName(typeid(T)); }

} // namespace Quarn::Core

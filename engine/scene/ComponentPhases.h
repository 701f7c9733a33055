#pragma once
// The frame phases a component class has code for, worked out once per class at compile time where
// the class is added (GameObject::AddComponent<T>) or registered (ComponentRegistry::Add<T>). The
// scene visits a component only in those phases, so a class without its own Update costs nothing
// in Update however many of it there are.
// A class has code for a phase when it, or a class between it and Component, declares the
// callback. When that can't be told from outside (the override isn't public, or the name is
// overloaded) the class counts as having it: such a component is visited as before, never skipped.

#include <cstdint>
#include <type_traits>

namespace Engine {

class Component;

namespace Phase {
inline constexpr std::uint8_t Start = 1;
inline constexpr std::uint8_t FixedUpdate = 2;
inline constexpr std::uint8_t Update = 4;
inline constexpr std::uint8_t LateUpdate = 8;
inline constexpr std::uint8_t All = Start | FixedUpdate | Update | LateUpdate;
} // namespace Phase

namespace Detail {
// &T::Method names the member of the class that declares it: Component's own when T has none.
#define ENGINE_DECLARES_PHASE(Method)                                                                                  \
  template <typename T, typename = void> struct Declares##Method : std::true_type {};                                  \
  template <typename T>                                                                                                \
  struct Declares##Method<T, std::void_t<decltype(&T::Method)>>                                                        \
      : std::bool_constant<!std::is_same_v<decltype(&T::Method), void (Component::*)()>> {};
ENGINE_DECLARES_PHASE(Start)
ENGINE_DECLARES_PHASE(FixedUpdate)
ENGINE_DECLARES_PHASE(Update)
ENGINE_DECLARES_PHASE(LateUpdate)
#undef ENGINE_DECLARES_PHASE
} // namespace Detail

template <typename T> constexpr std::uint8_t PhasesOf() {
  return static_cast<std::uint8_t>((Detail::DeclaresStart<T>::value ? Phase::Start : 0) |
                                   (Detail::DeclaresFixedUpdate<T>::value ? Phase::FixedUpdate : 0) |
                                   (Detail::DeclaresUpdate<T>::value ? Phase::Update : 0) |
                                   (Detail::DeclaresLateUpdate<T>::value ? Phase::LateUpdate : 0));
}

} // namespace Engine

#pragma once
// EnumerableSugar: tests and random picks on collections.
//
// "Absent" elements: a null pointer, a Ref that reads absent, an empty std::optional. Lists are
// std::vector (and anything indexable passed as a list); arrays are std::array, C arrays and
// std::span. A null pointer to a collection counts as absent.
// Random picks draw through QMath (the one seeded generator), so a seeded run repeats them.
// The errors are std::invalid_argument with the fixed messages below. Frame-loop thread only.

#include "utilities/QMath.h"

#include "engine/scene/Ref.h"

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quarn::Utilities {

namespace Detail {
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T> struct IsEngineRef : std::false_type {};
template <typename T> struct IsEngineRef<Engine::Ref<T>> : std::true_type {};

template <typename T> bool IsAbsent(const T& element) {
  if constexpr (std::is_pointer_v<T>)
    return element == nullptr;
  else if constexpr (IsOptional<T>::value)
    return !element.has_value();
  else if constexpr (IsEngineRef<T>::value)
    return !element.IsAlive();
  else if constexpr (std::is_same_v<T, std::nullptr_t>)
    return true;
  else
    return false;
}
} // namespace Detail

class EnumerableSugar {
public:
  static constexpr const char* EmptyArrayError = "You trying to get random element from null or empty array!";
  static constexpr const char* EmptyListError = "You trying to get random element from null or empty list!";

  // True when absent, empty, or its first element is absent; later elements are not looked at.
  template <typename T> static bool IsNullOrEmpty(const std::vector<T>& list) {
    return list.empty() || Detail::IsAbsent(list.front());
  }
  template <typename T> static bool IsNullOrEmpty(const std::vector<T>* list) { return !list || IsNullOrEmpty(*list); }
  template <typename T, std::size_t N> static bool IsNullOrEmpty(std::span<T, N> arr) {
    return arr.empty() || Detail::IsAbsent(arr.front());
  }
  template <typename T, std::size_t N> static bool IsNullOrEmpty(const std::array<T, N>& arr) {
    return IsNullOrEmpty(std::span<const T>(arr));
  }

  // The element at QMath::Random(0, count - 1): the first and last are half as likely as the
  // inner ones. Throws when IsNullOrEmpty holds.
  template <typename T> static const T& GetRandomElement(const std::vector<T>& list) {
    if (IsNullOrEmpty(list)) throw std::invalid_argument(EmptyListError);
    return list[Index(list.size())];
  }
  template <typename T> static const T& GetRandomElement(const std::vector<T>* list) {
    if (IsNullOrEmpty(list)) throw std::invalid_argument(EmptyListError);
    return GetRandomElement(*list);
  }
  template <typename T, std::size_t N> static T& GetRandomElement(std::span<T, N> arr) {
    if (IsNullOrEmpty(arr)) throw std::invalid_argument(EmptyArrayError);
    return arr[Index(arr.size())];
  }
  template <typename T, std::size_t N> static const T& GetRandomElement(const std::array<T, N>& arr) {
    return GetRandomElement(std::span<const T>(arr));
  }

  // A copy in random order (Fisher-Yates with QMath draws, so every order is possible and a
  // seeded run repeats it).
  template <typename Collection> static std::vector<typename Collection::value_type> Shuffle(const Collection& c) {
    std::vector<typename Collection::value_type> copy(std::begin(c), std::end(c));
    ShuffleInPlace(copy);
    return copy;
  }
  template <typename T, std::size_t N> static std::array<T, N> Shuffle(const std::array<T, N>& arr) {
    std::array<T, N> copy = arr;
    ShuffleInPlace(copy);
    return copy;
  }

  // Calls action on each element in order; returns the same collection.
  template <typename Collection, typename Action> static Collection& ForEach(Collection& c, Action&& action) {
    for (auto& element : c) action(element);
    return c;
  }

  // Position of the first element that is present and equal to instance; -1 when none.
  template <typename Collection, typename T> static int IndexOf(const Collection& c, const T& instance) {
    int index = 0;
    for (const auto& element : c) {
      if (!Detail::IsAbsent(element) && element == instance) return index;
      ++index;
    }
    return -1;
  }

private:
  static std::size_t Index(std::size_t count) {
    return static_cast<std::size_t>(QMath::Random(0, static_cast<int>(count) - 1));
  }
  template <typename Range> static void ShuffleInPlace(Range& range) {
    const int count = static_cast<int>(std::size(range));
    for (int i = count - 1; i > 0; --i) {
      // A uniform index in 0..i: integer Random would make the ends half as likely.
      int j = static_cast<int>(QMath::Random(0.0f, static_cast<float>(i + 1)));
      if (j > i) j = i;
      using std::swap;
      swap(range[static_cast<std::size_t>(i)], range[static_cast<std::size_t>(j)]);
    }
  }
};

} // namespace Quarn::Utilities

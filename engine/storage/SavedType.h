#pragma once
// The kinds of value the save stores keep, and their names as written in the save file's `type` column.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

enum class SavedType { Int, Float, Bool, Text, TextList };

// "int", "float", "bool", "text", "text list": used in error messages and stored in the file.
std::string_view SavedTypeName(SavedType type);

// The C++ types a store saves: 32-bit signed integer, 32-bit float, bool, text, list of texts.
template <typename T>
concept SavableValue = std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>>;

template <SavableValue T> constexpr SavedType SavedTypeOf() {
  if constexpr (std::is_same_v<T, std::int32_t>)
    return SavedType::Int;
  else if constexpr (std::is_same_v<T, float>)
    return SavedType::Float;
  else if constexpr (std::is_same_v<T, bool>)
    return SavedType::Bool;
  else if constexpr (std::is_same_v<T, std::string>)
    return SavedType::Text;
  else
    return SavedType::TextList;
}

} // namespace Engine

// The names of types and enumerators as they stand in the source, so that nobody has to list them again.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Engine {

/// A type's name without its namespaces and enclosing classes.
std::string ShortTypeName(const std::type_info& type);

namespace Detail {

/// Enumerators have names for values from `firstNamedValue` to 64; others go by number.
constexpr int firstNamedValue = -2;
constexpr int namedValueCount = 67;

template <auto... Values>
const char* Spell() {
    return __PRETTY_FUNCTION__;
}

/// Cuts the compiler's spelling of a list of values into one name each, empty for a value that has none.
std::array<std::string_view, namedValueCount> SplitEnumerators(std::string_view spelling);

/// Element i names the value `firstNamedValue` + i.
template <class E>
std::span<const std::string_view> EnumeratorNames() {
    static const auto names = []<int... Index>(std::integer_sequence<int, Index...>) {
        return SplitEnumerators(Spell<static_cast<E>(Index + firstNamedValue)...>());
    }(std::make_integer_sequence<int, namedValueCount>());
    return names;
}

}  // namespace Detail

/// The name of a value of an `enum class`, or empty if it has none.
template <class E>
std::string_view EnumName(E value) {
    const auto index = static_cast<long long>(value) - Detail::firstNamedValue;
    return index >= 0 && index < Detail::namedValueCount ? Detail::EnumeratorNames<E>()[index] : std::string_view();
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (int index = 0; index < Detail::namedValueCount && !name.empty(); ++index) {
        if (Detail::EnumeratorNames<E>()[index] == name) {
            return static_cast<E>(index + Detail::firstNamedValue);
        }
    }
    return std::nullopt;
}

}  // namespace Engine

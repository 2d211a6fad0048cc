// Event values and user properties as the outside services take them: as JSON or as text.
#pragma once

#include <fmt/ranges.h>

#include "engine/serial/codecs.h"
#include "framework/services/analytics/analytics_service.h"

namespace Vek::Services {

/// "True" and "False" for bools, the shortest exact digits for numbers, and commas between the items of a list.
template <class T>
std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, std::monostate>) {
        return "";
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else {
        return fmt::to_string(value);
    }
}

template <class T>
std::string TextOf(const std::vector<T>& list) {
    std::vector<std::string> texts;
    for (const T& item : list) {
        texts.push_back(TextOf(item));
    }
    return fmt::to_string(fmt::join(texts, ","));
}

template <class... Types>
std::string TextOf(const std::variant<Types...>& value) {
    return std::visit([](const auto& held) { return TextOf(held); }, value);
}

template <class... Types>
Engine::Json JsonOf(const std::variant<Types...>& value) {
    return std::visit(
        []<class T>(const T& held) {
            if constexpr (std::is_same_v<T, std::monostate>) {
                return Engine::Json();
            } else {
                return Engine::WriteValue(held);
            }
        },
        value);
}

}  // namespace Vek::Services

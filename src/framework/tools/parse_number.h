// Reads a whole text as one number.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace Vek::Tools {

/// Spaces around it and a plus sign are allowed. Nothing for any other text, or for a number that `T` cannot hold.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    constexpr std::string_view spaces = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(spaces), text.size()));
    text = text.substr(0, text.find_last_not_of(spaces) + 1);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace Vek::Tools

// Fills the positional placeholders of shown texts, whose patterns come from the translation table.
//
//     Format("{0}: {1:F0}/{2:F0}", name, 12.5f, 200)    "Tank: 13/200"
//
// After the colon: F0, F2... for that many decimals; P0... for a percentage; 00, 0.0 or D2 for at least that many
// digits. Halves round away from zero. "{{" and "}}" give a brace. A placeholder that is malformed or has no argument
// is shown as it stands.
#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

struct FormatArgument {
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(const char* text) : value(std::string_view(text)) {}
    FormatArgument(std::integral auto number) : value(static_cast<long long>(number)) {}
    FormatArgument(float number) : value(number) {}
    FormatArgument(double number) : value(number) {}

    std::variant<std::string_view, long long, float, double> value;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);
std::string FormatList(std::string_view pattern, std::span<const std::string> arguments);

template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return FormatList(pattern, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

}  // namespace Engine

/*
 * Walks a pattern from left to right and replaces each placeholder that it can fill. FormatList
 * cuts out the text between braces, Fill finds the argument and its style, and Show turns the
 * value into text. Numbers are first spelled out in full by Spell and then cut to the style by
 * Round, which works on characters alone. An empty optional from any of these steps means that the
 * placeholder stays as it stands.
 */
#include "engine/ui/text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace Engine {
namespace {

struct NumberStyle {
    size_t wholeDigits = 1;
    size_t decimals = 0;
    bool isPercentage = false;
};

// The whole text must be a number from 0 to 255: "2x", "256" and an empty text all fail. The small
// type also bounds how many digits a pattern can ask for.
std::optional<size_t> ParseCount(std::string_view text) {
    std::uint8_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() ? std::optional<size_t>(count) : std::nullopt;
}

// `text` must not be empty, which Show sees to.
std::optional<NumberStyle> ParseStyle(std::string_view text) {
    if (text.starts_with('0') && text.find_first_not_of("0.") == std::string_view::npos) {
        // "00.0" has its point at 2, which gives two whole digits and one decimal. Without a point
        // the whole text counts as whole digits.
        const size_t point = std::min(text.find('.'), text.size());
        return NumberStyle{point, static_cast<size_t>(std::ranges::count(text.substr(point), '0'))};
    }
    const std::optional<size_t> count = ParseCount(text.substr(1));
    switch (count ? text.front() : '\0') {
        case 'F':
            return NumberStyle{1, *count};
        case 'P':
            return NumberStyle{1, *count, true};
        case 'D':
            return NumberStyle{std::max<size_t>(*count, 1)};
        default:
            return std::nullopt;
    }
}

/// The shortest decimal form that reads back as the same number, never with an exponent.
template <class Number>
std::string Spell(Number number) {
    if constexpr (std::is_integral_v<Number>) {
        return std::to_string(number);
    } else if (!std::isfinite(number)) {
        return std::isnan(number) ? "NaN" : (number < 0 ? "-Infinity" : "Infinity");
    } else {
        // Without an exponent a double can need over 300 characters, either before the point or
        // after it.
        std::array<char, 400> buffer;
        return {buffer.begin(), std::to_chars(buffer.begin(), buffer.end(), number, std::chars_format::fixed).ptr};
    }
}

// Adds one to the last digit and carries: "129" becomes "130", and "99" grows to "100".
void Increment(std::string& digits) {
    auto digit = digits.rbegin();
    for (; digit != digits.rend() && *digit == '9'; ++digit) {
        *digit = '0';
    }
    if (digit == digits.rend()) {
        digits.insert(0, "1");
    } else {
        ++*digit;
    }
}

/// Rounds the decimal digits, not the binary number, so that 0.285 is the half that it looks like.
std::string Round(std::string digits, const NumberStyle& style) {
    // The sign is set aside, so halves round away from zero on both sides. 0.285 with F2 becomes
    // "0285" with its point at 1; three digits are kept, the 5 after them rounds "028" up to
    // "029", and the result is "0.29".
    const bool isNegative = digits.starts_with('-');
    digits.erase(0, isNegative ? 1 : 0);
    const size_t point = std::min(digits.find('.'), digits.size());
    digits.erase(point, 1);

    // A percentage keeps two more digits, which moves the point: 0.285 with P0 keeps "028", rounds
    // it to "029" and shows "29%".
    const size_t kept = point + (style.isPercentage ? 2 : 0) + style.decimals;
    const bool roundsUp = kept < digits.size() && digits[kept] >= '5';
    digits.resize(kept, '0');
    if (roundsUp) {
        Increment(digits);
    }
    // Nothing is left of a number that rounded to zero, so -0.4 with F0 shows "0" and not "-0".
    // The padding below brings back the zeros that the style needs.
    digits.erase(0, digits.find_first_not_of('0'));
    const bool showsSign = isNegative && !digits.empty();

    digits = fmt::format("{:0>{}}", digits, style.wholeDigits + style.decimals);
    if (style.decimals > 0) {
        digits.insert(digits.size() - style.decimals, ".");
    }
    return (showsSign ? "-" : "") + digits + (style.isPercentage ? "%" : "");
}

template <class Number>
std::optional<std::string> Show(Number number, std::string_view styleText) {
    // Infinity and NaN have no digits to round, so their style is not even read.
    if (styleText.empty() || !std::isfinite(number)) {
        return Spell(number);
    }
    const std::optional<NumberStyle> style = ParseStyle(styleText);
    return style ? std::optional(Round(Spell(number), *style)) : std::nullopt;
}

std::optional<std::string> Show(std::string_view text, std::string_view /*styleText*/) {
    return std::string(text);
}

/// `placeholder` is what stands between the braces.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    const size_t colon = placeholder.find(':');
    const std::optional<size_t> index = ParseCount(placeholder.substr(0, colon));
    if (!index || *index >= arguments.size()) {
        return std::nullopt;
    }
    const std::string_view style = colon == std::string_view::npos ? "" : placeholder.substr(colon + 1);
    return std::visit([&](auto value) { return Show(value, style); }, arguments[*index].value);
}

}  // namespace

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string result;
    while (!pattern.empty()) {
        // In "{{0}}" the first brace finds a close too, but "{0" is no index, so Fill refuses it.
        // The doubled braces then give one each, and "{0}" is shown.
        const size_t close = pattern.starts_with('{') ? pattern.find('}') : std::string_view::npos;
        const auto filled =
            close == std::string_view::npos ? std::nullopt : Fill(pattern.substr(1, close - 1), arguments);
        if (filled) {
            result += *filled;
            pattern.remove_prefix(close + 1);
        } else {
            result += pattern.front();
            pattern.remove_prefix(pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
        }
    }
    return result;
}

std::string FormatList(std::string_view pattern, std::span<const std::string> arguments) {
    // The arguments only view the strings, which outlive this call.
    return FormatList(pattern, std::vector<FormatArgument>(arguments.begin(), arguments.end()));
}

}  // namespace Engine

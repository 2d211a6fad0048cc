/*
 * Evaluates text by recursive descent: Sum joins Products, Product joins Factors, and a bracket in
 * Factor starts a new Sum. All of them consume `rest` from the front. A missing number or bracket
 * travels up as NaN, which EvaluateSum turns into an error.
 */
#include "bake/core/sum.h"

#include <cctype>
#include <charconv>

#include "engine/core/error.h"

namespace Bake {
namespace {

struct Parser {
    std::string_view rest;
    const std::function<double(std::string_view)>& valueOf;

    bool Take(char sign) {
        // Blanks go even when the sign is not found. Factor relies on this before it reads a name
        // or number, and EvaluateSum for blanks at the end.
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
        const bool found = rest.starts_with(sign);
        rest.remove_prefix(found);
        return found;
    }

    double Sum() {
        for (double value = Product();;) {
            if (Take('+')) {
                value += Product();
            } else if (Take('-')) {
                // Working from the left makes "8-3-2" give 3.
                value -= Product();
            } else {
                return value;
            }
        }
    }

    double Product() {
        for (double value = Factor();;) {
            if (Take('*')) {
                value *= Factor();
            } else if (Take('/')) {
                value /= Factor();
            } else {
                return value;
            }
        }
    }

    /// Not a number, if none stands here.
    double Factor() {
        if (Take('-')) {
            return -Factor();
        }
        if (Take('(')) {
            const double value = Sum();
            return Take(')') ? value : NAN;
        }
        if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]))) {
            // Dots stay in the name, so "tuning.speed*2" passes "tuning.speed" to `valueOf`.
            const std::string_view name = rest.substr(0, rest.find_first_of(" +-*/()"));
            rest.remove_prefix(name.size());
            return valueOf(name);
        }
        double value = NAN;
        // If no number can be read, from_chars leaves `value` untouched, so it stays NaN.
        rest.remove_prefix(std::from_chars(rest.data(), rest.data() + rest.size(), value).ptr - rest.data());
        return value;
    }
};

}  // namespace

double EvaluateSum(std::string_view text, const std::function<double(std::string_view)>& valueOf) {
    Parser parser{text, valueOf};
    const double value = parser.Sum();
    // Text left over, as in "2 3", fails here, and so does the infinity from "1/0".
    if (!parser.rest.empty() || !std::isfinite(value)) {
        throw Engine::DataError("cannot work out \"{}\"", text);
    }
    return value;
}

}  // namespace Bake

/*
 * Wraps PCRE2: the constructor compiles an expression once, and `Capture` runs it on a text and
 * cuts out one named group. No options are passed, so matching is case-sensitive and bytewise
 * unless the expression itself says otherwise.
 */
#include "framework/shell/quality/pattern.h"

#include "engine/core/error.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Korvane::Services {
namespace {

PCRE2_SPTR Units(const std::string& text) {
    return reinterpret_cast<PCRE2_SPTR>(text.c_str());
}

}  // namespace

Pattern::Pattern(const std::string& expression) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(Units(expression), expression.size(), 0, &error, &offset, nullptr);
    if (!compiled) {
        throw Engine::DataError("the pattern \"{}\" is malformed at character {}", expression, offset);
    }
    // The deleter stays with the pointer when its type becomes `void`, so copies of a `Pattern`
    // share the code and the last one frees it.
    code = std::shared_ptr<pcre2_code>(compiled, pcre2_code_free);
}

std::string Pattern::Capture(std::string_view text, const std::string& group) const {
    const auto* compiled = static_cast<const pcre2_code*>(code.get());
    const std::shared_ptr<pcre2_match_data> match(pcre2_match_data_create_from_pattern(compiled, nullptr),
                                                  pcre2_match_data_free);
    const std::string subject(text);
    const int groupCount = pcre2_match(compiled, Units(subject), subject.size(), 0, 0, match.get(), nullptr);
    const int number = pcre2_substring_number_from_name(compiled, Units(group));
    // A failed match gives a negative count, and an unknown name a negative number. A group past
    // the last one that took part is caught by the second test.
    if (number < 0 || number >= groupCount) {
        return "";
    }
    const PCRE2_SIZE* ends = pcre2_get_ovector_pointer(match.get()) + 2 * static_cast<size_t>(number);
    // An earlier group can be left out too, as the first one in `(a)|(b)` on "b", and is then
    // marked unset.
    return ends[0] == PCRE2_UNSET ? "" : subject.substr(ends[0], ends[1] - ends[0]);
}

}  // namespace Korvane::Services

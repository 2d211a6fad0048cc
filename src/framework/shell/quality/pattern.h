// A regular expression with named groups, which those of the standard library lack.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Korvane::Services {

class Pattern {
public:
    /// Throws `DataError` for a malformed one.
    explicit Pattern(const std::string& expression);

    /// What that group took in the first match; empty if there is no match or no such group.
    std::string Capture(std::string_view text, const std::string& group) const;

private:
    std::shared_ptr<void> code;
};

}  // namespace Korvane::Services

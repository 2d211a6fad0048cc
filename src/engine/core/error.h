// The exceptions that the engine throws.
#pragma once

#include <stdexcept>

#include <fmt/format.h>

namespace Engine {

/// A failure with a message that is fit to be shown in the log.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::vformat(format, fmt::make_format_args(args...))) {}
};

/// Bytes from outside the program (content, saves, level files) are missing or malformed.
class DataError : public Error {
public:
    using Error::Error;
};

}  // namespace Engine

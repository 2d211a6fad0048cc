#include "engine/core/names.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Engine {

std::string ShortTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    const std::string name = full ? full.get() : type.name();
    const size_t scopeEnd = name.rfind("::", name.find('<'));
    return scopeEnd == std::string::npos ? name : name.substr(scopeEnd + 2);
}

std::array<std::string_view, Detail::namedValueCount> Detail::SplitEnumerators(std::string_view spelling) {
    // The list reads "{(A::E)-1, A::E::First, (A::E)1}]" (in angle brackets with clang). It is taken from the back,
    // where no name of the function itself is in the way.
    std::array<std::string_view, namedValueCount> names;
    spelling.remove_suffix(2);
    for (int index = namedValueCount - 1; index >= 0; --index) {
        const std::string_view last = spelling.substr(spelling.find_last_of(":) -{<") + 1);
        if (!last.empty() && !std::isdigit(static_cast<unsigned char>(last.front()))) {
            names[index] = last;
        }
        spelling = spelling.substr(0, spelling.rfind(", "));
    }
    return names;
}

}  // namespace Engine

/*
 * Keeps the path to the value being read, and puts file and path in front of an error once, at the
 * innermost step.
 */
#include "engine/serial/reader.h"

namespace Engine {

size_t Reader::Enter(std::string_view step) {
    const size_t outerLength = path.size();
    // A step with its own separator gets no dot: `a`, `[0]` and `b` make `a[0].b`.
    if (!path.empty() && !step.empty() && step.find_first_of("[/:") != 0) {
        path += '.';
    }
    path += step;
    return outerLength;
}

void Reader::Rethrow(const Json& json, size_t outerLength) {
    std::string place(json.File());
    place += (place.empty() || path.empty() ? "" : ": ") + path;
    path.resize(outerLength);
    try {
        throw;
    } catch (const LocatedError&) {
        throw;
    } catch (const std::exception& error) {
        throw LocatedError("{}{}{}", place, place.empty() ? "" : ": ", error.what());
    }
}

}  // namespace Engine

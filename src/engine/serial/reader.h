// The state of one read from JSON: how strict it is, and where it has got to.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/ref.h"
#include "engine/serial/json.h"

namespace Engine {

/// A `DataError` whose message already says where the fault is.
class LocatedError : public DataError {
public:
    using DataError::DataError;
};

class Reader {
public:
    enum class Mode {
        Content,  ///< Anything unknown is an error.
        Saved,    ///< Unknown members are skipped and null keeps the default.
    };

    explicit Reader(Mode mode) : mode(mode) {}

    bool IsStrict() const { return mode == Mode::Content; }

    /// Runs `read` one step further down the path. What it throws comes out naming the file of `json` and the path.
    template <class Action>
    void Within(std::string_view step, const Json& json, Action&& read) {
        const size_t outerLength = Enter(step);
        try {
            read();
        } catch (...) {
            Rethrow(json, outerLength);
        }
        path.resize(outerLength);
    }

    /// The scene object that references start from, if any.
    Referent* origin = nullptr;

private:
    size_t Enter(std::string_view step);
    [[noreturn]] void Rethrow(const Json& json, size_t outerLength);

    Mode mode;
    std::string path;
};

/// While cloning: which copy stands for which original.
class Remap {
public:
    void Add(const Referent& original, Referent& copy) { copies[&original] = &copy; }

    /// The copy of `original`, or `original` itself if it was not cloned.
    Referent* operator()(Referent* original) const {
        const auto found = copies.find(original);
        return found == copies.end() ? original : found->second;
    }

private:
    std::unordered_map<const Referent*, Referent*> copies;
};

}  // namespace Engine

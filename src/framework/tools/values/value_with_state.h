// An optional value that can be stored, and that refuses to be read unset.
#pragma once

#include <stdexcept>

#include "engine/serial/codecs.h"

namespace Korvane::Tools {

template <class T>
class ValueWithState {
public:
    static void Describe(Engine::Type<ValueWithState>& type) {
        type.Field("value", &ValueWithState::value).Field("state", &ValueWithState::state);
    }

    /// Throws `std::invalid_argument` unless `State()` is true.
    const T& Value() const {
        if (!state) {
            throw std::invalid_argument("invalid argument");
        }
        return value;
    }
    void SetValue(T newValue) {
        value = std::move(newValue);
        state = true;
    }
    bool State() const { return state; }
    operator T() const { return Value(); }

private:
    T value{};
    bool state = false;
};

using FloatWithState = ValueWithState<float>;
using IntWithState = ValueWithState<int>;

}  // namespace Korvane::Tools

// Values that change along a line of keys.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/color.h"

namespace Engine {

/// Linear between its keys and level beyond them. In content: `[[time, value], ...]`, or one constant value.
template <class T>
struct Keyframes {
    struct Key {
        float time = 0.0f;
        T value{};
    };

    std::vector<Key> keys;  ///< In order of time.

    T Evaluate(float time) const {
        if (keys.empty()) {
            return T{};
        }
        const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
        if (next == keys.begin() || next == keys.end()) {
            return next == keys.begin() ? keys.front().value : keys.back().value;
        }
        const Key& previous = *(next - 1);
        return Lerp(previous.value, next->value, InverseLerp(previous.time, next->time, time));
    }
};

using Curve = Keyframes<float>;
using Gradient = Keyframes<Color>;

}  // namespace Engine

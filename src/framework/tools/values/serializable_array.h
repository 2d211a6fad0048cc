// An array that is stored as an object of its own: {"a":[...]}.
#pragma once

#include <vector>

#include "engine/serial/codecs.h"

namespace Korvane::Tools {

template <class T>
class SerializableArray {
public:
    static void Describe(Engine::Type<SerializableArray>& type) { type.Field("a", &SerializableArray::a); }

    SerializableArray() = default;
    explicit SerializableArray(int size) : a(size) {}

    int Length() const { return static_cast<int>(a.size()); }
    /// These throw `std::out_of_range`.
    decltype(auto) operator[](int index) { return a.at(index); }
    decltype(auto) operator[](int index) const { return a.at(index); }

private:
    std::vector<T> a;
};

}  // namespace Korvane::Tools

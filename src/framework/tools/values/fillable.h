// Amounts between 0 and a capacity. Only the capacity is stored; the amount starts at 0.
#pragma once

#include "engine/core/event.h"
#include "engine/serial/codecs.h"

namespace Korvane::Tools {

template <class T>
class Fillable {
public:
    static void Describe(Engine::Type<Fillable>& type) { type.Field("capacity", &Fillable::capacity); }

    T Value() const { return value; }
    void SetValue(T newValue) { value = Engine::Clamp(newValue, T{}, capacity); }
    T Capacity() const { return capacity; }
    /// NaN at capacity 0.
    float Progress() const { return static_cast<float>(value) / static_cast<float>(capacity); }
    bool IsFull() const { return value == capacity; }
    bool IsEmpty() const { return value == T{}; }
    void SetFull() { value = capacity; }
    void SetEmpty() { value = T{}; }

private:
    T capacity{};
    T value{};
};

template <class T>
class ObservableFillable : public Fillable<T> {
public:
    void SetValue(T newValue) {
        const T before = this->Value();
        Fillable<T>::SetValue(newValue);
        if (this->Value() != before) {
            OnChanged.Raise(this->Value() - before);
        }
    }

    /// With the new amount minus the old one. `SetFull` and `SetEmpty` do not raise it.
    Engine::Event<T> OnChanged;
};

using FillableFloat = Fillable<float>;
using FillableInt = Fillable<int>;
using ObservableFillableFloat = ObservableFillable<float>;
using ObservableFillableInt = ObservableFillable<int>;

}  // namespace Korvane::Tools

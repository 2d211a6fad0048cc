/*
 * Describes how the table of named inputs is read from content and refuses bad entries once they
 * are read, so that `ControlState` can resolve the names without handling errors.
 */
#include "engine/input/input_table.h"

#include "engine/input/controls.h"

namespace Engine {

void NamedInput::Describe(Type<NamedInput>& type) {
    type.Field("positive", &NamedInput::positive)
        .Field("negative", &NamedInput::negative)
        .Field("rise", &NamedInput::rise)
        .Field("fall", &NamedInput::fall)
        .AfterRead(&NamedInput::Check);
}

void NamedInput::Check() {
    for (const std::vector<std::string>* side : {&positive, &negative}) {
        for (const std::string& control : *side) {
            if (!Controls::Find(control)) {
                throw DataError("there is no key or pad control \"{}\"", control);
            }
        }
    }
    // Written as a negation so that NaN is refused too. A rise of 0 would also mark the entry as a
    // plain control, which is not eased.
    if (!(rise > 0.0f && fall > 0.0f)) {
        throw DataError("\"rise\" and \"fall\" must be above 0");
    }
}

void InputTable::Describe(Type<InputTable>& type) {
    type.Field("inputs", &InputTable::inputs).AfterRead(&InputTable::Check);
}

void InputTable::Check() {
    for (const auto& [name, input] : inputs) {
        // Controls and entries share one map in `ControlState`, where an entry of the same name
        // would replace the control.
        if (Controls::Find(name)) {
            throw DataError("\"{}\" is already the name of a control", name);
        }
    }
}

}  // namespace Engine

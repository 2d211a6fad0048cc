/*
 * Keeps one value per control for this frame and the last, and works out keys and axes from them.
 * Plain controls and table entries are both `Source`s in one map, so a query treats them alike. In
 * a frame `BeginFrame` comes first, then the `TrySet` calls, then `Ease`, which needs the final
 * values.
 */
#include "engine/input/internal/control_state.h"

#include "engine/input/input_table.h"

namespace Engine {
namespace {

bool IsPressed(float value) {
    return value > 0.5f;
}

std::vector<int> Resolve(const std::vector<std::string>& names) {
    std::vector<int> controls;
    controls.reserve(names.size());
    for (const std::string& name : names) {
        // `value()` throws on an unknown name, but `NamedInput::Check` has refused those already.
        controls.push_back(Controls::Find(name).value());
    }
    return controls;
}

}  // namespace

ControlState::ControlState() {
    for (int control = 0; control < Controls::Count(); ++control) {
        sources[std::string(Controls::Name(control))].positive = {control};
    }
}

bool ControlState::TrySet(int control, float value) {
    const bool isPressed = IsPressed(values[control]);
    // A control may cross the threshold once a frame. If it was 0 in the last frame and is 1 now,
    // setting 0 is refused, or the press would go unseen; going on to 0.8 is accepted.
    if (isPressed != IsPressed(previous[control]) && isPressed != IsPressed(value)) {
        return false;
    }
    values[control] = value;
    return true;
}

bool ControlState::TryReleaseAll() {
    bool isDone = true;
    for (int control = 0; control < Controls::Count(); ++control) {
        // `&=` does not short-circuit, so the controls that can be released now are, and a retry
        // in the next frame only has the others left to do.
        isDone &= TrySet(control, 0.0f);
    }
    return isDone;
}

void ControlState::Ease(float seconds) {
    for (auto& [name, source] : sources) {
        if (source.rise == 0.0f) {
            continue;
        }
        // Only keys and buttons are eased; `EasedAxis` adds the analog share as it is.
        const float target = Balance(source, false);
        if (target * source.eased < 0.0f) {  // The opposite key answers at once.
            source.eased = 0.0f;
        }
        // With a rise of 3 and a frame of 0.1 seconds, a held key takes the axis from 0 to 0.3.
        // `fall` applies only when the target is 0.
        source.eased = MoveTowards(source.eased, target, (target == 0.0f ? source.fall : source.rise) * seconds);
    }
}

void ControlState::ForgetEdges() {
    previous = values;
    for (auto& [name, source] : sources) {
        if (Balance(source, false) == 0.0f) {
            source.eased = 0.0f;
        }
    }
}

const ControlState::Source* ControlState::Find(std::string_view name) {
    auto found = sources.find(name);
    // The table is loaded at the first name that is not a control. Without a file `isTableLoaded`
    // stays false, so the next unknown name looks for it again.
    if (found == sources.end() && !isTableLoaded) {
        LoadTable();
        found = sources.find(name);
    }
    return found == sources.end() ? nullptr : &found->second;
}

float ControlState::RawAxis(const Source& source) const {
    return Clamp(Balance(source, false) + Balance(source, true), -1.0f, 1.0f);
}

float ControlState::EasedAxis(const Source& source) const {
    return source.rise == 0.0f ? RawAxis(source) : Clamp(source.eased + Balance(source, true), -1.0f, 1.0f);
}

bool ControlState::AnyWentDown() const {
    for (int control = 0; control < Controls::Count(); ++control) {
        if (!Controls::IsAnalog(control) && IsPressed(values[control]) && !IsPressed(previous[control])) {
            return true;
        }
    }
    return false;
}

bool ControlState::IsHeld(const Source& source, const std::vector<float>& frame) {
    return std::ranges::any_of(source.positive, [&](int control) { return IsPressed(frame[control]); });
}

float ControlState::Balance(const Source& source, bool ofAnalog) const {
    const auto strongest = [&](const std::vector<int>& side) {
        float value = 0.0f;
        for (const int control : side) {
            if (Controls::IsAnalog(control) == ofAnalog) {
                // The strongest control of a side counts, not the sum: two held keys on one side
                // still give 1. Starting from 0 also leaves out negative values.
                value = std::max(value, values[control]);
            }
        }
        return value;
    };
    return strongest(source.positive) - strongest(source.negative);
}

void ControlState::LoadTable() {
    if (!Content::Exists(fmt::format("{}.json", InputTable::contentPath))) {
        return;
    }
    const auto table = Assets::Load<InputTable>(InputTable::contentPath);
    for (const auto& [name, input] : table->inputs) {
        Source& source = sources[name] = {Resolve(input.positive), Resolve(input.negative), input.rise, input.fall};
        // A key that is held as the table loads counts in full at once instead of easing in from
        // 0.
        source.eased = Balance(source, false);
    }
    isTableLoaded = true;
}

}  // namespace Engine

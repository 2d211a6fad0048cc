// The values of all keys and pad controls, and the named inputs that are made of them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/controls.h"

namespace Engine {

class ControlState {
public:
    /// A control, or an entry of the input table.
    struct Source {
        std::vector<int> positive;
        std::vector<int> negative;
        float rise = 0.0f;  ///< 0 for a plain control, which is not eased.
        float fall = 0.0f;
        float eased = 0.0f;  ///< The share of the keys and buttons in the axis.
    };

    ControlState();

    void BeginFrame() { previous = values; }
    /// False, with nothing changed, if it would undo a press or a release of this frame.
    bool TrySet(int control, float value);
    /// False if that has to wait for the next frame.
    bool TryReleaseAll();
    void Ease(float seconds);
    void ForgetEdges();

    const Source* Find(std::string_view name);
    bool IsHeld(const Source& source) const { return IsHeld(source, values); }
    bool WasHeld(const Source& source) const { return IsHeld(source, previous); }
    float RawAxis(const Source& source) const;
    float EasedAxis(const Source& source) const;
    bool AnyWentDown() const;

private:
    static bool IsHeld(const Source& source, const std::vector<float>& frame);
    /// The positive less the negative side, of either the analog controls or the others.
    float Balance(const Source& source, bool ofAnalog) const;
    void LoadTable();

    std::vector<float> values = std::vector<float>(Controls::Count());
    std::vector<float> previous = values;
    std::map<std::string, Source, std::less<>> sources;
    bool isTableLoaded = false;
};

}  // namespace Engine

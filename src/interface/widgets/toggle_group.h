// A switch without input, which shows one of two groups of objects.
#pragma once

#include "engine/scene/prelude.h"

namespace Korvane::Gui {

using ObjectGroup = std::vector<Engine::Ref<Engine::Object>>;

/// Skips the objects that are missing.
void SetGroupActive(const ObjectGroup& group, bool active);

class ToggleGroup final : public Engine::Component {
public:
    static void Describe(Engine::Type<ToggleGroup>& type);

    bool Toggled() const { return toggled; }
    void SetToggled(bool value);
    void RefreshUI();

    void OnFirstFrame() override { RefreshUI(); }

private:
    ObjectGroup groupOn;
    ObjectGroup groupOff;
    bool toggled = true;
};

}  // namespace Korvane::Gui

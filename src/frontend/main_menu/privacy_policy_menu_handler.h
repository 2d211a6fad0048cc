// The privacy prompt of the first start. Only its accept button ends it; the start-up shows it again otherwise.
#pragma once

#include "engine/scene/prelude.h"
#include "interface/widgets/toggle_group.h"

namespace Korvane::Gui {

/// The prompt has two views, the summary and the whole policy; `privacyPolicyToggle` shows the whole policy while on.
class PrivacyPolicyMenuHandler final : public Engine::Component {
public:
    static void Describe(Engine::Type<PrivacyPolicyMenuHandler>& type);

    /// Stores the acceptance at once and closes the prompt.
    void OnClickAccept();
    /// Goes back from the whole policy to the summary; the prompt stays open.
    void OnClickClose();

private:
    Engine::Ref<ToggleGroup> privacyPolicyToggle;
    Engine::Ref<Engine::Object> closeButton;
};

}  // namespace Korvane::Gui

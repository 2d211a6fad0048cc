// Opens the id of a clicked <link> as a URL. The text on its object needs "blocksRaycasts".
#pragma once

#include "engine/platform/services/url.h"
#include "engine/ui/events/events.h"
#include "engine/ui/text/text.h"

namespace Korvane::Gui {

class StyledUiTextLinkComponent final : public Engine::Component, public Engine::Ui::IPointerClick {
public:
    void OnWake() override { text = Owner().Require<Engine::Ui::Text>(); }

    void OnPointerClick(Engine::Ui::PointerEvent& event) override {
        if (const std::optional<std::string> link = text->LinkAt(event.pressPosition)) {
            Engine::OpenUrl(*link);
        }
    }

private:
    Engine::Ref<Engine::Ui::Text> text;
};

}  // namespace Korvane::Gui

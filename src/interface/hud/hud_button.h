// The HUD's press-and-hold button: a pedal, the map, a crane lever.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/prelude.h"
#include "engine/ui/controls/selectable.h"

namespace Korvane::Gui {

/// Its events are raised only while it is interactable, so a lock on its canvas group silences it.
class HudButton final : public Engine::Ui::Selectable, public Engine::Ui::IPointerClick {
public:
    static void Describe(Engine::Type<HudButton>& type);

    Engine::EventList<>& OnClick() { return onClick; }
    Engine::EventList<>& OnUp() { return onUp; }
    Engine::EventList<>& OnDown() { return onDown; }

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;
    void OnPointerClick(Engine::Ui::PointerEvent& event) override;

private:
    std::shared_ptr<Engine::AudioClip> audioClip;
    Engine::EventList<> onClick;
    Engine::EventList<> onUp;
    Engine::EventList<> onDown;
};

}  // namespace Korvane::Gui

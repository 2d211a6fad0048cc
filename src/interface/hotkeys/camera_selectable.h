// Lets many buttons that hang over places in the world share one hotkey: the one nearest the screen's centre has it.
#pragma once

#include "framework/singletons/singletons.h"
#include "interface/hotkeys/hotkey.h"

namespace Korvane::Gui {

/// It needs a `Hotkey` on its object, and the scene's manager.
class CameraSelectable final : public Engine::Component {
public:
    /// Whether its hotkey is on.
    bool Select() const { return hotkey->IsEnabled(); }
    void SetSelect(bool value) { hotkey->SetEnabled(value); }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Hotkey> hotkey;
};

class CameraSelectableManager final : public Vek::Singletons::SceneSingletonBehaviour<CameraSelectableManager> {
public:
    static void Describe(Engine::Type<CameraSelectableManager>& type);

    void Observe(CameraSelectable& selectable) { observables.emplace_back(selectable); }
    void Unobserve(CameraSelectable& selectable);

    void OnFrame() override;

private:
    void OnInit() override {}
    void OnRelease() override;
    /// The earliest of the nearest within reach, or null.
    CameraSelectable* FindCandidate() const;

    float distanceToScreenCenter = 0.1f;  ///< The reach, as a share of the screen's width plus its height.
    std::vector<Engine::Ref<CameraSelectable>> observables;
    Engine::Ref<CameraSelectable> selected;
};

}  // namespace Korvane::Gui

// The ring that the HUD's functions button opens: on each opening it offers what the active truck can do right then,
// and picking an entry hides the ring and does it.
#pragma once

#include <map>

#include "engine/tween/tween.h"
#include "interface/functions/additional_function_ui_element.h"
#include "interface/functions/selector.h"

namespace Korvane::Physics::Trucks {
class TruckAddon;
}

namespace Korvane::Gui {

class AdditionalFunctionsMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view menuName = "AdditionalFunctionsMenu";
    static constexpr float changeTruckDistance = 15.0f;  ///< Metres from the active truck to another.
    static constexpr float serviceDistance = 10.0f;      ///< Metres, for repair and fuel, the active truck included.

    /// A level in which the player keeps one truck turns this off after the handler wakes; the entry is then disabled.
    static inline bool truckCanBeChanged = true;

    static void Describe(Engine::Type<AdditionalFunctionsMenuHandler>& type);

    void OnMenuShowed();
    void OnMenuHided() { Hide(); }
    /// The ring's own close control, which works exactly as the HUD's functions button.
    void OnCloseMenu();
    void HideImmediate(AdditionalFunctionUIElement& element);

    /// The localised names of the controls that the add-on brings (a crane's parts, a cart's folding), as a list;
    /// empty for an add-on without any.
    static std::string GetAdvancedFunctionsStringFromAddon(const Physics::Trucks::TruckAddon& addon);

    const std::vector<FunctionEntry>& Functions() const { return functions; }
    const std::vector<Engine::Ref<AdditionalFunctionUIElement>>& Elements() const { return elements; }

    void OnWake() override;
    void OnFrame() override { ChooseWithStick(); }

private:
    using Action = void (AdditionalFunctionsMenuHandler::*)(AdditionalFunctionUIElement&);

    TruckSituation ActiveTruckSituation() const;
    void Spawn(const FunctionEntry& entry, int index);
    const AdditionalFunctionData* RecordOf(AdditionalFunction function) const;
    void Show();
    void Hide();
    void ChooseWithStick();
    void PlaceSelectors(AdditionalFunctionUIElement& element, float distance, bool withActiveTruck);
    /// Gives the element the record of `function` and `action` as its only listener.
    void Rebind(AdditionalFunctionUIElement& element, AdditionalFunction function, Action action);

    void OnStopEngine(AdditionalFunctionUIElement& element);
    void OnChangeTruck(AdditionalFunctionUIElement& element);
    void OnTrailerAttach(AdditionalFunctionUIElement& element);
    void OnTrailerDetach(AdditionalFunctionUIElement& element);
    void OnRepair(AdditionalFunctionUIElement& element);
    void OnFuel(AdditionalFunctionUIElement& element);
    void OnCrane(AdditionalFunctionUIElement& element);
    void OnWinchDriveMode(AdditionalFunctionUIElement& element);
    void OnWinchPullMode(AdditionalFunctionUIElement& element);
    void OnPack(AdditionalFunctionUIElement& element);
    void OnUnpack(AdditionalFunctionUIElement& element);

    Engine::Ref<AdditionalFunctionUIElement> element;
    float radius = 300.0f;  ///< UI units.
    std::vector<AdditionalFunctionData> additionalFunctions;
    Engine::Ref<Engine::Object> contentParent;
    Engine::Ref<Selector> selectorTemplate;
    Engine::Ref<Engine::Object> animationContainer;

    std::vector<FunctionEntry> functions;
    std::map<AdditionalFunction, Action> actionListeners;
    std::vector<Engine::Ref<AdditionalFunctionUIElement>> elements;
    Engine::Tween fadeTween;
    Engine::Tween scaleTween;
};

}  // namespace Korvane::Gui

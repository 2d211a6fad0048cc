// The developer panel "CheatsMenu": seven tabs of buttons for trying things out in a running game. Its buttons are
// made at run time, and only a build with CHEATS_SUPPORTED has the code that makes them; without it the panel keeps
// only what the scene put in it, copies the active graphics preset when it opens and can relabel the achievements tab.
#pragma once

#include "engine/render/assets/pipeline_asset.h"
#include "framework/shell/camera/free_transform.h"
#include "interface/widgets/button.h"

namespace Korvane::Cheats {

class CheatsMenuHandler final : public Engine::Component {
public:
    using TextFunction = std::function<std::string()>;

    static void Describe(Engine::Type<CheatsMenuHandler>& type);

    /// Each child of the achievements tab that is named after an achievement shows that achievement's value.
    void OnUpdateAchievementsButtons();
    static void UpdateAchievementButton(Engine::Object& button);

    /// A button from the template under `container`, labelled by `text`, which it asks again after each click.
    Gui::Button& AddButton(Engine::Object& container, const std::function<void()>& click, const TextFunction& text);
    /// Relabels the button now, and each time the panel opens.
    void RelabelOnReset(Gui::Button& button, const TextFunction& text);

    Engine::Event<>& OnResetTexts() { return onResetTexts; }

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDestroy() override { onResetTexts.Clear(); }

private:
#ifdef CHEATS_SUPPORTED
    // Tabs
    void InitMainTab(Engine::Object& container);
    void InitTruckTab(Engine::Object& container);
    void InitLocatorsTab(Engine::Object& container);
    void InitObjectivesTab(Engine::Object& container);
    void InitAchievementsTab(Engine::Object& container);
    void InitQualityTab(Engine::Object& container);
    void InitTutorialTab(Engine::Object& container);

    // The main tab
    void AddFpsButton(Engine::Object& container);
    void AddLanguageButton(Engine::Object& container);
    void AddResolutionButton(Engine::Object& container);
    void AddFrameRateButton(Engine::Object& container);
    void AddPauseDayTimeButton(Engine::Object& container);
    void AddEnvironmentButtons(Engine::Object& container);
    void AddUnlockLevelsButtons(Engine::Object& container);
    void AddLogsButtons(Engine::Object& container);
    void AddGameProvingButton(Engine::Object& container);
    void AddPadButton(Engine::Object& container);
    void AddPadCheckButton(Engine::Object& container);
    void AddfreeCameraButtons(Engine::Object& container);
    void AddSwitchSteeringControlButton(Engine::Object& container);

    // The truck tab
    void AddTruckRepairButton(Engine::Object& container);
    void AddTruckRefuelButton(Engine::Object& container);
    void AddTruckResetFuelButton(Engine::Object& container);
    void AddTruckAddonsMenuButton(Engine::Object& container);

    void AddLocatorsButtons(Engine::Object& container);
    void AddObjectivesButtons(Engine::Object& container);
    void AddAchievementsButtons(Engine::Object& container);
    void AddTutorialButtons(Engine::Object& container);

    // The quality tab
    void AddMudLodsQualityButton(Engine::Object& container);
    void AddWaterLodsQualityButton(Engine::Object& container);
    void AddRenderQualityButton(Engine::Object& container);
    void AddLodBiasButton(Engine::Object& container);
    void AddMudPushResistanceButton(Engine::Object& container);
    void AddLayersButtons(Engine::Object& container);
    void AddSystemsButtons(Engine::Object& container);

    Tools::FreeTransform& FreeCamera();
    /// A button that shows only while a pad is connected.
    void ShowWhilePadConnected(Gui::Button& button);
#endif

    Engine::Ref<Engine::Object> mainTransform;
    Engine::Ref<Engine::Object> truckTransform;
    Engine::Ref<Engine::Object> locatorsTransform;
    Engine::Ref<Engine::Object> objectivesTransform;
    Engine::Ref<Engine::Object> achievementsTransform;
    Engine::Ref<Engine::Object> qualityTransform;
    Engine::Ref<Engine::Object> tutorialTransform;
    Engine::Ref<Gui::Button> buttonTemplate;
    Engine::Ref<Engine::Object> fpsTemplate;
    Engine::Ref<Tools::FreeTransform> freeCameraTemplate;
    std::shared_ptr<Engine::PipelineAsset> renderPipelineLow;
    std::shared_ptr<Engine::PipelineAsset> renderPipelineMedium;
    std::shared_ptr<Engine::PipelineAsset> renderPipelineHi;

    Engine::Ref<Engine::Object> fps;
    Engine::RoutineHandle padCheckRoutine;
    Engine::Ref<Tools::FreeTransform> freeCamera;
    Engine::Event<> onResetTexts;
};

/// The handlers of the buttons that open and close the panel. They do nothing in a build without CHEATS_SUPPORTED,
/// where the button that opens it does not show either.
class CheatsButtonHandler final : public Engine::Component {
public:
    static constexpr std::string_view cheatsMenuName = "CheatsMenu";

    static void Describe(Engine::Type<CheatsButtonHandler>& type);

    void OnShowCheatsMenu();
    void OnCloseCheatsMenu();

    void OnWake() override;

private:
    bool isHiddenWithoutCheats = false;  ///< For the button that opens the panel.
};

/// "Prefix 1 <u>2</u> 3": every entry's text, the current one underlined.
template <class T>
std::string CyclingLabel(std::string_view prefix, std::span<const std::pair<T, std::string_view>> entries,
                         const T& current) {
    std::string label(prefix);
    for (const auto& [value, text] : entries) {
        label += value == current ? fmt::format("<u>{}</u>", text) : std::string(text);
    }
    return label;
}

/// The entry after the current one, wrapping round; the first when none is current.
template <class T>
T NextEntry(std::span<const std::pair<T, std::string_view>> entries, const T& current) {
    for (size_t index = 0; index < entries.size(); ++index) {
        if (entries[index].first == current) {
            return entries[(index + 1) % entries.size()].first;
        }
    }
    return entries.front().first;
}

}  // namespace Korvane::Cheats

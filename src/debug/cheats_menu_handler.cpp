/*
 * Fills the panel's tabs with buttons on the first frame, each tab by its own Init method, and
 * keeps their labels current. AddButton sets a label at once and again on a click; a label
 * registered through RelabelOnReset is also refreshed when the panel is enabled, by way of
 * onResetTexts. Achievement labels take another path: the name of the child object picks the value
 * to show. A second, small component shows and closes the panel through the menu manager.
 */
#include "debug/cheats_menu_handler.h"

#include "debug/cheats_quality_level.h"
#include "interface/menus/menu_manager.h"
#include "interface/widgets/localization_components.h"
#include "progress/achievements_manager.h"

namespace Korvane::Cheats {

using namespace Engine;
using Achievements::AchievementsManager;
using Achievements::AchievementType;

namespace {

// The text function is asked on each call of the result, not here. The label is tested every time,
// since the button may have no Ui::Text below it.
std::function<void()> Relabeller(Gui::Button& button, const CheatsMenuHandler::TextFunction& text) {
    return [label = Ref(button.Owner().GetInChildren<Ui::Text>(Search::WithInactive)), text] {
        if (label) {
            label->SetText(text());
        }
    };
}

}  // namespace

void CheatsMenuHandler::Describe(Type<CheatsMenuHandler>& type) {
    type.Field("mainTransform", &CheatsMenuHandler::mainTransform)
        .Field("truckTransform", &CheatsMenuHandler::truckTransform)
        .Field("locatorsTransform", &CheatsMenuHandler::locatorsTransform)
        .Field("objectivesTransform", &CheatsMenuHandler::objectivesTransform)
        .Field("achievementsTransform", &CheatsMenuHandler::achievementsTransform)
        .Field("qualityTransform", &CheatsMenuHandler::qualityTransform)
        .Field("tutorialTransform", &CheatsMenuHandler::tutorialTransform)
        .Field("buttonTemplate", &CheatsMenuHandler::buttonTemplate)
        .Field("fpsTemplate", &CheatsMenuHandler::fpsTemplate)
        .Field("freeCameraTemplate", &CheatsMenuHandler::freeCameraTemplate)
        .Field("renderPipelineLow", &CheatsMenuHandler::renderPipelineLow)
        .Field("renderPipelineMedium", &CheatsMenuHandler::renderPipelineMedium)
        .Field("renderPipelineHi", &CheatsMenuHandler::renderPipelineHi)
        .Method("OnUpdateAchievementsButtons", &CheatsMenuHandler::OnUpdateAchievementsButtons);
}

void CheatsMenuHandler::OnEnable() {
    // The preset comes first because labels of the quality tab read their numbers from it; raised
    // the other way round, the event would show the values from before.
    CheatsQualityLevel::Instance()->ResetToActiveQualityLevel();
    onResetTexts.Raise();
}

void CheatsMenuHandler::OnFirstFrame() {
#ifdef CHEATS_SUPPORTED
    const std::pair<Ref<Object>, void (CheatsMenuHandler::*)(Object&)> tabs[] = {
        {mainTransform, &CheatsMenuHandler::InitMainTab},
        {truckTransform, &CheatsMenuHandler::InitTruckTab},
        {locatorsTransform, &CheatsMenuHandler::InitLocatorsTab},
        {objectivesTransform, &CheatsMenuHandler::InitObjectivesTab},
        {achievementsTransform, &CheatsMenuHandler::InitAchievementsTab},
        {qualityTransform, &CheatsMenuHandler::InitQualityTab},
        {tutorialTransform, &CheatsMenuHandler::InitTutorialTab},
    };
    for (const auto& [container, init] : tabs) {
        // A tab whose container is unset is skipped, so an Init method can rely on getting an
        // object.
        if (container) {
            (this->*init)(*container);
        }
    }
#endif
}

void CheatsMenuHandler::OnUpdateAchievementsButtons() {
    if (!achievementsTransform) {
        return;
    }
    for (const auto& child : achievementsTransform->Children()) {
        UpdateAchievementButton(*child);
    }
}

// The object's name is the key: a child whose name is no AchievementType keeps its text. A value
// of 3.14159 appears as the name followed by 3.14.
void CheatsMenuHandler::UpdateAchievementButton(Object& button) {
    const auto& achievements = AchievementsManager::Instance();
    const std::optional<AchievementType> kind = EnumFromName<AchievementType>(button.Name());
    auto* label = button.GetInChildren<Ui::Text>(Search::WithInactive);
    if (achievements && kind && label) {
        label->SetText(fmt::format("{} {:.2f}", button.Name(), achievements->GetValue(*kind)));
    }
}

Gui::Button& CheatsMenuHandler::AddButton(Object& container, const std::function<void()>& click,
                                          const TextFunction& text) {
    // Needs buttonTemplate to be set, as the new button is a copy of it.
    Gui::Button& button = Instantiate(*buttonTemplate, {.parent = &container});
    // The label is the panel's own, in no language.
    for (LocalizationComponentBase* localizer :
         button.Owner().GetAllInChildren<LocalizationComponentBase>(Search::WithInactive)) {
        localizer->DestroyNow();
    }
    const std::function<void()> relabel = Relabeller(button, text);
    // Called once by hand, so that the template's own text does not stay until the first click.
    relabel();
    // The action is added ahead of the relabelling, which has to read the state that the click
    // leaves behind.
    button.OnClick().Add(&button, click);
    button.OnClick().Add(&button, relabel);
    return button;
}

void CheatsMenuHandler::RelabelOnReset(Gui::Button& button, const TextFunction& text) {
    // Only adds the handler; the present text was already set by AddButton.
    onResetTexts.Add(&button, Relabeller(button, text));
}

void CheatsButtonHandler::Describe(Type<CheatsButtonHandler>& type) {
    type.Field("isHiddenWithoutCheats", &CheatsButtonHandler::isHiddenWithoutCheats)
        .Method("OnShowCheatsMenu", &CheatsButtonHandler::OnShowCheatsMenu)
        .Method("OnCloseCheatsMenu", &CheatsButtonHandler::OnCloseCheatsMenu);
}

void CheatsButtonHandler::OnWake() {
#ifndef CHEATS_SUPPORTED
    // The flag is off by default, so a button has to ask for this; one that does not stays
    // visible.
    if (isHiddenWithoutCheats) {
        Owner().SetActive(false);
    }
#endif
}

void CheatsButtonHandler::OnShowCheatsMenu() {
#ifdef CHEATS_SUPPORTED
    const auto& menus = Gui::MenuManager::Instance();
    // A menu that is already showing is not shown a second time.
    if (menus && !menus->IsMenuShowing(cheatsMenuName)) {
        menus->Show(std::string(cheatsMenuName));
    }
#endif
}

void CheatsButtonHandler::OnCloseCheatsMenu() {
#ifdef CHEATS_SUPPORTED
    const auto& menus = Gui::MenuManager::Instance();
    if (menus && menus->IsMenuShowing(cheatsMenuName)) {
        menus->Close(std::string(cheatsMenuName));
    }
#endif
}

}  // namespace Korvane::Cheats

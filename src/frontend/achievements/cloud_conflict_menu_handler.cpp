/*
 * Lets the player settle a conflict between two saved versions. OnWake arranges a delayed
 * subscription to the conflict event; OnConflict keeps both versions, writes a summary of each and
 * shows the menu. Choosing a side only stores it and enables the confirm button, and confirming
 * closes the menu and passes the chosen version to the cloud save service. The summaries read the
 * states from each version, not from the running game's progress.
 */
#include "frontend/achievements/cloud_conflict_menu_handler.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/tools/invoke_tools.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/levels_manager.h"
#include "progress/achievements.h"

namespace Korvane::Gui {

using namespace Engine;
using Achievements::AchievementData;
using Achievements::AchievementType;
using Vek::Services::ISaveKeys;
using Vek::Services::Localize;
using Vek::Services::ServicesManager;

namespace {

int CompletedAchievements(const ISaveKeys& version) {
    int count = 0;
    // Relies on the kinds running from 0 without gaps, with NUM_ACHIEVEMENTS after the last. A
    // kind without a saved state counts as not completed.
    for (int kind = 0; kind < static_cast<int>(AchievementType::NUM_ACHIEVEMENTS); ++kind) {
        const auto state =
            version.GetObject<AchievementData::AchievementState>(SaveKeyOf(static_cast<AchievementType>(kind)));
        count += state && state->IsCompleted() ? 1 : 0;
    }
    return count;
}

int FinishedLevels(const ISaveKeys& version) {
    int count = 0;
    // The list of levels comes from the running game and only their states from `version`. Without
    // a levels manager the count is 0.
    if (const auto& levels = Level::LevelsManager::Instance()) {
        for (const auto& level : levels->Levels()) {
            const auto state = version.GetObject<Level::SinglePlayerConfiguration::State>(level->SaveKeyState());
            // A saved state alone is not enough: a level whose best points are 0 is not counted.
            count += state && state->BestBalancePoints() > 0 ? 1 : 0;
        }
    }
    return count;
}

int FinishedChallenges(const ISaveKeys& version) {
    int count = 0;
    if (const auto& levels = Level::LevelsManager::Instance()) {
        for (const auto& challenge : levels->Challenges()) {
            const auto state =
                version.GetObject<Level::LevelMainObjectivesState>(challenge->MainObjectives().SaveKey());
            // Here the mark of completion is a time above 0.
            count += state && state->CompletedTime() > 0.0f ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

void CloudConflictMenuHandler::Describe(Type<CloudConflictMenuHandler>& type) {
    type.Field("confirmButton", &CloudConflictMenuHandler::confirmButton)
        .Field("leftSelected", &CloudConflictMenuHandler::leftSelected)
        .Field("rightSelected", &CloudConflictMenuHandler::rightSelected)
        .Field("leftText", &CloudConflictMenuHandler::leftText)
        .Field("rightText", &CloudConflictMenuHandler::rightText)
        .Method("OnMenuShowed", &CloudConflictMenuHandler::OnMenuShowed)
        .Method("OnLeftSaveSelected", &CloudConflictMenuHandler::OnLeftSaveSelected)
        .Method("OnRightSaveSelected", &CloudConflictMenuHandler::OnRightSaveSelected)
        .Method("OnConfirmButton", &CloudConflictMenuHandler::OnConfirmButton);
}

void CloudConflictMenuHandler::OnWake() {
    const auto& services = ServicesManager::Instance();
    if (!services) {
        return;
    }
    // A conflict that is pending already is told at once, when the menus are all in place.
    const Ref<CloudConflictMenuHandler> self = this;
    Vek::Tools::InvokeTools::Invoke(
        *services,
        [self] {
            // The handler may be gone before the delayed call runs, and is then not subscribed.
            if (self) {
                ServicesManager::Instance()->CloudSave().OnConflict().Add(self.Get(),
                                                                          &CloudConflictMenuHandler::OnConflict);
            }
        },
        smallestFloat);
}

void CloudConflictMenuHandler::OnDestroy() {
    if (const auto& services = ServicesManager::Instance()) {
        // Matches the owner given to Add, so that the event does not call a destroyed handler.
        services->CloudSave().OnConflict().RemoveOwnedBy(this);
    }
}

void CloudConflictMenuHandler::OnConflict(const SaveVersion& left, const SaveVersion& right) {
    leftSave = left;
    rightSave = right;
    // A missing version leaves its text as it was.
    if (left) {
        UpdateSaveText(*left, leftText.Get());
    }
    if (right) {
        UpdateSaveText(*right, rightText.Get());
    }
    // Comes last, so that the menu opens with its summaries written.
    MenuManager::Instance()->Show(Owner().Name());
}

void CloudConflictMenuHandler::UpdateSaveText(const ISaveKeys& version, Ui::Text* text) {
    if (!text) {
        return;
    }
    text->SetText(Format("{0}: {1}\n{2}: {3}\n{4}: {5}", Localize("ui_conflict_achievements"),
                         CompletedAchievements(version), Localize("ui_conflict_leveles"), FinishedLevels(version),
                         Localize("ui_conflict_challenges"), FinishedChallenges(version)));
}

void CloudConflictMenuHandler::OnMenuShowed() {
    // Each opening starts with no side marked, and only Select makes the button usable.
    SetConfirmUsable(false);
    if (leftSelected) {
        leftSelected->Owner().SetActive(false);
    }
    if (rightSelected) {
        rightSelected->Owner().SetActive(false);
    }
}

void CloudConflictMenuHandler::OnLeftSaveSelected() {
    Select(leftSave, true);
}

void CloudConflictMenuHandler::OnRightSaveSelected() {
    Select(rightSave, false);
}

void CloudConflictMenuHandler::Select(const SaveVersion& version, bool isLeft) {
    selectedSave = version;
    if (leftSelected) {
        leftSelected->Owner().SetActive(isLeft);
    }
    if (rightSelected) {
        rightSelected->Owner().SetActive(!isLeft);
    }
    SetConfirmUsable(true);
}

void CloudConflictMenuHandler::SetConfirmUsable(bool usable) {
    if (confirmButton) {
        confirmButton->SetButtonEnabled(usable);
        confirmButton->SetInteractable(usable);
    }
}

void CloudConflictMenuHandler::OnConfirmButton() {
    // The choice is taken out below, so a second press does nothing.
    if (!selectedSave) {
        return;
    }
    SetConfirmUsable(false);
    MenuManager::Instance()->Close(Owner().Name());
    // The fields are emptied before the conflict is resolved, so the versions of a new conflict
    // raised during that call would not be wiped.
    leftSave = nullptr;
    rightSave = nullptr;
    ServicesManager::Instance()->CloudSave().ResolveConflict(std::exchange(selectedSave, nullptr));
}

}  // namespace Korvane::Gui

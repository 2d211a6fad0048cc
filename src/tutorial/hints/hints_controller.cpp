/*
 * Creates the objective and restore panels once under the HUD, and a new animated panel for each
 * text shown beside a hint. The tutorial manager's events drive the restore panel: a stuck truck
 * shows it, while a truck that moves or is restored hides it. The other two panels are switched
 * inactive while the restore panel is up and active again when it is hidden. The operations test
 * their panel first, so a call for one that was not made does nothing.
 */
#include "tutorial/hints/hints_controller.h"

#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/tutorial_access.h"

namespace Korvane::Tutorial {

using namespace Engine;

void HintsController::Describe(Type<HintsController>& type) {
    type.Field("animatedHintTemplate", &HintsController::animatedHintTemplate)
        .Field("objectiveHintTemplate", &HintsController::objectiveHintTemplate)
        .Field("restoreHintTemplate", &HintsController::restoreHintTemplate)
        .Method("ShowAnimatedHint", &HintsController::ShowAnimatedHint)
        .Method("HideAnimatedHint", &HintsController::HideAnimatedHint)
        .Method("HideAnimatedHintImmediate", &HintsController::HideAnimatedHintImmediate)
        .Method("ShowObjectiveHint", &HintsController::ShowObjectiveHint)
        .Method("HideObjectiveHint", &HintsController::HideObjectiveHint)
        .Method("HideObjectiveHintImmediate", &HintsController::HideObjectiveHintImmediate)
        .Method("ShowRestoreHint", &HintsController::ShowRestoreHint)
        .Method("HideRestoreHint", &HintsController::HideRestoreHint)
        .Method("HideRestoreHintImmediate", &HintsController::HideRestoreHintImmediate)
        .Method("HideAll", &HintsController::HideAll);
}

void HintsController::OnFirstFrame() {
    const auto& hud = Gui::GameHud::Instance();
    // Without a HUD neither the two lasting panels nor the event handlers are set up.
    if (!hud) {
        Log::Error("The tutorial's text panels find no HUD");
        return;
    }
    if (objectiveHintTemplate) {
        objectiveHint = &Instantiate(*objectiveHintTemplate, {.parent = &hud->Owner()});
    }
    if (restoreHintTemplate) {
        restoreHint = &Instantiate(*restoreHintTemplate, {.parent = &hud->Owner()});
    }
    if (const auto& manager = TutorialManager::Instance()) {
        manager->OnTruckStuck.Add(this, &HintsController::ShowRestoreHint);
        manager->OnTruckMoved.Add(this, &HintsController::HideRestoreHint);
        manager->OnRestoreOnLastCheckPoint.Add(this, &HintsController::HideRestoreHint);
        manager->OnTutorialFailed.Add(this, &HintsController::HideAll);
    }
}

const TextHintData* HintsController::DataOf(const Object* hintData) {
    const TextHintData* data = hintData ? hintData->Get<TextHintData>() : nullptr;
    if (!data) {
        Log::Error("The tutorial was asked to show a text without its data");
    }
    return data;
}

void HintsController::ShowAnimatedHint(Object* hintData) {
    const TextHintData* data = DataOf(hintData);
    if (!data || !animatedHintTemplate) {
        return;
    }
    const auto& menus = Gui::MenuManager::Instance();
    // The map counts as a parent only while it shows; otherwise the HUD takes the panel, and with
    // no HUD either it gets no parent.
    const Gui::MenuComponent* map = menus && menus->IsMenuShowing("MapMenu") ? menus->GetMenu("MapMenu") : nullptr;
    const auto& hud = Gui::GameHud::Instance();
    Object* parent = map ? &map->Owner() : hud ? &hud->Owner() : nullptr;
    animatedHint = &Instantiate(*animatedHintTemplate, {.parent = parent});
    // The hint's stage takes precedence: data that names both a stage and a place such as
    // BackToGarage is laid out for the stage.
    if (data->PrimariDescriptor() != HintStage::None) {
        animatedHint->Show(data->LocilizedString(), data->PrimariDescriptor(), data->IsPreferredSize());
    } else if (data->SecondaryDescriptor() != TextHintData::NonAnimationStage::None) {
        animatedHint->Show(data->LocilizedString(), data->SecondaryDescriptor(), data->IsPreferredSize());
    }
}

void HintsController::HideAnimatedHint() {
    if (animatedHint) {
        animatedHint->Hide();
    }
}

void HintsController::HideAnimatedHintImmediate() {
    if (animatedHint) {
        animatedHint->HideImmediate();
    }
}

void HintsController::ShowObjectiveHint(Object* hintData) {
    if (restoreHint) {
        // This happens before the data is checked, so the restore hint goes away even when there
        // is no text to show.
        restoreHint->Hide();
    }
    const TextHintData* data = DataOf(hintData);
    if (objectiveHint && data) {
        // The panel may still be inactive from ShowRestoreHint, and its Show starts a routine,
        // which needs an active object.
        objectiveHint->Owner().SetActive(true);
        objectiveHint->Show(data->LocilizedString(), data->IsPreferredSize());
    }
}

void HintsController::HideObjectiveHint() {
    if (objectiveHint) {
        objectiveHint->Hide();
    }
}

void HintsController::HideObjectiveHintImmediate() {
    if (objectiveHint) {
        objectiveHint->HideImmediate();
    }
}

// Switching a panel off ends its routines. The objective panel takes up its menu watch and any
// waiting text again when it is switched back on.
void HintsController::SetOtherViewersActive(bool active) {
    if (animatedHint) {
        animatedHint->Owner().SetActive(active);
    }
    if (objectiveHint) {
        objectiveHint->Owner().SetActive(active);
    }
}

void HintsController::ShowRestoreHint() {
    SetOtherViewersActive(false);
    if (restoreHint) {
        restoreHint->Show();
    }
}

// Runs whenever the truck moves or is restored, whether or not the hint is up. If it is not, the
// others are simply set active again and the fade goes from 0 to 0.
void HintsController::HideRestoreHint() {
    SetOtherViewersActive(true);
    if (restoreHint) {
        restoreHint->Hide();
    }
}

void HintsController::HideRestoreHintImmediate() {
    if (restoreHint) {
        restoreHint->HideImmediate();
    }
}

// The immediate variants write alpha and scale directly, without a tween or routine, so they also
// work on panels that are inactive at the time. The others are not reactivated here; that is left
// to HideRestoreHint or, for the objective panel, to the next ShowObjectiveHint.
void HintsController::HideAll() {
    Guide::DestroyArrows();
    HideAnimatedHintImmediate();
    HideObjectiveHintImmediate();
    HideRestoreHintImmediate();
}

}  // namespace Korvane::Tutorial

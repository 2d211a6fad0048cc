// The trailer lessons: hitching it from the truck-functions menu, and the camera's flight over it.
#include "engine/physics/joint.h"
#include "engine/render/rig/orbit_rig.h"
#include "engine/render/rig/rig_extension.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/guidance/tutorial_access.h"
#include "tutorial/handlers/action_handler.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Physics::Trucks::TruckControl;

namespace {

constexpr float flightDelay = 0.5f;    ///< Real seconds before the camera takes off.
constexpr float flightSeconds = 1.0f;  ///< Each leg of the flight.
constexpr float hudFadeSeconds = 0.5f;
constexpr float orbitAngle = 175.0f;     ///< Degrees about the truck: almost in front of it, looking back.
constexpr float orbitHeight = 0.4f;      ///< Between the bottom and the top orbit.
constexpr float flightRise = 2.5f;       ///< Metres up.
constexpr float flightDistance = 15.0f;  ///< Metres back from the truck.

Physics::Trucks::TruckTrailer* FirstTrailer() {
    const auto& trailers = Physics::Trucks::TrailersManager::Instance();
    if (!trailers || trailers->Trailers().empty()) {
        return nullptr;
    }
    return trailers->Trailers().front().Get();
}

void SetHudInteractable(bool interactable) {
    const auto& hud = Gui::GameHud::Instance();
    if (auto* group = hud ? hud->Owner().Get<Ui::CanvasGroup>() : nullptr) {
        group->SetInteractable(interactable);
    }
}

Tween FadeHud(float alpha) {
    const auto& hud = Gui::GameHud::Instance();
    Ui::CanvasGroup* group = hud ? hud->Owner().Get<Ui::CanvasGroup>() : nullptr;
    if (!group) {
        return {};
    }
    return Tweens::To(*group, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, alpha, hudFadeSeconds)
        .SetEase(Ease::InOutQuad)
        .InRealTime();
}

void SetCameraInput(bool enabled) {
    if (const auto& control = TruckControl::Instance()) {
        control->SetCameraInputEnable(enabled);
    }
}

/// Moves one component of the offset there and, after a pause, back to 0.
Tween OffsetThereAndBack(CameraOffset& offset, int axis, float there) {
    const Ref<CameraOffset> target(&offset);
    const float start = offset.offset[axis];
    const auto apply = [target, axis](float value) {
        if (target) {
            target->offset[axis] = value;
        }
    };
    return Tweens::Sequence(offset)
        .Append(Tweens::Run(offset, start, there, flightSeconds, apply).SetEase(Ease::InOutQuad))
        .AppendInterval(flightSeconds)
        .Append(Tweens::Run(offset, there, 0.0f, flightSeconds, apply).SetEase(Ease::InOutQuad))
        .InRealTime();
}

void TurnRig(OrbitRig& rig, RigAxis OrbitRig::*axis, float end) {
    const Ref<OrbitRig> target(&rig);
    Tweens::Run(rig, (rig.*axis).Value(), end, flightSeconds,
                [target, axis](float value) {
                    if (target) {
                        (target.Get()->*axis).SetValue(value);
                    }
                })
        .SetEase(Ease::InOutQuad)
        .InRealTime();
}

}  // namespace

void ActionHandler::OnAttachTrailerClick(Gui::AdditionalFunctionUIElement&) {
    Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    if (!truck) {
        return;
    }
    if (FixedJoint* pin = SequenceManager::TruckPin(*truck)) {
        pin->Destroy();
    }
    truck->OnAttachedTrailer().Remove(this, &ActionHandler::OnAttachedTrailer);
    truck->OnAttachedTrailer().Add(this, &ActionHandler::OnAttachedTrailer);
}

void ActionHandler::OnFunctionsMenuShowed() {
    const auto& menus = Gui::MenuManager::Instance();
    Gui::MenuComponent* functions = menus ? menus->GetMenu("AdditionalFunctionsMenu") : nullptr;
    if (!functions) {
        return;
    }
    for (Gui::AdditionalFunctionUIElement* element :
         functions->Owner().GetAllInChildren<Gui::AdditionalFunctionUIElement>(Search::WithInactive)) {
        if (element->Data().functionType == Gui::AdditionalFunction::ATTACH_TRAILER) {
            element->OnClick().Remove(this, &ActionHandler::OnAttachTrailerClick);
            element->OnClick().Add(this, &ActionHandler::OnAttachTrailerClick);
        }
    }
}

void ActionHandler::OnAttachedTrailer(Physics::Trucks::TruckTrailer*) {
    Physics::Trucks::TruckTrailer* trailer = FirstTrailer();
    if (!trailer) {
        return;
    }
    for (FixedJoint* joint : trailer->Owner().GetAllInChildren<FixedJoint>(Search::WithInactive)) {
        if (!joint->ConnectedBody()) {
            joint->Destroy();
        }
    }
}

void ActionHandler::OnTrailerStageCameraFlyStageStart() {
    if (Physics::Trucks::TruckTrailer* trailer = FirstTrailer()) {
        Physics::Trucks::TruckAddon& addon = trailer->Addon();
        const auto& logs = addon.AvailableLogs();
        if (!logs.empty() && logs.front()) {
            // A fresh load that the player has not lost: the old one goes quietly, the new one is watched. Only the
            // tutorial's own watch is taken off; the add-on's hold on its load must stay, or it would go on counting
            // the dropped bundle as loaded.
            TutorialManager::WatchLogsLoss(*logs.front(), false);
            addon.RemovePlacedLogs();
            const Physics::Trucks::LogsResult result = addon.TryLogsLoadAutomatic(
                Physics::Trucks::TruckAddon::LogsType::SHORT, Physics::Trucks::TruckAddon::LogsResultMessageType::None);
            if (result == Physics::Trucks::LogsResult::Done && addon.PlacedLogs()) {
                TutorialManager::WatchLogsLoss(*addon.PlacedLogs(), true);
            } else {
                Log::Error("The tutorial cannot load the trailer again ({})", EnumName(result));
            }
        }
    }
    if (HUDButtons* buttons = Guide::Buttons()) {
        // Unlocked first, so that the lock leaves it at exactly half its alpha.
        buttons->SetPresetState(HUDButtons::Preset::Transmission, true);
        buttons->SetPresetState(HUDButtons::Preset::Transmission, false);
    }
    Tweens::DelayedCall(*this, flightDelay, [this] { FlyOverTrailer(); });
}

void ActionHandler::FlyOverTrailer() {
    Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    OrbitRig* rig = truck ? truck->Owner().GetInChildren<OrbitRig>(Search::WithInactive) : nullptr;
    if (!rig) {
        Log::Error("The tutorial's trailer flight finds no camera rig on the truck");
        if (const auto& sequences = SequenceManager::Instance()) {
            sequences->Next();  // The lesson goes on without its view rather than hang.
        }
        return;
    }
    TurnRig(*rig, &OrbitRig::xAxis, orbitAngle);
    TurnRig(*rig, &OrbitRig::yAxis, orbitHeight);
    CameraOffset& offset = rig->Owner().Add<CameraOffset>();
    SetHudInteractable(false);
    FadeHud(0.0f);
    SetCameraInput(false);
    OffsetThereAndBack(offset, 1, flightRise);
    OffsetThereAndBack(offset, 2, -flightDistance).OnComplete([this] {
        FadeHud(1.0f).OnComplete([this] {
            Tweens::DelayedCall(*this, 0.0f, [] {
                if (const auto& sequences = SequenceManager::Instance()) {
                    sequences->Next();
                }
                SetHudInteractable(true);
                SetCameraInput(true);
            });
        });
    });
}

}  // namespace Korvane::Tutorial

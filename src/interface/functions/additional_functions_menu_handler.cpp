/*
 * Builds the truck functions ring afresh at each opening and carries out the entry that is picked.
 * OnMenuShowed takes a snapshot of the active truck, resolves it into a list of functions and
 * spawns one element for each, keeping both lists in the same order. A click first asks the menu
 * manager to hide the ring, then runs the handler found in actionListeners. Some handlers act on
 * the truck directly, while changing trucks, repair and fuel place Selector markers over nearby
 * trucks and leave the rest to them. Show blocks truck and camera input, and Hide gives both back,
 * so the two must stay paired.
 */
#include "interface/functions/additional_functions_menu_handler.h"

#include "engine/core/names.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "progress/achievements_manager.h"
#include "trucks/addons/crane.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/cart_pack_handler.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;
using enum AdditionalFunction;

namespace {

// The ring shrinks from this scale to 1 when it opens and grows back to it when it closes.
constexpr float showScale = 1.2f;

// Null when no truck is active, so each caller checks the result before using it.
Truck* ActiveTruck() {
    return Physics::Trucks::FindActiveTruck();
}

}  // namespace

void AdditionalFunctionsMenuHandler::Describe(Type<AdditionalFunctionsMenuHandler>& type) {
    type.Field("element", &AdditionalFunctionsMenuHandler::element)
        .Field("radius", &AdditionalFunctionsMenuHandler::radius)
        .Field("additionalFunctions", &AdditionalFunctionsMenuHandler::additionalFunctions)
        .Field("contentParent", &AdditionalFunctionsMenuHandler::contentParent)
        .Field("selectorTemplate", &AdditionalFunctionsMenuHandler::selectorTemplate)
        .Field("animationContainer", &AdditionalFunctionsMenuHandler::animationContainer)
        .Method("OnMenuShowed", &AdditionalFunctionsMenuHandler::OnMenuShowed)
        .Method("OnMenuHided", &AdditionalFunctionsMenuHandler::OnMenuHided)
        .Method("OnCloseMenu", &AdditionalFunctionsMenuHandler::OnCloseMenu);
}

void AdditionalFunctionsMenuHandler::OnWake() {
    // The flag is static and outlives this component, so without the reset a level that turned it
    // off would also lock the entry in the next one.
    truckCanBeChanged = true;
    // Crane, loader and skidder blade share OnCrane, since the add-on in the entry's data tells
    // them apart. RESTORE_IN_GARAGE has no handler here, and Spawn copes with a missing one by
    // adding just the hiding listener.
    actionListeners = {
        {STOP_ENGINE, &AdditionalFunctionsMenuHandler::OnStopEngine},
        {CHANGE_TRUCK, &AdditionalFunctionsMenuHandler::OnChangeTruck},
        {ATTACH_TRAILER, &AdditionalFunctionsMenuHandler::OnTrailerAttach},
        {DETACH_TRAILER, &AdditionalFunctionsMenuHandler::OnTrailerDetach},
        {REPAIR, &AdditionalFunctionsMenuHandler::OnRepair},
        {FUEL, &AdditionalFunctionsMenuHandler::OnFuel},
        {CRANE, &AdditionalFunctionsMenuHandler::OnCrane},
        {WINCH_DRIVE_MODE, &AdditionalFunctionsMenuHandler::OnWinchDriveMode},
        {WINCH_PULL_MODE, &AdditionalFunctionsMenuHandler::OnWinchPullMode},
        {LOADER, &AdditionalFunctionsMenuHandler::OnCrane},
        {PACK, &AdditionalFunctionsMenuHandler::OnPack},
        {UNPACK, &AdditionalFunctionsMenuHandler::OnUnpack},
        {SKIDDER_BLADE, &AdditionalFunctionsMenuHandler::OnCrane},
    };
}

// Opening and closing

TruckSituation AdditionalFunctionsMenuHandler::ActiveTruckSituation() const {
    TruckSituation situation;
    Truck* truck = ActiveTruck();
    if (!truck) {
        // Without an active truck the defaults stand: engine off, no winch, no add-ons and no
        // trailer.
        return situation;
    }
    const auto& control = TruckControl::Instance();
    situation.isEngineStarted = truck->IsEngineEnabled(true);
    situation.isWinchDriveMode = control && control->IsWinchDriveMode();
    const auto& winch = WinchManager::Instance();
    // IsTruckWinched is asked only once a current winch is known to exist.
    situation.isTruckWinched = winch && winch->HasCurrentWinch() && winch->IsTruckWinched();
    situation.addons = Ports::PlacedAddons(*truck);
    situation.trailer = Ports::ActiveTrailerOf(*truck);
    // The search for an attach point is skipped while a trailer is attached, so the flag then
    // stays false whatever is nearby.
    situation.isAttachPointNear =
        situation.trailer.kind == Ports::TrailerKind::None && Ports::IsAttachPointNear(*truck);
    return situation;
}

void AdditionalFunctionsMenuHandler::OnMenuShowed() {
    if (contentParent) {
        for (const auto& child : contentParent->Children()) {
            child->Destroy();
        }
    }
    functions = ResolveAvailableAdditionalFunctions(ActiveTruckSituation());
    // Sized before the loop because Spawn writes its element at the entry's index; entries that
    // fail to spawn stay null. Spawn also takes the number of sectors from functions, which must
    // therefore be complete by now.
    elements.assign(functions.size(), nullptr);
    for (size_t i = 0; i < functions.size(); ++i) {
        Spawn(functions[i], static_cast<int>(i));
    }
    // This relies on the entry for changing trucks being first in the resolved list. If that order
    // changes, another function would be disabled instead.
    if (!truckCanBeChanged && !elements.empty() && elements.front() && elements.front()->Button()) {
        elements.front()->Button()->SetButtonEnabled(false);
    }
    // The first entry draws on top. The last opening's entries are still there until the end of the frame.
    if (!elements.empty() && elements.front()) {
        elements.front()->Owner().SetAsLastSibling();
    }
    Show();
}

// Finds the authored look of a function, or null if there is none. The pointer leads into
// additionalFunctions, so callers copy the record before changing it.
const AdditionalFunctionData* AdditionalFunctionsMenuHandler::RecordOf(AdditionalFunction function) const {
    const auto record = std::ranges::find(additionalFunctions, function, &AdditionalFunctionData::functionType);
    return record == additionalFunctions.end() ? nullptr : &*record;
}

void AdditionalFunctionsMenuHandler::Spawn(const FunctionEntry& entry, int index) {
    if (!element || !contentParent) {
        return;
    }
    const int count = static_cast<int>(functions.size());
    // With four entries a sector is 90 degrees. Entry 1 is centred on 90, to the right, and begins
    // at 45; entry 0 is centred on up and begins at -45.
    const float sector = 360.0f / static_cast<float>(count);
    const float angle = sector * static_cast<float>(index);
    AdditionalFunctionData data;
    if (const AdditionalFunctionData* record = RecordOf(entry.function)) {
        data = *record;
    }
    // Set even when a record was found or missing: a default record says REPAIR, which would make
    // the caption and the markers treat any unlisted function as a repair. The add-on comes from
    // the entry because it differs from one opening to the next.
    data.functionType = entry.function;
    data.truckAddon = entry.addon;
    auto& spawned = Instantiate(*element, {.parent = contentParent.Get()});
    // Named by kind, so that a guide can point at one.
    spawned.Owner().SetName(fmt::format("{} - {}", spawned.Owner().Name(), EnumName(entry.function)));
    spawned.SetData(data);
    // Added before the action so that the ring is hidden, and input handed back, before the action
    // starts.
    spawned.OnClick().Add(this, &AdditionalFunctionsMenuHandler::HideImmediate);
    if (const auto action = actionListeners.find(entry.function); action != actionListeners.end()) {
        spawned.OnClick().Add(this, action->second);
    }
    spawned.Show(angle - sector / 2.0f, angle, radius, count);
    elements[static_cast<size_t>(index)] = &spawned;
}

void AdditionalFunctionsMenuHandler::Show() {
    if (animationContainer) {
        if (auto* group = animationContainer->Get<Ui::CanvasGroup>()) {
            group->SetAlpha(0.0f);
            // Entries can't be clicked until the one-second fade has finished, although the
            // scaling ends after 0.7 seconds.
            group->SetInteractable(false);
            fadeTween = Tweens::To(*group, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 1.0f, 1.0f)
                            .InRealTime()
                            .OnComplete([group = Ref<Ui::CanvasGroup>(group)] {
                                if (group) {
                                    group->SetInteractable(true);
                                }
                            });
        }
        animationContainer->SetLocalScale(Vec3(showScale));
        scaleTween = Tweens::Scale(*animationContainer, Vec3(1.0f), 0.7f).InRealTime();
    }
    // While the ring is open the left stick chooses an entry, so the truck and the camera must not
    // respond to input as well.
    if (const auto& control = TruckControl::Instance()) {
        control->SetBlockUserInput(true);
        control->SetCameraInputEnable(false);
    }
}

void AdditionalFunctionsMenuHandler::Hide() {
    if (animationContainer) {
        if (auto* group = animationContainer->Get<Ui::CanvasGroup>()) {
            // A fade-in still running would keep pulling the alpha towards 1 and would make the
            // group interactable again at its end.
            fadeTween.Kill();
            fadeTween =
                Tweens::To(*group, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 0.0f, 0.25f).InRealTime();
        }
        scaleTween = Tweens::Scale(*animationContainer, Vec3(showScale), 0.15f).InRealTime();
    }
    if (const auto& control = TruckControl::Instance()) {
        control->SetBlockUserInput(false);
        control->SetCameraInputEnable(true);
    }
    // An empty list stops ChooseWithStick while the ring is hidden. The element objects stay under
    // contentParent until the next opening, so the clicked one can still be handed to its action.
    elements.clear();
}

void AdditionalFunctionsMenuHandler::OnCloseMenu() {
    if (const auto& hud = GameHud::Instance()) {
        hud->OnAdditionalFunctionsBtnHandler();
    }
}

void AdditionalFunctionsMenuHandler::HideImmediate(AdditionalFunctionUIElement& /*element*/) {
    // Goes through the menu manager by name instead of calling Hide, which is reached through
    // OnMenuHided.
    if (const auto& menus = MenuManager::Instance()) {
        menus->Hide(std::string(menuName));
    }
}

std::string AdditionalFunctionsMenuHandler::GetAdvancedFunctionsStringFromAddon(
    const Physics::Trucks::TruckAddon& addon) {
    using CraneType = Physics::Trucks::Crane::CraneType;
    // Localises the ids and puts them into the pattern in order, so a pattern needs as many
    // placeholders as there are ids.
    const auto list = [](std::string_view pattern, std::initializer_list<std::string_view> ids) {
        std::vector<std::string> names;
        for (const std::string_view id : ids) {
            names.push_back(Vek::Services::Localize(id));
        }
        return FormatList(pattern, std::span<const std::string>(names));
    };
    const auto* crane = addon.Owner().Get<Physics::Trucks::Crane>();
    // A crane decides the text when there is one; the cart handler is looked for only on add-ons
    // without a crane.
    if (!crane) {
        return addon.Owner().Get<Physics::Trucks::CartPackHandler>() ? Vek::Services::Localize("game_cart_pack")
                                                                     : std::string();
    }
    switch (crane->Type()) {
        case CraneType::FULL:
            return list("{0}, {1}, {2}, {3}, {4}", {"game_crane_grab", "game_anchors_position", "game_anchors_push",
                                                    "game_crane_grappler", "game_crane"});
        case CraneType::LOADER:
            return list("{0}, {1}, {2}", {"game_loader_grab", "game_loader", "game_crane_grappler"});
        case CraneType::SKIDDER_CRANE:
            return list("{0}, {1}, {2}", {"game_crane_grab", "game_crane", "game_crane_grappler"});
        case CraneType::SKIDDER_BLADE:
            return list("{0}", {"game_blade_push"});
        case CraneType::FULL_NO_ANCHORS:
            return list("{0}, {1}, {2}", {"game_crane_grab", "game_crane_grappler", "game_crane"});
    }
    // Reached for a crane type that has no case above, which then gets an empty description.
    return {};
}

/// The stick points at an entry; the pad's submit then clicks it through the event system.
void AdditionalFunctionsMenuHandler::ChooseWithStick() {
    const auto& services = Vek::Services::ServicesManager::Instance();
    // The check for an empty list also keeps a count of zero from reaching RingIndexOf.
    if (!services || !services->Input().IsConnected() || elements.empty()) {
        return;
    }
    auto& input = services->Input();
    const auto index =
        RingIndexOf(input.GetAxis("LeftStickRight"), input.GetAxis("LeftStickUp"), static_cast<int>(elements.size()));
    // A resting stick leaves the selection where it was, so the player can let go and then submit.
    // With four entries, pushing right gives index 1.
    if (!index) {
        return;
    }
    const Ref<AdditionalFunctionUIElement>& chosen = elements[static_cast<size_t>(*index)];
    Ui::EventSystem* events = Ui::EventSystem::Current();
    Button* button = chosen ? chosen->Button() : nullptr;
    // This runs every frame, so an entry that is already selected is not selected again. Pointing
    // at a disabled entry, such as a locked truck change, keeps the previous selection.
    if (events && button && events->Selected() != &button->Owner() && button->Enabled() && button->IsInteractable()) {
        events->SetSelected(&button->Owner());
    }
}

// The entries' actions. Each runs after the ring has hidden.

void AdditionalFunctionsMenuHandler::OnStopEngine(AdditionalFunctionUIElement& /*element*/) {
    if (Truck* truck = ActiveTruck()) {
        truck->EnableEngine(false, false);
    }
    // Stopping the engine also releases the current winch, and this part does not depend on there
    // being an active truck.
    if (const auto& winch = WinchManager::Instance(); winch && winch->HasCurrentWinch()) {
        winch->RemoveWinch();
    }
}

void AdditionalFunctionsMenuHandler::OnTrailerDetach(AdditionalFunctionUIElement& /*element*/) {
    if (Truck* truck = ActiveTruck()) {
        const auto& achievements = Achievements::AchievementsManager::Instance();
        if (const auto* trailer = truck->GetActiveTrailer(); trailer && achievements) {
            // Reported before detaching, while the truck still returns the trailer and its add-on
            // can be reached.
            achievements->OnAddonChanged(trailer->Addon(), false);
        }
        Ports::DetachTrailer(*truck);
    }
}

void AdditionalFunctionsMenuHandler::OnTrailerAttach(AdditionalFunctionUIElement& /*element*/) {
    if (Truck* truck = ActiveTruck()) {
        Ports::ActivateNearestAttachZone(*truck);
    }
}

void AdditionalFunctionsMenuHandler::OnCrane(AdditionalFunctionUIElement& entry) {
    // The add-on was copied into the element's data by Spawn; without one there is nothing to
    // control and the click does no more.
    if (entry.Data().truckAddon) {
        Ports::ShowCraneControl(*entry.Data().truckAddon);
    }
}

void AdditionalFunctionsMenuHandler::OnPack(AdditionalFunctionUIElement& /*element*/) {
    // The trailer is looked up again because the ring's list reflects the moment it was opened,
    // and the trailer may have changed since.
    if (Truck* truck = ActiveTruck(); truck && Ports::ActiveTrailerOf(*truck).kind == Ports::TrailerKind::LogCart) {
        Ports::PackCart(*truck, true);
    }
}

void AdditionalFunctionsMenuHandler::OnUnpack(AdditionalFunctionUIElement& /*element*/) {
    if (Truck* truck = ActiveTruck(); truck && Ports::ActiveTrailerOf(*truck).kind == Ports::TrailerKind::LogCart) {
        Ports::PackCart(*truck, false);
    }
}

void AdditionalFunctionsMenuHandler::Rebind(AdditionalFunctionUIElement& entry, AdditionalFunction function,
                                            Action action) {
    // Starts from an empty record, so the element's add-on is cleared; neither winch mode uses
    // one.
    AdditionalFunctionData data;
    if (const AdditionalFunctionData* record = RecordOf(function)) {
        data = *record;
    }
    data.functionType = function;
    entry.SetData(data);
    entry.OnClick().Clear();
    entry.OnClick().Add(this, action);
}

void AdditionalFunctionsMenuHandler::OnWinchDriveMode(AdditionalFunctionUIElement& entry) {
    if (const auto& control = TruckControl::Instance()) {
        control->SetWinchDriveMode(true);
    }
    // The element now offers the opposite mode, and OnWinchPullMode turns it back in the same way.
    Rebind(entry, WINCH_PULL_MODE, &AdditionalFunctionsMenuHandler::OnWinchPullMode);
}

void AdditionalFunctionsMenuHandler::OnWinchPullMode(AdditionalFunctionUIElement& entry) {
    if (const auto& control = TruckControl::Instance()) {
        control->SetWinchDriveMode(false);
    }
    Ports::StartWinchPullTracking();
    Rebind(entry, WINCH_DRIVE_MODE, &AdditionalFunctionsMenuHandler::OnWinchDriveMode);
}

// Puts a marker on each truck nearer than the given distance and switches the HUD to selecting.
// The entry's function and add-on go to every marker, so the markers of one click all draw on the
// same add-on.
void AdditionalFunctionsMenuHandler::PlaceSelectors(AdditionalFunctionUIElement& entry, float distance,
                                                    bool withActiveTruck) {
    const auto& trucks = TrucksManager::Instance();
    Truck* active = ActiveTruck();
    const auto& hud = GameHud::Instance();
    if (!trucks || !active || !selectorTemplate) {
        return;
    }
    const Vec3 from = active->Owner().Position();
    for (const Ref<Truck>& truck : trucks->Trucks()) {
        // The limit itself is excluded: with 15 metres, a truck at exactly 15 gets no marker. The
        // active truck is at distance 0, so it needs the explicit test to be left out.
        if (!truck || (truck.Get() == active && !withActiveTruck) ||
            glm::distance(truck->Owner().Position(), from) >= distance) {
            continue;
        }
        auto& marker = Instantiate(*selectorTemplate, {.parent = hud ? hud->WorldToScreenParent() : nullptr});
        marker.Init(entry.Data().functionType, *truck, Camera::Main(), entry.Data().truckAddon.Get());
    }
    // Selection mode starts even when no truck was in range. The last argument is true when the
    // active truck was left out, as it is for changing trucks.
    if (hud) {
        hud->SetSelectionModeActive(true, true, !withActiveTruck);
    }
}

void AdditionalFunctionsMenuHandler::OnChangeTruck(AdditionalFunctionUIElement& entry) {
    // The active truck is left out because switching to it would change nothing.
    PlaceSelectors(entry, changeTruckDistance, false);
}

void AdditionalFunctionsMenuHandler::OnRepair(AdditionalFunctionUIElement& entry) {
    // The active truck is included, so an add-on can serve the truck that carries it. Fuel makes
    // the same call; the function type in the entry's data is what makes the markers behave
    // differently.
    PlaceSelectors(entry, serviceDistance, true);
}

void AdditionalFunctionsMenuHandler::OnFuel(AdditionalFunctionUIElement& entry) {
    PlaceSelectors(entry, serviceDistance, true);
}

}  // namespace Korvane::Gui

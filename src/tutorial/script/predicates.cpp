/*
 * Holds the conditions that the script's stages poll, and the two tables that pair a stage with
 * its start and exit conditions. A condition reads either a flag kept by SequenceManager or the
 * live state of the truck, winch and menu objects. When the object it needs is missing it answers
 * false, so the stage waits; IsWinchReleased is the exception and answers true.
 * IsWinchStageCanExit and IsAdditionalFunctionUsed also write flags, so calling them an extra time
 * changes later answers.
 */
#include "tutorial/script/predicates.h"

#include "interface/menus/menu_manager.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial::Predicates {

using Physics::Trucks::TruckAddon;
using Physics::Trucks::TruckControl;
using Physics::Trucks::WinchManager;

namespace {

bool Flag(PredicateFlags flag) {
    return SequenceManager::HasPredicateFlag(flag);
}

/// False without a truck control or a truck to drive.
template <class Read>
bool Control(Read read) {
    // The checks come first, so `read` may use the control and its truck without testing them
    // again.
    const auto& control = TruckControl::Instance();
    return control && control->HasTruck() && read(*control);
}

// Answers false both when no truck is active and when no addon passes the test. A caller that
// wants "no addon does" must therefore check for the truck itself, or a missing truck would count
// as success.
template <class Test>
bool AnyPlacedAddon(Test test) {
    const Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    if (!truck) {
        return false;
    }
    return std::ranges::any_of(truck->AddonsManager().PlacedAddons(),
                               [&](const Engine::Ref<TruckAddon>& addon) { return addon && test(*addon); });
}

bool HasLogs(const TruckAddon& addon) {
    return addon.IsHasPlacedLog();
}

}  // namespace

bool IsSteeringSliderTouched() {
    return Flag(PredicateFlags::SteeringUsed);
}

bool IsCameraSwiped() {
    return Flag(PredicateFlags::CameraSwiped);
}

bool IsCameraPinched() {
    return Flag(PredicateFlags::CameraPinched);
}

bool IsCameraReseted() {
    return Flag(PredicateFlags::CameraReseted);
}

bool IsRestoredInGarage() {
    return Flag(PredicateFlags::RestoredInGarage);
}

bool IsMapOpened() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus && menus->IsMenuShowing("MapMenu");
}

bool IsAccelerated() {
    const auto& control = TruckControl::Instance();
    return control && control->IsAccelerating();
}

bool IsDecelerated() {
    const auto& control = TruckControl::Instance();
    return control && control->IsDecelerating();
}

bool IsEngineEnabled() {
    const auto* truck = Physics::Trucks::FindActiveTruck();
    return truck && truck->IsEngineEnabled(true);
}

bool IsEngineNotIgnited() {
    const auto* truck = Physics::Trucks::FindActiveTruck();
    return truck && !truck->IsEngineIgnited();
}

bool IsParkBreakEnabled() {
    const auto& control = TruckControl::Instance();
    return control && control->IsHanbrakeEnabled();
}

// Not written as the negation of IsParkBreakEnabled, which would read true when there is no truck
// control.
bool IsParkbreakDisabled() {
    const auto& control = TruckControl::Instance();
    return control && !control->IsHanbrakeEnabled();
}

bool IsAwdDifflockEnabled() {
    return Control([](const TruckControl& control) { return control.IsAllWheelDrive() && control.IsDiffLock(); });
}

bool IsAutoAccelerated() {
    const auto& control = TruckControl::Instance();
    return control && control->IsAutoAccelerate();
}

bool IsTrailerCamera() {
    const auto& control = TruckControl::Instance();
    return control && !control->IsMainCamera();
}

// For example, a call with no sockets in reach answers false; the next, with two sockets, sets the
// flag and answers true; the one after finds the flag set and is true only while the winch pulls.
// Two stages with this exit thus ask for two different things in turn.
bool IsWinchStageCanExit() {
    const auto& winches = WinchManager::Instance();
    if (Flag(PredicateFlags::FirstWinchStepDone)) {
        return winches && winches->IsWinchPulling();
    }
    const bool isOffered = winches && !winches->AvailableWinchSockets().empty();
    SequenceManager::SetPredicateFlag(PredicateFlags::FirstWinchStepDone, isOffered);
    return isOffered;
}

bool IsAdditionalFunctionUsed() {
    // Read before the reset below, which would otherwise wipe the answer.
    const bool isUsed = Flag(PredicateFlags::AdditionalFunctionUsed);
    SequenceManager::SetPredicateFlag(PredicateFlags::AdditionalFunctionUsed, false);
    return isUsed;
}

// Compares the exact name of the truck's object, so renaming that object in content stops this
// condition from ever being met.
bool IsZilActiveTruck() {
    const auto* truck = Physics::Trucks::FindActiveTruck();
    return truck && truck->Owner().Name() == "zil130";
}

bool IsKrazActiveTruck() {
    const auto* truck = Physics::Trucks::FindActiveTruck();
    return truck && truck->Owner().Name() == "kraz255";
}

// Looks for an addon that has at least one load area, whether or not any log lies on it;
// IsLogsLoaded asks about the logs.
bool IsLogsAddonInstalled() {
    return AnyPlacedAddon([](const TruckAddon& addon) { return !addon.GetAddonData().LoadAreas().empty(); });
}

// Addons worth 0 and 2 points answer false, and 0 and 0 answer true, as does a truck with no
// addons at all.
bool IsGaragePointsUnloaded() {
    return Physics::Trucks::FindActiveTruck() &&
           !AnyPlacedAddon([](const TruckAddon& addon) { return addon.GetAddonData().GaragePoints() > 0; });
}

bool IsHasCurrentWinch() {
    const auto& winches = WinchManager::Instance();
    return winches && winches->HasCurrentWinch();
}

// Also true when there is no winch manager, since nothing can then be attached.
bool IsWinchReleased() {
    return !IsHasCurrentWinch();
}

bool IsLogsLoaded() {
    return AnyPlacedAddon(HasLogs);
}

bool IsLogsUnloaded() {
    return Physics::Trucks::FindActiveTruck() && !AnyPlacedAddon(HasLogs);
}

bool IsTrailerAttached() {
    const auto* truck = Physics::Trucks::FindActiveTruck();
    return truck && truck->GetActiveTrailer();
}

// As an exit condition this never lets a stage leave, so something else has to move the script on.
bool IsUndefined() {
    return false;
}

// An empty first member means that the stage has no start condition; the second is the condition
// that ends it.
StagePredicates ResolveActionStagePredicate(SequenceActionStage::ActionStage stage) {
    using enum SequenceActionStage::ActionStage;
    switch (stage) {
        case Undefined:
            return {{}, IsUndefined};
        case BackToGarage:
            return {{}, IsRestoredInGarage};
        case SwitchTruckFromMenu:
            return {{}, IsZilActiveTruck};
        case UnloadGaragePoints:
            return {{}, IsGaragePointsUnloaded};
        case AddonInstall:
            return {{}, IsLogsAddonInstalled};
        case LoadLogs:
            return {{}, IsLogsLoaded};
        case UnloadLogs:
            return {{}, IsLogsUnloaded};
        case SwitchTruckFromMap:
            return {{}, IsKrazActiveTruck};
        case TrailerHitch:
            return {{}, IsTrailerAttached};
        case WinchCreate:
            return {{}, IsHasCurrentWinch};
        case TransmissionMenuOpen:
            return {{}, IsTransmissionMenuOpened};
        case TransmissionFirstGear:
            return {{}, IsFirstGear};
        // Can start only while the automatic gear is off, so the exit is not already met at the
        // start.
        case TransmissionAuto:
            return {IsNotAutoGear, IsAutoGear};
        case RemoveWinch:
            return {{}, IsWinchReleased};
        case TransmissionThirdGear:
            return {{}, IsThirdGear};
        // With the engine running and high gear off, the stage can start and then waits for the
        // gear. If the engine stops meanwhile, the exit holds as well, so the player is not kept
        // waiting for a gear.
        case TransmissionHighGear:
            return {IsCanStartHighGear, IsHighGearOrEngineDisabled};
    }
    // Reached by a value outside the enum, which is treated like Undefined.
    return {{}, IsUndefined};
}

StagePredicates ResolveAnimationHintPredicates(HintStage stage) {
    using enum HintStage;
    switch (stage) {
        // An empty pair means no condition on either side, unlike IsUndefined, which is a
        // condition that never holds.
        case None:
            return {};
        case Camera:
            return {{}, IsCameraSwiped};
        case Ignition:
            return {IsEngineNotIgnited, IsEngineEnabled};
        case Parkbreak:
            return {IsParkBreakEnabled, IsParkbreakDisabled};
        case Steering:
            return {{}, IsSteeringSliderTouched};
        case AwdDifflock:
            return {{}, IsAwdDifflockEnabled};
        case AdditionalFunctions:
            return {{}, IsAdditionalFunctionUsed};
        case Winch:
            return {{}, IsWinchStageCanExit};
        case Accelerate:
            return {{}, IsAccelerated};
        case Decelerate:
            return {{}, IsDecelerated};
        case CameraZoom:
            return {{}, IsCameraPinched};
        case StatusBar:
            return {};
        case Map:
            return {{}, IsMapOpened};
        case CruiseControl:
            return {{}, IsAutoAccelerated};
        case TrailerCamera:
            return {{}, IsTrailerCamera};
        case CameraReset:
            return {{}, IsCameraReseted};
    }
    return {};
}

}  // namespace Korvane::Tutorial::Predicates

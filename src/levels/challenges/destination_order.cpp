/*
 * Leads the player through a challenge's steps one after another and reports the end to the main
 * objective. Locators tell their step when they complete or fail, the step tells the order, and
 * the order moves on in `NextStep` or closes the sub-objective. Only the current step has its
 * handlers attached. Saving stores the index, the map route and the state of the steps; loading
 * puts them back so that the `NextStep` of the first frame enters the stored step.
 */
#include "levels/challenges/destination_order.h"

#include "framework/services/services_manager.h"
#include "framework/tools/invoke_tools.h"
#include "levels/core/level_manager.h"
#include "levels/ports.h"

namespace Korvane::Level::Locator {

using namespace Engine;
using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;

// The step

void OrderStep::StateWrapper::Describe(Engine::Type<StateWrapper>& type) {
    type.Field("isCompleted", &StateWrapper::isCompleted).Field("isFailed", &StateWrapper::isFailed);
}

void OrderStep::Describe(Engine::Type<OrderStep>& type) {
    type.Field("descriptionId", &OrderStep::descriptionId)
        .Field("descriptionArgs", &OrderStep::descriptionArgs)
        .Field("locators", &OrderStep::locators)
        .Field("hideDestinationMarker", &OrderStep::hideDestinationMarker);
}

std::string OrderStep::Description() const {
    return LocalizeWithArgs(descriptionId, descriptionArgs);
}

// The handlers are attached before each locator is activated, so one that completes or fails
// during activation is still heard.
void OrderStep::Init() {
    for (const Ref<EventLocator>& locator : locators) {
        if (locator) {
            locator->OnCompleted.Add(this, &OrderStep::OnCompletedHandler);
            locator->OnFailed.Add(this, &OrderStep::OnFailedHandler);
            locator->Activate();
        }
    }
    // Done after the loop, so that the position comes from the states as activation left them.
    MoveToFirstInProcess();
}

// `NextStep` can reach this from inside the step's own `OnCompleted`, as the order's handler runs
// within that raise.
void OrderStep::Destruct() {
    for (const Ref<EventLocator>& locator : locators) {
        if (locator) {
            locator->OnCompleted.Remove(this, &OrderStep::OnCompletedHandler);
            locator->OnFailed.Remove(this, &OrderStep::OnFailedHandler);
            locator->Deactivate();
        }
    }
    OnCompleted.Clear();
    OnFailed.Clear();
}

// Takes the position of the first locator still in process, in list order. When there is none, the
// earlier position stays.
void OrderStep::MoveToFirstInProcess() {
    for (const Ref<EventLocator>& locator : locators) {
        if (locator && locator->IsInProcess()) {
            position = locator->Position();
            return;
        }
    }
}

// Counts from the locators' own states, so one that reports twice still counts once. With two of
// three completed the step stays open and the position moves to the one left. A null entry adds to
// the size but never to the count, so a step that has one does not complete.
void OrderStep::OnCompletedHandler() {
    const auto completed =
        std::ranges::count_if(locators, [](const auto& each) { return each && each->IsCompleted(); });
    isCompleted = completed >= static_cast<std::ptrdiff_t>(locators.size());
    if (isCompleted) {
        OnCompleted.Raise();
    } else {
        MoveToFirstInProcess();
    }
}

// One failed locator is enough to fail the step, however many others are completed.
void OrderStep::OnFailedHandler() {
    isFailed = std::ranges::any_of(locators, [](const auto& each) { return each && each->IsFailed(); });
    if (isFailed) {
        OnFailed.Raise();
    } else {
        MoveToFirstInProcess();
    }
}

// The keys hold the step's index, and the locators get that index and their own. Stored states
// therefore belong to places in the lists, and reordering the steps would hand them to different
// ones.
void OrderStep::OnBeforeSave(ISaveKeys& save, int orderIndex) const {
    save.SetObject(ChallengeSavePrefix() + std::string(saveKeyPostfix) + std::to_string(orderIndex),
                   StateWrapper{.isCompleted = isCompleted, .isFailed = isFailed});
    for (size_t j = 0; j < locators.size(); ++j) {
        if (locators[j]) {
            locators[j]->OnBeforeSave(save, orderIndex, static_cast<int>(j));
        }
    }
}

void OrderStep::OnAfterLoad(const ISaveKeys& save, int orderIndex) {
    const auto state =
        save.GetObject<StateWrapper>(ChallengeSavePrefix() + std::string(saveKeyPostfix) + std::to_string(orderIndex));
    // With no stored state the locators are not asked to load either, and the whole step keeps its
    // initial state.
    if (!state) {
        return;
    }
    isCompleted = state->isCompleted;
    isFailed = state->isFailed;
    for (size_t j = 0; j < locators.size(); ++j) {
        if (locators[j]) {
            locators[j]->OnAfterLoad(save, orderIndex, static_cast<int>(j));
        }
    }
}

// The order

void DestinationOrder::Point::Describe(Engine::Type<Point>& type) {
    type.Field("x", &Point::x).Field("y", &Point::y);
}

void DestinationOrder::StateWrapper::Describe(Engine::Type<StateWrapper>& type) {
    type.Field("currentStepIndex", &StateWrapper::currentStepIndex)
        .Field("navigationPoints", &StateWrapper::navigationPoints);
}

void DestinationOrder::Describe(Engine::Type<DestinationOrder>& type) {
    type.Field("mainObjectiveIndex", &DestinationOrder::mainObjectiveIndex)
        .Field("mainSubObjectiveIndex", &DestinationOrder::mainSubObjectiveIndex)
        .Field("order", &DestinationOrder::order)
        .Field("useStaticDestinationMarkerCoord", &DestinationOrder::useStaticDestinationMarkerCoord)
        .Field("staticDestinationMarkerCoord", &DestinationOrder::staticDestinationMarkerCoord);
}

// Null before the first step, at index -1, and after the last. The pointer leads into `order`, and
// locators hold handlers bound to the step itself, so the list must not be resized while a step is
// active.
OrderStep* DestinationOrder::CurrentStep() {
    return currentStepIdx >= 0 && currentStepIdx < static_cast<int>(order.size()) ? &order[currentStepIdx] : nullptr;
}

// A fixed marker goes before the step's own position, and this object's position serves when there
// is no current step. The cast is there only because `CurrentStep` is not const; nothing is
// changed.
Vec3 DestinationOrder::Position() const {
    if (useStaticDestinationMarkerCoord && staticDestinationMarkerCoord) {
        return staticDestinationMarkerCoord->Position();
    }
    if (const OrderStep* step = const_cast<DestinationOrder*>(this)->CurrentStep()) {
        return step->Position();
    }
    return Owner().Position();
}

std::string DestinationOrder::Description() const {
    const OrderStep* step = const_cast<DestinationOrder*>(this)->CurrentStep();
    return step ? step->Description() : std::string();
}

bool DestinationOrder::HideDestinationMarker() const {
    const OrderStep* step = const_cast<DestinationOrder*>(this)->CurrentStep();
    return !step || step->HideDestinationMarker();
}

void DestinationOrder::SubscribeTo(OrderStep& step) {
    step.OnCompleted.Add(this, &DestinationOrder::OnCompletedHandler);
    step.OnFailed.Add(this, &DestinationOrder::OnFailedHandler);
}

void DestinationOrder::UnsubscribeFrom(OrderStep& step) {
    step.OnCompleted.Remove(this, &DestinationOrder::OnCompletedHandler);
    step.OnFailed.Remove(this, &DestinationOrder::OnFailedHandler);
}

// Leaves the current step, if there is one, and enters the next. Both events are raised even past
// the last step, when the description becomes empty and the marker is to be hidden.
void DestinationOrder::NextStep() {
    if (OrderStep* step = CurrentStep()) {
        UnsubscribeFrom(*step);
        step->Destruct();
    }
    ++currentStepIdx;
    if (OrderStep* step = CurrentStep()) {
        step->Init();
        // The order listens only after `Init`, so whatever the step raises while being set up does
        // not advance the order from within this call.
        SubscribeTo(*step);
    }
    onPositionHasChanged.Raise(*this);
    onObjectiveDescriptionHasChanged.Raise(*this);
}

void DestinationOrder::Complete() {
    if (const auto& level = LevelManager::Instance()) {
        level->Configuration().MainObjectives().GetSubObjective(mainObjectiveIndex, mainSubObjectiveIndex).Complete();
    }
    Owner().SetActive(false);
}

void DestinationOrder::Fail() {
    if (const auto& level = LevelManager::Instance()) {
        level->Configuration().MainObjectives().GetSubObjective(mainObjectiveIndex, mainSubObjectiveIndex).Fail();
    }
    Owner().SetActive(false);
}

void DestinationOrder::OnCompletedHandler() {
    // With three steps, index 2 is the last: 2 + 1 equals 3, and the objective completes.
    // `NextStep` still follows and takes the index to 3, which detaches the finished step and
    // leaves none current.
    if (currentStepIdx + 1 == static_cast<int>(order.size())) {
        Complete();
    }
    NextStep();
}

// A failure does not advance the order. The failed step stays current until `OnDestroy` takes it
// down.
void DestinationOrder::OnFailedHandler() {
    Fail();
}

void DestinationOrder::OnBeforeSave(ISaveKeys& save) {
    StateWrapper state{.currentStepIndex = currentStepIdx};
    std::vector<Vec2> route = Ports::MapNavigationPoints();
    // Starts at 1, so the route's first point is not stored: four points leave three, and a route
    // of one point or none leaves an empty list.
    for (size_t k = 1; k < route.size(); ++k) {
        state.navigationPoints.push_back({route[k].x, route[k].y});
    }
    save.SetObject(ChallengeSavePrefix() + std::string(saveKeyPostfix), state);
    for (size_t i = 0; i < order.size(); ++i) {
        order[i].OnBeforeSave(save, static_cast<int>(i));
    }
}

void DestinationOrder::OnAfterLoad(ISaveKeys& save) {
    // A run with practically no play time counts as new, and whatever is stored is left alone.
    if (CurrentPlayTime() <= 0.0001f) {
        return;
    }
    const auto state = save.GetObject<StateWrapper>(ChallengeSavePrefix() + std::string(saveKeyPostfix));
    if (!state) {
        return;
    }
    currentStepIdx = state->currentStepIndex;
    for (size_t i = 0; i < order.size(); ++i) {
        order[i].OnAfterLoad(save, static_cast<int>(i));
    }
    std::vector<Vec3> route;
    for (const Point& point : state->navigationPoints) {
        // The map's two coordinates become world X and Z at height 0, so (30, 50) turns into (30,
        // 0, 50).
        route.emplace_back(point.x, 0.0f, point.y);
    }
    // The map takes the route once the trucks stand where they were restored.
    Ref<DestinationOrder> self = this;
    // For `float`, `min` is the smallest positive normal value, so the delay is above zero but
    // practically nothing. The route is captured by copy because the local one is gone by then,
    // and `self` is tested again when the call runs.
    Vek::Tools::InvokeTools::Invoke(
        *this,
        [self, route] {
            if (self) {
                Ports::AddPointsToMapNavigation(route, *self);
            }
        },
        std::numeric_limits<float>::min());
    // The advance of the start raises it again, and so enters the stored step through the usual door.
    if (currentStepIdx != -1) {
        // A stored index of 2 becomes 1 here, and `NextStep` makes it 2 again. An index of -1
        // means that no step had begun, and is left for `NextStep` to raise to 0.
        --currentStepIdx;
    }
}

// The load handler is added before `NextStep`, since it leaves the index one short and counts on
// that call to raise it.
void DestinationOrder::OnFirstFrame() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnBeforeSave().Add(this, &DestinationOrder::OnBeforeSave);
        services->CloudSave().OnAfterLoad().Add(this, &DestinationOrder::OnAfterLoad);
    }
    NextStep();
}

// Takes down the step that is still active, so that its locators keep no handlers bound to a step
// that is about to go.
void DestinationOrder::OnDestroy() {
    if (OrderStep* step = CurrentStep()) {
        UnsubscribeFrom(*step);
        step->Destruct();
    }
    onPositionHasChanged.Clear();
    onObjectiveDescriptionHasChanged.Clear();
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnBeforeSave().RemoveOwnedBy(this);
        services->CloudSave().OnAfterLoad().RemoveOwnedBy(this);
    }
}

// The first locator of the main objective type decides. If it is not an `IDestination` the cast
// gives null, and the search does not go on to later ones.
IDestination* FindDestination() {
    const auto& level = LevelManager::Instance();
    if (!level) {
        return nullptr;
    }
    for (Base* locator : level->Locators()) {
        if (locator->Type() == Locator::Type::MainObjective) {
            return dynamic_cast<IDestination*>(locator);
        }
    }
    return nullptr;
}

}  // namespace Korvane::Level::Locator

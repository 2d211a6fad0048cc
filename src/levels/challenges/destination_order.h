// A challenge's main goal as a script of ordered steps. One step is current at a time and its goals are active; when
// they have all completed the order moves on, and past the last step it completes the level's main sub-objective.
// A failed goal fails it. The order is also what the map shows as the challenge's destination, and it keeps its
// progress in the progress store so that a resumed challenge goes on at the step where it was left.
#pragma once

#include "levels/challenges/event_locator.h"

namespace Korvane::Level::Locator {

/// Where the map reads a challenge's current goal.
class IDestination {
public:
    virtual int MainObjectiveIndex() const = 0;
    virtual int MainSubObjectiveIndex() const = 0;
    virtual Engine::Vec3 Position() const = 0;
    /// Localised.
    virtual std::string Description() const = 0;
    virtual bool HideDestinationMarker() const = 0;
    /// Both are raised at each change of step.
    virtual Engine::Event<IDestination&>& OnPositionHasChanged() = 0;
    virtual Engine::Event<IDestination&>& OnObjectiveDescriptionHasChanged() = 0;

protected:
    ~IDestination() = default;
};

/// One step: its text and the goals that must all complete.
class OrderStep : public Engine::Referent {
public:
    static constexpr std::string_view saveKeyPostfix = "_destination_";

    struct StateWrapper {
        static void Describe(Engine::Type<StateWrapper>& type);

        bool isCompleted = false;
        bool isFailed = false;
    };

    static void Describe(Engine::Type<OrderStep>& type);

    void Init();
    void Destruct();

    /// The localised text, its arguments set in upper case.
    std::string Description() const;
    bool HideDestinationMarker() const { return hideDestinationMarker; }
    bool IsCompleted() const { return isCompleted; }
    bool IsFailed() const { return isFailed; }
    Engine::Vec3 Position() const { return position; }
    const std::vector<Engine::Ref<EventLocator>>& Locators() const { return locators; }

    void OnBeforeSave(Vek::Services::ISaveKeys& save, int orderIndex) const;
    void OnAfterLoad(const Vek::Services::ISaveKeys& save, int orderIndex);

    Engine::Event<> OnCompleted;
    Engine::Event<> OnFailed;

private:
    void OnCompletedHandler();
    void OnFailedHandler();
    /// The first goal still in process; the point stays where it was when there is none.
    void MoveToFirstInProcess();

    std::string descriptionId;
    std::vector<std::string> descriptionArgs;  ///< Text ids.
    std::vector<Engine::Ref<EventLocator>> locators;
    bool hideDestinationMarker = false;
    bool isCompleted = false;
    bool isFailed = false;
    Engine::Vec3 position{0.0f};
};

class DestinationOrder final : public Base, public IDestination {
public:
    static constexpr std::string_view saveKeyPostfix = "_destination";

    /// A route point as the store keeps it: world X and Z.
    struct Point {
        static void Describe(Engine::Type<Point>& type);

        float x = 0.0f;
        float y = 0.0f;
    };

    struct StateWrapper {
        static void Describe(Engine::Type<StateWrapper>& type);

        int currentStepIndex = -1;
        std::vector<Point> navigationPoints;
    };

    static void Describe(Engine::Type<DestinationOrder>& type);

    Locator::Type Type() const override { return Locator::Type::MainObjective; }

    int MainObjectiveIndex() const override { return mainObjectiveIndex; }
    int MainSubObjectiveIndex() const override { return mainSubObjectiveIndex; }
    Engine::Vec3 Position() const override;
    std::string Description() const override;
    bool HideDestinationMarker() const override;
    Engine::Event<IDestination&>& OnPositionHasChanged() override { return onPositionHasChanged; }
    Engine::Event<IDestination&>& OnObjectiveDescriptionHasChanged() override {
        return onObjectiveDescriptionHasChanged;
    }

    int CurrentStepIndex() const { return currentStepIdx; }
    OrderStep* CurrentStep();
    std::span<const OrderStep> Steps() const { return order; }

    void NextStep();
    void Complete();
    void Fail();

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnCompletedHandler();
    void OnFailedHandler();
    void OnBeforeSave(Vek::Services::ISaveKeys& save);
    void OnAfterLoad(Vek::Services::ISaveKeys& save);
    void SubscribeTo(OrderStep& step);
    void UnsubscribeFrom(OrderStep& step);

    int mainObjectiveIndex = 0;
    int mainSubObjectiveIndex = 0;
    std::vector<OrderStep> order;
    bool useStaticDestinationMarkerCoord = false;
    Engine::Ref<Engine::Object> staticDestinationMarkerCoord;
    int currentStepIdx = -1;
    Engine::Event<IDestination&> onPositionHasChanged;
    Engine::Event<IDestination&> onObjectiveDescriptionHasChanged;
};

/// The challenge's destination: the first main-objective locator of the level, when it is one. Null outside a level.
IDestination* FindDestination();

}  // namespace Korvane::Level::Locator

// One of the two small trigger colliders at the ends of a loose log bundle. It remembers the load area that it last
// entered, so that the bundle can tell whether it lies across a pair of areas.
#pragma once

#include "engine/physics/listeners.h"
#include "trucks/logs/load_area.h"

namespace Korvane::Physics::Trucks {

/// Its object is tagged "ManualLogs" and is a child of the bundle's body.
class LoadCheckPoint final : public Engine::Component, public Engine::TriggerListener {
public:
    static constexpr std::string_view tag = "ManualLogs";

    static void Describe(Engine::Type<LoadCheckPoint>& type) { type.Field("logsType", &LoadCheckPoint::logsType); }

    Trucks::LogsType GetLogsType() const { return logsType; }
    void SetLogsType(Trucks::LogsType value) { logsType = value; }
    LoadArea* GetLoadArea() const { return loadArea.Get(); }
    bool IsInsideLoadArea() const { return loadArea && loadArea->IsActiveAndEnabled(); }
    bool IsCorrectLoadArea() const { return loadArea && loadArea->GetLogsType() == logsType; }

private:
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override;

    Trucks::LogsType logsType = Trucks::LogsType::SHORT;
    Engine::Ref<LoadArea> loadArea;  ///< The one that it entered last.
};

}  // namespace Korvane::Physics::Trucks

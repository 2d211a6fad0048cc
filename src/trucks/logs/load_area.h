// A place on a log-carrying add-on where loose bundles are laid. It counts the check points of the bundles that lie
// in it, pairs up with an area on another add-on for loads that span the truck and its trailer, shows a marker that
// fades out, and asks its add-on to load.
#pragma once

#include "engine/math/color.h"
#include "engine/physics/listeners.h"
#include "engine/tween/tween.h"
#include "trucks/logs/logs_carrier.h"

namespace Engine {
class Material;
}

namespace Korvane::Physics::Trucks {

class LoadCheckPoint;

/// On a trigger collider, its object tagged "LoadArea". The marker's shader has the colour "_BaseColor".
class LoadArea final : public Engine::Component, public Engine::TriggerListener {
public:
    static constexpr std::string_view tag = "LoadArea";

    static void Describe(Engine::Type<LoadArea>& type);

    Trucks::LogsType GetLogsType() const { return logsType; }
    /// The add-on that the area belongs to.
    LogsCarrier* OwnerAddon() const { return owner.Get(); }
    /// A trailer template: the load spans this truck and a hitched trailer of the same catalogue entry.
    LogsCarrier* RequiredTrailer() const { return requiredTrailer.Get(); }
    Engine::Object* RendererTransform() const { return renderer.Get(); }
    Engine::EventList<>& InstaniateLogsEvent() { return instaniateLogsEvent; }
    /// With a bundle lying across two areas, the number of bundles. Points that are gone are dropped first.
    int PlacedLogsCount();
    bool IsPointIncluded(const LoadCheckPoint& point) const;
    /// The partner area, found among the add-ons of the owner's truck and kept until it goes inactive.
    LoadArea* PairArea();
    void SetPairArea(LoadArea* value) { pairArea = value; }

    /// Colours the marker; its alpha comes back full.
    void SetCorrectnessStatus(bool isCorrect);
    /// Shows the marker, which fades out after a second.
    void Show();
    /// Asks the owner add-on to load logs of the area's kind; once it carries a load, the area is emptied.
    void InstaniateLogs();

private:
    void OnWake() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override;

    void DropDeadPoints();
    Engine::Routine FadeOut();

    Trucks::LogsType logsType = Trucks::LogsType::SHORT;
    Engine::Ref<LogsCarrier> owner;
    Engine::Ref<LogsCarrier> requiredTrailer;
    Engine::Ref<LoadArea> pairArea;
    Engine::Color correctColor{0.35f, 0.85f, 0.3f, 0.6f};
    Engine::Color incorrectColor{0.9f, 0.25f, 0.2f, 0.6f};
    Engine::Ref<Engine::Object> renderer;
    Engine::Tween fadeTweener;
    std::shared_ptr<Engine::Material> rendererMaterial;
    std::vector<Engine::Ref<LoadCheckPoint>> includedPoints;  ///< Of the area's kind, in order of entry.
    Engine::EventList<> instaniateLogsEvent;
};

}  // namespace Korvane::Physics::Trucks

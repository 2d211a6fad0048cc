/*
 * Counts the check points of loose bundles in a trigger area, finds the partner area for a load
 * that spans two add-ons, and runs a coloured marker that fades. The trigger callbacks fill and
 * empty the list of points, which the bundles read through PlacedLogsCount to judge whether a load
 * is complete. InstaniateLogs raises the load event and empties the list once the owner carries a
 * load. Colouring and fading work on one material, taken at wake.
 */
#include "trucks/logs/load_area.h"

#include "engine/render/assets/material.h"
#include "engine/render/scene/renderer.h"
#include "trucks/logs/load_check_point.h"
#include "trucks/ports.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

namespace {

constexpr PropertyId idBaseColor = "_BaseColor";
constexpr float fadeDelay = 1.0f;    ///< Seconds of game time that the marker shows in full.
constexpr float fadeSeconds = 3.0f;  ///< Of game time.

}  // namespace

// Defined here because the carrier's header only forward-declares LoadArea, whose kind has to be
// read.
LoadArea* LogsCarrier::GetPairForLoadArea(LogsType logsType) const {
    for (const Ref<LoadArea>& area : LoadAreas()) {
        if (area && area->GetLogsType() == logsType) {
            return area.Get();
        }
    }
    return nullptr;
}

void LoadArea::Describe(Engine::Type<LoadArea>& type) {
    type.Field("logsType", &LoadArea::logsType)
        .Field("owner", &LoadArea::owner)
        .Field("requiredTrailer", &LoadArea::requiredTrailer)
        .Field("pairArea", &LoadArea::pairArea)
        .Field("correctColor", &LoadArea::correctColor)
        .Field("incorrectColor", &LoadArea::incorrectColor)
        .Field("renderer", &LoadArea::renderer)
        .Field("instaniateLogsEvent", &LoadArea::instaniateLogsEvent)
        .Method("Show", &LoadArea::Show)
        .Method("InstaniateLogs", &LoadArea::InstaniateLogs)
        .Method("SetCorrectnessStatus", &LoadArea::SetCorrectnessStatus);
}

void LoadArea::DropDeadPoints() {
    // A bundle that goes while it lies here sends no exit, and must not count towards the next load.
    std::erase_if(includedPoints, [](const Ref<LoadCheckPoint>& point) { return !point || point->Owner().IsDoomed(); });
}

int LoadArea::PlacedLogsCount() {
    DropDeadPoints();
    return static_cast<int>(includedPoints.size());
}

bool LoadArea::IsPointIncluded(const LoadCheckPoint& point) const {
    return std::ranges::any_of(includedPoints, [&](const Ref<LoadCheckPoint>& each) { return each == &point; });
}

// SetPairArea and the scene fill the same field as the search does, so a partner set by hand is
// returned without a search for as long as its object is active.
LoadArea* LoadArea::PairArea() {
    if (pairArea && !pairArea->Owner().IsActiveInTree()) {
        pairArea = nullptr;
    }
    // A free trailer has no truck to look in: its pair is the one that was set, or none.
    Truck* truck = owner ? owner->CarrierTruck() : nullptr;
    if (pairArea || !truck) {
        return pairArea.Get();
    }
    // The search does not stop at a match, so the last matching add-on in the list decides. With a
    // required trailer the match goes by catalogue entry, otherwise by the kinds that the add-on
    // lists.
    for (LogsCarrier* addon : Ports::PlacedLogsCarriers(*truck)) {
        if (requiredTrailer) {
            if (addon->CatalogueEntry() == requiredTrailer->CatalogueEntry()) {
                pairArea = addon->GetPairForLoadArea(logsType);
            }
        } else if (std::ranges::find(addon->CatalogueLoadAreas(), logsType) != addon->CatalogueLoadAreas().end()) {
            // The area's own add-on can be in the list too, and its first area of the kind may be
            // this one, which must not become its own partner.
            if (LoadArea* first = addon->GetPairForLoadArea(logsType); first != this) {
                pairArea = first;
            }
        }
    }
    return pairArea.Get();
}

void LoadArea::SetCorrectnessStatus(bool isCorrect) {
    if (rendererMaterial) {
        rendererMaterial->SetColor(idBaseColor, isCorrect ? correctColor : incorrectColor);
    }
}

void LoadArea::Show() {
    if (!Owner().IsActiveInTree()) {
        return;
    }
    // The earlier routine and tween stop before the marker comes on, or their end would switch it
    // off in the middle of the new showing. The alpha is not restored here: a finished fade leaves
    // it at 0 until SetCorrectnessStatus writes a colour again.
    StopAllRoutines();
    fadeTweener.Kill();
    if (renderer) {
        renderer->SetActive(true);
    }
    StartRoutine(FadeOut());
}

Routine LoadArea::FadeOut() {
    co_await EndOfFrame();
    co_await GameSeconds(fadeDelay);
    if (!rendererMaterial) {
        co_return;
    }
    // Read after the delay, so a colour set during the first second is the one that fades. One set
    // later is overwritten by the tween, which writes this copy with a changing alpha.
    const Color start = rendererMaterial->GetColor(idBaseColor);
    fadeTweener = Tweens::Run(*this, start.a, 0.0f, fadeSeconds, [this, start](float alpha) {
                      rendererMaterial->SetColor(idBaseColor, start.WithAlpha(alpha));
                  }).OnComplete([this] {
        if (renderer) {
            renderer->SetActive(false);
        }
    });
}

void LoadArea::InstaniateLogs() {
    // The load is looked for straight after the event, so a listener has to load the owner within
    // the call. If none did, the points stay listed for another try. They are reported before the
    // list is cleared.
    instaniateLogsEvent.Raise();
    if (owner && owner->IsHasPlacedLog()) {
        DropDeadPoints();
        Ports::ReportNightOps(includedPoints);
        includedPoints.clear();
    }
}

void LoadArea::OnWake() {
    // With no renderer the material stays null, and colouring and fading then do nothing.
    if (Renderer* marker = renderer ? renderer->Get<Renderer>() : nullptr) {
        rendererMaterial = marker->OwnMaterial();
    }
}

void LoadArea::OnDisable() {
    StopAllRoutines();
    fadeTweener.Complete();
    fadeTweener = {};
}

void LoadArea::OnTriggerEnter(Collider&, Collider& other) {
    if (other.Owner().Tag() != LoadCheckPoint::tag) {
        return;
    }
    LoadCheckPoint* point = other.Owner().Get<LoadCheckPoint>();
    if (point && point->GetLogsType() == logsType) {
        includedPoints.emplace_back(point);
    }
}

void LoadArea::OnTriggerExit(Collider&, Collider& other) {
    if (other.Owner().Tag() != LoadCheckPoint::tag) {
        return;
    }
    const LoadCheckPoint* point = other.Owner().Get<LoadCheckPoint>();
    // The search goes by the point and not by its kind, and removes one entry for each exit, to
    // match the one that an entry added.
    const auto entry = std::ranges::find_if(includedPoints, [&](const auto& each) { return each == point; });
    if (point && entry != includedPoints.end()) {
        includedPoints.erase(entry);
    }
}

}  // namespace Korvane::Physics::Trucks

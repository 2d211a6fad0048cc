/*
 * Lists the catalogue entry's serialized fields and loads or drops its truck template on demand. A
 * template with a path can be dropped between levels and fetched again.
 */
#include "trucks/control/truck_data.h"

namespace Korvane {

void TruckData::Describe(Engine::Type<TruckData>& type) {
    type.Field("localizationID", &TruckData::localizationID)
        .Field("icon", &TruckData::icon)
        .Field("balancePoints", &TruckData::balancePoints)
        .Field("requiredLogPoints", &TruckData::requiredLogPoints)
        .Field("isRecallable", &TruckData::isRecallable)
        .Field("isNoOffroad", &TruckData::isNoOffroad)
        .Field("truckAssetPath", &TruckData::truckAssetPath)
        .Field("truckTemplate", &TruckData::truckTemplate);
}

void TruckData::LoadTruckAsset() {
    // A second call does nothing once the template is there, and an entry without a path keeps
    // what it names directly.
    if (!truckTemplate && !truckAssetPath.empty()) {
        Engine::Guarded(this, [this] { truckTemplate = Engine::LoadTemplate(truckAssetPath).Require<Truck>(); });
    }
}

void TruckData::UnloadTruckAsset() {
    if (!truckAssetPath.empty()) {  // Without a path the next level could not get it back.
        truckTemplate = nullptr;
    }
}

}  // namespace Korvane

// The catalogue entry of one model of truck. Its name is the key that levels and saved games use.
#pragma once

#include "engine/ui/graphics/sprite.h"
#include "framework/services/localization/text_id.h"
#include "trucks/vehicle/truck.h"

namespace Korvane {

class TruckData final : public Engine::Asset {
public:
    using Truck = Physics::Trucks::Truck;

    static void Describe(Engine::Type<TruckData>& type);

    const std::string& LocalizationID() const { return localizationID; }
    const std::shared_ptr<Engine::Ui::Sprite>& Icon() const { return icon; }
    /// What it costs in a single-player line-up.
    int BalancePoints() const { return balancePoints; }
    int RequiredLogPoints() const { return requiredLogPoints; }
    /// The map calls it to the player, instead of switching to it.
    bool IsRecallable() const { return isRecallable; }
    bool IsNoOffroad() const { return isNoOffroad; }
    /// Empty until it is loaded, unless the entry names it directly.
    const Engine::Ref<Truck>& TruckTemplate() const { return truckTemplate; }

    /// Logs a template that cannot be loaded.
    void LoadTruckAsset();
    void UnloadTruckAsset();

private:
    Vek::TextId localizationID;
    std::shared_ptr<Engine::Ui::Sprite> icon;
    int balancePoints = 0;
    int requiredLogPoints = 0;
    bool isRecallable = false;
    bool isNoOffroad = false;
    std::string truckAssetPath;
    Engine::Ref<Truck> truckTemplate;
};

}  // namespace Korvane

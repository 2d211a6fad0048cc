// The catalogue entry of one add-on model. Its asset name is the key that slots, menus and saved levels use.
#pragma once

#include "engine/ui/graphics/sprite.h"
#include "framework/services/localization/text_id.h"
#include "trucks/logs/logs_carrier.h"

namespace Korvane::Physics::Trucks {

/// What the add-on menus show of an add-on.
enum class AddonStatus {
    AVAILABLE,
    UNAVAILABLE_BY_SLOT,     ///< A slot that it needs is taken.
    UNAVAILABLE_BY_REQUIRE,  ///< An add-on that it needs is not installed.
    INSTALLED,
    ATTACHED,  ///< A hooked trailer.
};

class TruckAddonData final : public Engine::Asset {
public:
    using LogsType = Trucks::LogsType;

    /// Whose short loads earn 2 points rather than 3.
    static constexpr std::array<std::string_view, 2> shortShortAddons = {"zil_carriage", "trailer_uaz_loaded"};

    static void Describe(Engine::Type<TruckAddonData>& type);

    /// The delivery points that a load of that kind earns on the add-on of that name.
    static int GetLoadPoints(LogsType logsType, std::string_view addonName);

    bool IsTrailer() const { return isTrailer; }
    bool IsCrane() const { return isCrane; }
    const std::shared_ptr<Engine::Ui::Sprite>& IconSprite() const { return iconSprite; }
    const std::string& LocalizationID() const { return localizationID; }
    /// Any one of the required add-ons will do, rather than all of them.
    bool IsDisjunctionRequires() const { return isDisjunctionRequires; }
    const std::vector<std::shared_ptr<TruckAddonData>>& RequiredAddons() const { return requiredAddons; }
    bool Requires(const TruckAddonData& other) const;
    /// Every one of them is taken at once.
    const std::vector<std::string>& InstallSockets() const { return installSockets; }
    int FuelCapacity() const { return fuelCapacity; }
    int RapairsCapacity() const { return rapairsCapacity; }
    int GaragePoints() const { return garagePoints; }
    const std::vector<LogsType>& LoadAreas() const { return loadAreas; }
    bool IsCanShow() const { return !hideInAddonsMenu; }

private:
    void Validate();

    bool isTrailer = false;
    bool isCrane = false;
    std::shared_ptr<Engine::Ui::Sprite> iconSprite;
    Vek::TextId localizationID;
    bool isDisjunctionRequires = false;
    std::vector<std::shared_ptr<TruckAddonData>> requiredAddons;
    std::vector<std::string> installSockets;
    int fuelCapacity = 0;  ///< Fuel units; 0 is no tank.
    int rapairsCapacity = 0;
    int garagePoints = 0;
    std::vector<LogsType> loadAreas;
    bool hideInAddonsMenu = false;
};

}  // namespace Korvane::Physics::Trucks

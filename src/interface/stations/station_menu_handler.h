// What the five station menus share: they stand beside the driven truck without locking the level, switch the HUD's
// map and functions buttons off while they show, and give them back when the player closes them.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/button.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Gui {

class StationMenuHandler : public Engine::Component {
public:
    using Truck = Physics::Trucks::Truck;
    using TruckAddon = Physics::Trucks::TruckAddon;
    using LogsType = Physics::Trucks::LogsType;

    /// The text ids of the three lengths of log, by logs type.
    static constexpr std::array<std::string_view, 3> logSizeLocs = {"assets_load_logs_short", "assets_load_logs_medium",
                                                                    "assets_load_logs_long"};

    static void Describe(Engine::Type<StationMenuHandler>& type);

    /// Bound to the close control.
    void OnCloseBtnHandler();

    /// The localised catalogue name of the add-on.
    static std::string AddonName(const TruckAddon& addon);
    /// The localised name of the truck's kind; its object's name when the catalogue does not know it.
    static std::string TruckName(const Truck& truck);
    /// The add-on's name when it is a trailer, else that of the truck that carries it.
    static std::string CarrierName(const TruckAddon& addon, const Truck* truck);
    /// The localised text of a logs type: 0 short, 1 medium, 2 long; short for anything else.
    static std::string LogsSizeName(LogsType logsType);
    /// "<uppercase>SIZE</uppercase> <color=white>(POINTS points)</color>".
    static std::string LogsOffer(LogsType logsType, int points);
    /// The truck's placed add-ons that pass, trucks' own before trailers, each group in placed order.
    template <class Passes>
    static std::vector<Engine::Ref<TruckAddon>> PlacedAddons(const Truck* truck, Passes passes);
    /// The entry at `index`; 0 stands for an index that no longer fits a shorter list. None for an empty list.
    static TruckAddon* AddonAt(const std::vector<Engine::Ref<TruckAddon>>& addons, int& index);
    /// ">" and the name that the slot button leads to: of the current add-on when it is the only one, else of the
    /// first add-on in the list that is not the current one.
    static std::string SelectionText(const std::vector<Engine::Ref<TruckAddon>>& addons, const TruckAddon& current);
    /// Shows it and lets it take taps, or hides it.
    static void ShowButton(const Engine::Ref<Button>& button, bool isShown);
    static void SetText(const Engine::Ref<Engine::Ui::Text>& text, std::string value);

protected:
    /// The first step of every showing: the HUD's map and functions buttons go off.
    static void DisableHudButtons();
};

template <class Passes>
std::vector<Engine::Ref<StationMenuHandler::TruckAddon>> StationMenuHandler::PlacedAddons(const Truck* truck,
                                                                                          Passes passes) {
    std::vector<Engine::Ref<TruckAddon>> found;
    if (!truck) {
        return found;
    }
    for (const Engine::Ref<TruckAddon>& addon : truck->AddonsManager().PlacedAddons()) {
        if (addon && passes(*addon)) {
            found.push_back(addon);
        }
    }
    std::ranges::stable_partition(found, [](const Engine::Ref<TruckAddon>& addon) { return !addon->IsTrailer(); });
    return found;
}

}  // namespace Korvane::Gui

/*
 * Hands the five concrete station menu handlers to the engine's type registration in one call; a
 * further handler is registered here only once it is added to this list.
 */
#include "interface/stations/register.h"

#include "engine/scene/registry.h"
#include "interface/stations/fuel_station_menu_handler.h"
#include "interface/stations/garage_menu_handler.h"
#include "interface/stations/log_kiosk_menu_handler.h"
#include "interface/stations/log_station_menu_handler.h"
#include "interface/stations/lumber_mill_menu_handler.h"

namespace Korvane::Gui {

void RegisterStationMenuTypes() {
    Engine::RegisterTypes<GarageMenuHandler, FuelStationMenuHandler, LogKioskMenuHandler, LogStationMenuHandler,
                          LumberMillMenuHandler>();
}

}  // namespace Korvane::Gui

/*
 * Calls the registration functions of the separate interface areas in a fixed sequence, from
 * widgets to the crane, so that one call covers them together. A new area needs its own call here.
 */
#include "interface/register.h"

#include "interface/crane/register.h"
#include "interface/functions/register.h"
#include "interface/garage/register.h"
#include "interface/hotkeys/register.h"
#include "interface/hud/register.h"
#include "interface/menus/register.h"
#include "interface/stations/register.h"
#include "interface/widgets/register.h"

namespace Korvane::Gui {

void RegisterInterfaceTypes() {
    RegisterWidgetTypes();
    RegisterHotkeyTypes();
    RegisterMenuTypes();
    RegisterHudTypes();
    RegisterGarageTypes();
    RegisterFunctionTypes();
    RegisterStationMenuTypes();
    RegisterCraneTypes();
}

}  // namespace Korvane::Gui

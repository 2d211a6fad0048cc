/*
 * Enters the component types of the HUD in the engine's registry, all through one call. A new HUD
 * component has to be added to one of the lists below, or this call leaves it unregistered.
 */
#include "interface/hud/register.h"

#include "engine/scene/registry.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/hints.h"
#include "interface/hud/hud_button.h"
#include "interface/hud/manual_logs_button.h"
#include "interface/hud/notifications.h"
#include "interface/hud/steering.h"
#include "interface/hud/trailer_attach_zone.h"
#include "interface/hud/winch_socket_button.h"
#include "interface/hud/world_marks.h"

namespace Korvane::Gui {

void RegisterHudTypes() {
    using Engine::RegisterTypes;
    RegisterTypes<HudButton, GameHud, Steering, SteeringButtons, SteeringTracker, SliderAxis, TimerHud, Compass>();
    RegisterTypes<WorldToScreenGraphic, ActiveMessage, EngineStallingMessage, AdjustHelperArrow>();
    RegisterTypes<PauseBtnReorderer, TutorialMessagePauseBtnHandler, HintViewer>();
    // The toasts' bases are listed before the kinds that name them in Describe: GameNotification
    // first, and WorldGameNotification ahead of the message and warning toasts.
    RegisterTypes<GameNotification, InfoGameNotification, WorldGameNotification, MessageGameNotification>();
    RegisterTypes<WarningGameNotification, AchievementGameNotification, GameNotificationsManager, AchievementMessage>();
    RegisterTypes<GameMessage, WinchSocketButton, TrailerAttachZone, ManualLogsButton>();
}

}  // namespace Korvane::Gui

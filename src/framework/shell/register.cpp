/*
 * Registers the shell's components and its asset type with the engine, and hooks the creation of
 * the loading manager into the start of the loop.
 */
#include "framework/shell/register.h"

#include "engine/scene/loop.h"
#include "engine/scene/registry.h"
#include "framework/shell/camera/free_transform.h"
#include "framework/shell/camera/orbit_camera_collider.h"
#include "framework/shell/camera/orbit_camera_controller.h"
#include "framework/shell/camera/orbit_camera_orbits.h"
#include "framework/shell/loading/loading_manager.h"
#include "framework/shell/quality/quality_levels_asset.h"
#include "framework/shell/quality/resolution.h"
#include "framework/shell/settings/settings_manager.h"
#include "framework/shell/settings/text_components.h"
#include "framework/shell/startup/splash_manager.h"
#include "framework/shell/startup/startup_handlers.h"
#include "framework/shell/startup/startup_permission_handler.h"
#include "framework/tools/custom_input_module.h"
#include "framework/tools/gestures/swipe_input.h"
#include "framework/tools/gestures/touch_gestures_behaviour.h"
#include "framework/tools/scene/billboard.h"
#include "framework/tools/scene/events_sequence.h"
#include "framework/tools/scene/templates_instantiater.h"

namespace Korvane {

// The using-directives are local, so names from `Vek::Tools` and `Tools::OrbitCamera` need no
// qualifier here and stay out of the surrounding namespace.
void RegisterShellTypes() {
    using Engine::RegisterTypes;
    using namespace Vek::Tools;
    using namespace Tools::OrbitCamera;

    RegisterTypes<EventsSequence, Billboard, TemplatesInstantiater, ShadersWarmUp, CustomInputModule>();
    RegisterTypes<Gestures::TouchGesturesBehaviour, CrossPlatformInput::SwipeInput>();
    RegisterTypes<SplashManager, StartupAndroidPermissionHandler, StartupPrivacyPolicyHandler, StartupFinishHandler>();
    RegisterTypes<SettingsManager, Text::VersionTextDrawer, Text::TextOverlay, LoadingProgressRelay>();
    // Only the asset is listed, not the presets and rule structs inside it, which are reached as
    // its fields.
    RegisterTypes<Services::QualityLevelsAsset, Display::ResolutionOptimizer>();
    RegisterTypes<OrbitCameraController, OrbitCameraCollider, OrbitCameraOrbitsLerp, OrbitCameraOrbitsScale>();
    RegisterTypes<Tools::FreeTransform>();

    // `LoadingManager` is not in the lists above: this handler creates it, so it must be added
    // before the loop raises the event.
    Engine::Loop::BeforeFirstScene().Add(&LoadingManager::InstantiateSingleton);
}

}  // namespace Korvane

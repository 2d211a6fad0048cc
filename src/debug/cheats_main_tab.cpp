// The main tab: display, language, resolution, frame rate, the day clock, unlocks, listings, pads, the free camera
// and the steering method.
#ifdef CHEATS_SUPPORTED

#include "debug/cheats_menu_handler.h"
#include "debug/cheats_quality_level.h"
#include "engine/input/input.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"
#include "engine/render/scene/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/canvas_group.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "framework/tools/extensions/transform_extensions.h"
#include "framework/tools/invoke_tools.h"
#include "interface/hud/game_hud.h"
#include "levels/core/levels_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Cheats {

using namespace Engine;
using Vek::Services::ServicesManager;

namespace {

// Each entry pairs a screen height with its text on the button; a click moves from one entry to
// another.
constexpr std::pair<int, std::string_view> resolutions[] = {
    {560, "560 "}, {720, "720 "}, {1080, "1080 "}, {1440, "1440"}};
constexpr std::pair<int, std::string_view> frameRates[] = {{20, "20 "}, {30, "30 "}, {60, "60 "}};
constexpr int firstLanguage = static_cast<int>(DeviceLanguage::English);
constexpr int lastLanguage = 41;  // Traditional Chinese.
constexpr int padButtonCount = 20;
constexpr float resolutionRelabelDelay = 0.3f;  ///< Seconds of game time, for the screen to change first.

// Also false while there is no services manager, so the pad buttons then stay hidden.
bool IsPadConnected() {
    const auto& services = ServicesManager::Instance();
    return services && services->Input().IsConnected();
}

// Null if there is no HUD or if its object has no CanvasGroup, so callers test the result at each
// use.
Ui::CanvasGroup* HudCanvasGroup() {
    const auto& hud = Gui::GameHud::Instance();
    return hud ? hud->Owner().Get<Ui::CanvasGroup>() : nullptr;
}

// Writes one log entry for all loaded assets of type T. For two assets A and B it holds the label,
// "Count: 2", then A and B on lines of their own.
template <class T>
void LogLoaded(std::string_view label) {
    const std::vector<std::shared_ptr<T>> loaded = Assets::Loaded<T>();
    std::string text = fmt::format("{}\nCount: {}", label, loaded.size());
    for (const auto& asset : loaded) {
        text += "\n" + asset->Name();
    }
    Log::Info("{}", text);
}

}  // namespace

// Empties the container before filling it, so building the tab again doesn't double the buttons.
// Several of the calls below add nothing when their manager is absent.
void CheatsMenuHandler::InitMainTab(Object& container) {
    ::RemoveAllChildren(container);
    AddFpsButton(container);
    AddLanguageButton(container);
    AddResolutionButton(container);
    AddFrameRateButton(container);
    AddPauseDayTimeButton(container);
    AddEnvironmentButtons(container);
    AddUnlockLevelsButtons(container);
    AddLogsButtons(container);
    AddGameProvingButton(container);
    AddPadButton(container);
    AddPadCheckButton(container);
    AddfreeCameraButtons(container);
    AddSwitchSteeringControlButton(container);
}

// The first click creates the counter under the "Gui" object, and later clicks only switch it on
// and off. If the scene has no such object or no template is set, the click does nothing.
void CheatsMenuHandler::AddFpsButton(Object& container) {
    AddButton(
        container,
        [this] {
            if (fps) {
                fps->SetActive(!fps->IsActiveSelf());
            } else if (Object* gui = Scenes::FindObject("Gui", Search::WithInactive); gui && fpsTemplate) {
                fps = &Instantiate(*fpsTemplate, {.parent = gui});
            }
        },
        [this] { return fps && fps->IsActiveSelf() ? "Hide Fps" : "Show Fps"; });
}

// A click moves to the next language that the localization service accepts.
void CheatsMenuHandler::AddLanguageButton(Object& container) {
    AddButton(
        container,
        [] {
            Vek::Services::ILocalizationService& localization = ServicesManager::Instance()->Localization();
            const int start = static_cast<int>(localization.Language());
            int code = start;
            do {
                // Steps to the next code and wraps to English after the last one, so 41 is
                // followed by firstLanguage. A code outside the range also restarts there. If the
                // service still reports the starting language after SetLanguage, the loop goes on
                // to the next code; coming back to the starting code ends it.
                code = code >= lastLanguage || code < firstLanguage ? firstLanguage : code + 1;
                localization.SetLanguage(static_cast<DeviceLanguage>(code));
            } while (static_cast<int>(localization.Language()) == start && code != start);
        },
        [] { return std::string(EnumName(ServicesManager::Instance()->Localization().Language())); });
}

void CheatsMenuHandler::AddResolutionButton(Object& container) {
    // The label shows the screen's real height, while a click steps from the height stored in the
    // preset. The two differ until a new resolution has taken effect.
    const auto label = [] { return CyclingLabel<int>("Change Resolution ", resolutions, Screen::Size().y); };
    RelabelOnReset(AddButton(
                       container,
                       [this] {
                           CheatsQualityLevel& preset = *CheatsQualityLevel::Instance();
                           const int next = NextEntry<int>(resolutions, preset.ResolutionHeight());
                           // Nothing is applied or relabelled if the next entry is the height
                           // already set.
                           if (next != preset.ResolutionHeight()) {
                               preset.SetResolutionHeight(next);
                               preset.Apply();
                               // Relabelling at once would still read the old screen height, so
                               // the texts are reset after a delay. Raising onResetTexts refreshes
                               // everything that listens to it, including whether the pad buttons
                               // are shown.
                               Vek::Tools::InvokeTools::Invoke(
                                   *this, [this] { onResetTexts.Raise(); }, resolutionRelabelDelay);
                           }
                       },
                       label),
                   label);
}

void CheatsMenuHandler::AddFrameRateButton(Object& container) {
    // The label reads the same target frame rate that the click sets, so no delay is needed here.
    const auto label = [] { return CyclingLabel<int>("Change Frame Rate ", frameRates, Time::TargetFrameRate()); };
    RelabelOnReset(
        AddButton(
            container, [] { Time::SetTargetFrameRate(NextEntry<int>(frameRates, Time::TargetFrameRate())); }, label),
        label);
}

// The button is made only if there is a day clock when the tab is built. Click and label look the
// clock up again, as it may be gone by then; the label then reads "Unpause DayTime".
void CheatsMenuHandler::AddPauseDayTimeButton(Object& container) {
    if (!DayTime::DayTimeManager::Instance()) {
        return;
    }
    AddButton(
        container,
        [] {
            if (const auto& clock = DayTime::DayTimeManager::Instance()) {
                clock->SetEnabled(!clock->IsEnabled());
            }
        },
        [] {
            const auto& clock = DayTime::DayTimeManager::Instance();
            return clock && clock->IsEnabled() ? "Pause DayTime" : "Unpause DayTime";
        });
}

void CheatsMenuHandler::AddEnvironmentButtons(Object& container) {
    if (!DayTime::DayTimeManager::Instance()) {
        return;
    }
    using DayTime::DayTimePreset;
    // One button for each preset, in this order. The preset is captured by value, so each click
    // sets its own.
    for (const DayTimePreset preset :
         {DayTimePreset::Evening, DayTimePreset::MiddleNight, DayTimePreset::Morning, DayTimePreset::Noon}) {
        AddButton(
            container,
            [preset] {
                if (const auto& clock = DayTime::DayTimeManager::Instance()) {
                    clock->SetDayTime(preset);
                }
            },
            [preset] { return std::string(EnumName(preset)); });
    }
}

// Levels and trucks aren't unlocked one by one: the profile's log points are raised to the highest
// requirement found. Challenges have a button of their own, which completes their main objectives.
void CheatsMenuHandler::AddUnlockLevelsButtons(Object& container) {
    if (!Level::LevelsManager::Instance()) {
        return;
    }
    AddButton(
        container,
        [] {
            const auto& levels = Level::LevelsManager::Instance();
            if (!levels) {
                return;
            }
            Level::SinglePlayerState& profile = Level::SinglePlayerState::Instance();
            // Starts from the player's own points, so the total can't drop. With 4 points, levels
            // that need 3 and 10 and a truck that needs 12, the result is 12; a player with 20
            // keeps 20.
            int points = profile.LogPoints();
            for (const auto& level : levels->Levels()) {
                points = std::max(points, level->RequiredLogPoints());
            }
            // Without a trucks manager only the levels' requirements count.
            if (const auto& trucks = Physics::Trucks::TrucksManager::Instance()) {
                for (const auto& truck : trucks->TrucksData()) {
                    points = std::max(points, truck->RequiredLogPoints());
                }
            }
            profile.SetLogPoints(points);
        },
        [] { return "Unlock All Levels/Trucks"; });
    AddButton(
        container,
        [] {
            if (const auto& levels = Level::LevelsManager::Instance()) {
                for (const auto& challenge : levels->Challenges()) {
                    for (const auto& objective : challenge->MainObjectives().GetObjectives()) {
                        objective.Complete();
                    }
                    challenge->MainObjectives().SetCompletedTime(6000.0f);
                }
            }
        },
        [] { return "Unlock All Challenges"; });
}

// Each button lists what is loaded at the moment of the click, so two clicks can be compared to
// see what a scene has added.
void CheatsMenuHandler::AddLogsButtons(Object& container) {
    AddButton(
        container, [] { LogLoaded<Texture>("Log Textures"); }, [] { return "Log Textures"; });
    AddButton(
        container, [] { LogLoaded<Mesh>("Log Meshes"); }, [] { return "Log Meshes"; });
    AddButton(
        container, [] { LogLoaded<Material>("Log Materials"); }, [] { return "Log Materials"; });
}

void CheatsMenuHandler::AddGameProvingButton(Object& container) {
    AddButton(
        container, [] { LoadingManager::Instance()->LoadScene("game_proving"); }, [] { return "Load Proving Scene"; });
}

// Sets the button's visibility now and again whenever onResetTexts is raised. Nothing polls the
// pad, so plugging one in shows the button only at the next reset.
void CheatsMenuHandler::ShowWhilePadConnected(Gui::Button& button) {
    button.Owner().SetActive(IsPadConnected());
    // The handler holds a checked reference, because the event may be raised after the button's
    // object has been destroyed.
    onResetTexts.Add(&button, [owner = Ref(&button.Owner())] {
        if (owner) {
            owner->SetActive(IsPadConnected());
        }
    });
}

// The label is the name of the pad in use, whereas a click logs all joystick names with their
// indices, or "Empty" if there are none.
void CheatsMenuHandler::AddPadButton(Object& container) {
    const auto padName = [] { return ServicesManager::Instance()->Input().Name(); };
    Gui::Button& button = AddButton(
        container,
        [] {
            const std::vector<std::string> names = Input::JoystickNames();
            std::string text = "Connected Pads: ";
            if (names.empty()) {
                text += "Empty";
            }
            for (size_t index = 0; index < names.size(); ++index) {
                text += fmt::format("{} {}\n", index, names[index]);
            }
            Log::Info("{}", text);
        },
        padName);
    RelabelOnReset(button, padName);
    ShowWhilePadConnected(button);
}

// One button starts and stops the check. While the check runs, it writes the held pad button into
// that same button's label.
void CheatsMenuHandler::AddPadCheckButton(Object& container) {
    const auto checkLabel = [this] { return padCheckRoutine.IsRunning() ? "Stop Check Pad" : "Start Check Pad"; };
    // The check labels the button that starts it, which exists only once the click is bound.
    auto made = std::make_shared<Ref<Gui::Button>>();
    // The click and the repeating check share the holder, which is still empty during this call
    // and is filled just after it. Capturing the button itself isn't possible, as it doesn't exist
    // yet.
    Gui::Button& button = AddButton(
        container,
        [this, made] {
            // A second click only stops the check; without the return it would start a new one
            // straight away.
            if (padCheckRoutine.IsRunning()) {
                padCheckRoutine.Stop();
                return;
            }
            padCheckRoutine = Vek::Tools::InvokeTools::InvokeRepeating(
                *this,
                [made] {
                    std::string text = "Stop Check Pad";
                    // The first held button wins, so with 3 and 7 held the label ends in
                    // "(joystick 1 button 3)". With none held it falls back to the plain text.
                    for (int index = 0; index < padButtonCount; ++index) {
                        if (const std::string key = fmt::format("joystick 1 button {}", index); Input::GetKey(key)) {
                            text = "Stop Check Pad(" + key + ")";
                            break;
                        }
                    }
                    // The holder is tested on each pass, since the button may be destroyed while
                    // the check goes on.
                    if (auto* label =
                            *made ? (*made)->Owner().GetInChildren<Ui::Text>(Search::WithInactive) : nullptr) {
                        label->SetText(text);
                    }
                },
                std::numeric_limits<float>::denorm_min(), 0.0f);
        },
        checkLabel);
    *made = &button;
    RelabelOnReset(button, checkLabel);
    ShowWhilePadConnected(button);
}

// Creates the free camera on first use, switched off, and returns the same one afterwards. It
// needs a camera template, which AddfreeCameraButtons checks before it adds any button that calls
// this.
Tools::FreeTransform& CheatsMenuHandler::FreeCamera() {
    if (!freeCamera) {
        freeCamera = &Instantiate(*freeCameraTemplate, {.active = false});
    }
    return *freeCamera;
}

void CheatsMenuHandler::AddfreeCameraButtons(Object& container) {
    if (!Gui::GameHud::Instance() || !Physics::Trucks::TrucksManager::Instance() || !freeCameraTemplate) {
        return;
    }
    // Without an active truck this does nothing and doesn't even create the camera. The offset of
    // 3 is added to the truck's position and doesn't turn with the truck.
    const auto moveToTruck = [this] {
        if (Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck()) {
            FreeCamera().Owner().SetPosition(truck->Owner().Position() + Vec3(0.0f, 3.0f, 0.0f));
        }
    };
    AddButton(
        container,
        [this, moveToTruck] {
            Object& camera = FreeCamera().Owner();
            // Read before the switch, since a camera at exactly the origin counts as not placed
            // yet. It is moved to the truck when switched on; one that has been moved before comes
            // back where it was left.
            const bool wasAtOrigin = camera.Position() == Vec3(0.0f);
            camera.SetActive(!camera.IsActiveSelf());
            if (camera.IsActiveSelf() && wasAtOrigin) {
                moveToTruck();
            } else if (!camera.IsActiveSelf()) {
                // The two HUD buttons below work only while the free camera is on. Switching it
                // off therefore restores the HUD, or a hidden one would stay hidden with no button
                // to bring it back.
                if (Ui::CanvasGroup* hud = HudCanvasGroup()) {
                    hud->SetAlpha(1.0f);
                    hud->SetInteractable(true);
                }
            }
        },
        [this] {
            // The label tests the member and doesn't call FreeCamera(), which would create the
            // camera just to make a text.
            return freeCamera && freeCamera->Owner().IsActiveSelf() ? "Deactivate free camera" : "Activate free camera";
        });
    AddButton(
        container,
        [this] {
            if (FreeCamera().Owner().IsActiveSelf()) {
                // Switches the component alone. The object stays active, so the first button still
                // counts the camera as on.
                FreeCamera().SetEnabled(!FreeCamera().IsEnabled());
            }
        },
        [this] {
            return freeCamera && !freeCamera->IsEnabled() ? "Enable interactable Free camera"
                                                          : "Disable interactable Free camera";
        });
    // Works while the camera is off as well. Having left the origin, it then keeps this place at
    // the next activation.
    AddButton(container, moveToTruck, [] { return "Move free camera to active truck"; });
    AddButton(
        container,
        [this] {
            Ui::CanvasGroup* hud = HudCanvasGroup();
            if (hud && FreeCamera().Owner().IsActiveSelf()) {
                // Toggles between fully hidden and fully shown: an alpha of 0.5 goes to 0 and then
                // to 1, not back to 0.5.
                hud->SetAlpha(hud->Alpha() != 0.0f ? 0.0f : 1.0f);
            }
        },
        [] {
            Ui::CanvasGroup* hud = HudCanvasGroup();
            return hud && hud->Alpha() == 0.0f ? "Show hud(Free camera)" : "Hide hud(Free camera)";
        });
    AddButton(
        container,
        [this] {
            Ui::CanvasGroup* hud = HudCanvasGroup();
            // Changes whether the HUD takes input without changing its alpha, so a visible HUD can
            // be made to ignore clicks and a hidden one can still take them.
            if (hud && FreeCamera().Owner().IsActiveSelf()) {
                hud->SetInteractable(!hud->Interactable());
            }
        },
        [] {
            Ui::CanvasGroup* hud = HudCanvasGroup();
            return hud && !hud->Interactable() ? "Enable interactable hud(Free camera)"
                                               : "Disable interactable hud(Free camera)";
        });
}

void CheatsMenuHandler::AddSwitchSteeringControlButton(Object& container) {
    if (!Gui::GameHud::Instance()) {
        return;
    }
    // The same label function serves the button and its relabelling on reset, so the text follows
    // a steering method changed elsewhere once the texts are reset. Without a HUD it reads
    // "Buttons".
    const auto label = [] {
        const auto& hud = Gui::GameHud::Instance();
        return std::string("Steering: ") + (hud && hud->IsSteeringSliderControlMethod() ? "Slider" : "Buttons");
    };
    RelabelOnReset(AddButton(
                       container,
                       [] {
                           if (const auto& hud = Gui::GameHud::Instance()) {
                               hud->SetSteeringSliderControlMethod(!hud->IsSteeringSliderControlMethod());
                           }
                       },
                       label),
                   label);
}

}  // namespace Korvane::Cheats

#endif

// The tabs that work on the level being played: its trucks, locators, objectives, achievements, and the tutorial's flag
// and lessons.
#ifdef CHEATS_SUPPORTED

#include "debug/cheats_menu_handler.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/transform_extensions.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "levels/locators/base.h"
#include "progress/achievements_manager.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/vehicle/truck.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Cheats {

using namespace Engine;
using Achievements::AchievementType;
using Physics::Trucks::FindActiveTruck;
using Physics::Trucks::Truck;
using Tutorial::SequenceManager;
using Vek::Services::ServicesManager;

namespace {

/// The progress store's flag of a tutorial that has been started; the main menu offers the tutorial until it is set.
constexpr std::string_view tutorialStartedKey = "TutorialStarted";
const Vec3 locatorBox(20.0f, 5.0f, 20.0f);  ///< Metres.

// The achievements tab makes its rows from this list and in this order; a type left out gets no
// row.
constexpr AchievementType shownAchievements[] = {
    AchievementType::DAVID,         AchievementType::SISYPHUS,     AchievementType::DRIVER,
    AchievementType::CARRIER,       AchievementType::LUMBERJACK,   AchievementType::MUSHROOMER,
    AchievementType::FARMER,        AchievementType::WORLD_CRUISE, AchievementType::RISE_OF_MACHINES,
    AchievementType::BEAUTIFUL_TAN,
};

/// The tutorial's lessons that the tab jumps to, each restored as the player would find it after a retry there.
const std::pair<std::string_view, void (SequenceManager::*)()> tutorialStages[] = {
    {"Start Garage", &SequenceManager::ControlBasics},      {"AwdDifflock", &SequenceManager::AwdDifflock},
    {"ChangeTruckToZil", &SequenceManager::ChangeTruck},    {"Winch", &SequenceManager::Winch},
    {"GarageUsability", &SequenceManager::GarageUsability}, {"LogsLoading", &SequenceManager::LogsLoading},
    {"LogsUnloading", &SequenceManager::LogsUnloading},     {"TrailerHitching", &SequenceManager::TrailerHitching},
};

// Wraps an action so that the truck is looked up at the click and not when the tab is built. The
// player may have changed trucks in between, and with no active truck the click does nothing. The
// action is stored by copy and runs later, so it must not capture references to locals.
template <class Action>
std::function<void()> WithActiveTruck(Action action) {
    return [action] {
        if (Truck* truck = FindActiveTruck()) {
            action(*truck);
        }
    };
}

}  // namespace

// The container is emptied first, so building the tab again replaces its buttons and doesn't
// double them.
void CheatsMenuHandler::InitTruckTab(Object& container) {
    ::RemoveAllChildren(container);
    AddTruckRepairButton(container);
    AddTruckRefuelButton(container);
    AddTruckResetFuelButton(container);
    AddTruckAddonsMenuButton(container);
}

void CheatsMenuHandler::AddTruckRepairButton(Object& container) {
    // The value counts damage, not health, so zero is a fully repaired truck.
    AddButton(container, WithActiveTruck([](Truck& truck) { truck.DamageData().SetValue(0); }),
              [] { return "Repair"; });
}

void CheatsMenuHandler::AddTruckRefuelButton(Object& container) {
    // The capacity is read from the same truck at the click, so each truck is filled to its own
    // limit.
    AddButton(container, WithActiveTruck([](Truck& truck) { truck.Fuel().SetCurrent(truck.Fuel().Capacity()); }),
              [] { return "Refuel"; });
}

void CheatsMenuHandler::AddTruckResetFuelButton(Object& container) {
    // Sets the tank to 1 whatever it held: 80 drops to 1, and 0.5 rises to 1.
    AddButton(container, WithActiveTruck([](Truck& truck) { truck.Fuel().SetCurrent(1.0f); }),
              [] { return "Reset fuel"; });
}

void CheatsMenuHandler::AddTruckAddonsMenuButton(Object& container) {
    // The truck isn't used, but the wrapper still matters: the menu opens only while there is an
    // active truck.
    AddButton(container, WithActiveTruck([](Truck&) {
                  const auto& menus = Gui::MenuManager::Instance();
                  // A menu that is already showing isn't asked to show again.
                  if (menus && !menus->IsMenuShowing("AddonsMenu")) {
                      menus->Show("AddonsMenu");
                  }
              }),
              [] { return "AddonsMenu"; });
}

void CheatsMenuHandler::InitLocatorsTab(Object& container) {
    ::RemoveAllChildren(container);
    AddLocatorsButtons(container);
}

// Without a level manager the tab stays empty. Locators are listed once, when the tab is built, so
// later ones appear only after it is built again.
void CheatsMenuHandler::AddLocatorsButtons(Object& container) {
    const auto& level = Level::LevelManager::Instance();
    if (!level) {
        return;
    }
    for (Level::Locator::Base* locator : level->Configuration().Locators()) {
        // Copied out so that the label can be made without touching the locator, which may be gone
        // by then. Locators of the same type get the same label.
        const Level::Locator::Type type = locator->Type();
        // The reference is tested at the click, because the locator's object may have been
        // destroyed since the tab was built.
        AddButton(container, WithActiveTruck([place = Ref<Object>(&locator->Owner())](Truck& truck) {
                      if (place) {
                          Physics::Trucks::TruckTools::MoveTruckInBox(truck, *place, locatorBox, false, false);
                      }
                  }),
                  [type] { return std::string(EnumName(type)); });
    }
}

void CheatsMenuHandler::InitObjectivesTab(Object& container) {
    ::RemoveAllChildren(container);
    AddObjectivesButtons(container);
}

void CheatsMenuHandler::AddObjectivesButtons(Object& container) {
    const auto& level = Level::LevelManager::Instance();
    if (!level) {
        return;
    }
    // Serves the main and the bonus objectives alike. The description comes from the
    // configurations and the sub-objectives from GetObjective, both by the same index, so the two
    // lists must run in parallel.
    const auto addAll = [&](auto& objectives) {
        for (int index = 0; index < objectives.Count(); ++index) {
            std::string label = "Finish " + Vek::Services::Localize(objectives.Configurations()[index].DescriptionId());
            // Each sub-objective gets a button, labelled with the whole objective's text. An
            // objective with three sub-objectives therefore shows three identical buttons, and
            // each click completes one of them.
            for (const auto& subObjective : objectives.GetObjective(index).GetSubObjectives()) {
                AddButton(
                    container, [subObjective] { subObjective.Complete(); }, [label] { return label; });
            }
        }
    };
    addAll(level->Configuration().MainObjectives());
    addAll(level->Configuration().BonusObjectives());
}

void CheatsMenuHandler::InitAchievementsTab(Object& container) {
    ::RemoveAllChildren(container);
    AddAchievementsButtons(container);
}

void CheatsMenuHandler::AddAchievementsButtons(Object& container) {
    if (!Achievements::AchievementsManager::Instance()) {
        return;
    }
    for (const AchievementType kind : shownAchievements) {
        // The rows are for reading only, so the click does nothing. The label fetches the value
        // anew each time it is made and shows two decimals, so 0.5 reads 0.50.
        Gui::Button& button = AddButton(
            container, [] {},
            [kind] {
                const auto& achievements = Achievements::AchievementsManager::Instance();
                return fmt::format("{} {:.2f}", EnumName(kind), achievements ? achievements->GetValue(kind) : 0.0f);
            });
        button.Owner().SetName(std::string(EnumName(kind)));
    }
}

void CheatsMenuHandler::InitTutorialTab(Object& container) {
    ::RemoveAllChildren(container);
    AddTutorialButtons(container);
}

void CheatsMenuHandler::AddTutorialButtons(Object& container) {
    Gui::Button& button = AddButton(
        container,
        [] {
            Vek::Services::ICloudSaveService& progress = ServicesManager::Instance()->CloudSave();
            // A flag that was never saved reads as false, so the first click then sets it to true
            // and the second sets it back.
            progress.SetBool(tutorialStartedKey, !progress.GetBool(tutorialStartedKey, false));
        },
        [] {
            const bool started = ServicesManager::Instance()->CloudSave().GetBool(tutorialStartedKey, false);
            return fmt::format("IsTutorialStarted ({})", started ? "True" : "False");
        });
    button.Owner().SetName("IsTutorialStarted");

    // The flag's button above needs only the progress store, so it is there in any scene. The
    // lesson buttons need a running sequence manager.
    if (!SequenceManager::Instance()) {
        return;
    }
    for (const auto& [name, restore] : tutorialStages) {
        // The click holds only a pointer to the lesson's method and applies it to the sequence
        // manager of that moment, or does nothing if there is none. The name may be captured as a
        // view because the table's literals last for the whole run.
        Gui::Button& stage = AddButton(
            container,
            [restore] {
                if (const auto& sequences = SequenceManager::Instance()) {
                    (sequences.Get()->*restore)();
                }
            },
            [name] { return std::string(name); });
        stage.Owner().SetName(std::string(name));
    }
}

}  // namespace Korvane::Cheats

#endif

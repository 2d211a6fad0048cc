// The garage's add-ons menu, worked with the player's taps.
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/garage/addons_menu_handler.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {
namespace {

using Engine::Vec2;
using Physics::Trucks::AddonStatus;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TrucksManager;

// Works the garage's add-ons menu by taps and drags and compares what it shows with the state of
// the truck's add-ons. The fixture parks an active truck on the proving ground, Open brings up the
// menu through the HUD, and the cards are then read from the menu's handler. Card objects bear the
// names of their add-ons, so one name serves to find the card, its buttons and the add-on itself.
// The waits after opening and changing tabs matter, because the first card is chosen a moment
// after its list appears.
class AddonsMenu : public Testing::Player {
protected:
    // The truck is made active before any test opens the menu, and gets a second to settle on its
    // wheels.
    AddonsMenu() {
        Launch("game_proving");
        const Vec2 place{-46.0f, -61.0f};
        const float height = GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.1f;
        truck = TrucksManager::Instance()->Instantiate("zil130", XAY(place, height), Engine::FromEuler({0, 78, 0}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        RunSeconds(1.0);
    }

    /// As a garage offers it: through the HUD's locator button.
    void Open() {
        // The button leads to whichever menu was named last, so the name is set, and frames run,
        // before the tap.
        GameHud::Instance()->SetAvailableLocatorMenuName("AddonsMenu");
        RunFrames();
        Tap("LocatorsMenusBtn");
        WaitUntil("the menu shows", [] { return MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
        // Longer than the tenth of a second after which the first card is chosen, so tests start
        // with a settled selection.
        RunSeconds(0.2);
    }

    static AddonsMenuHandler& Handler() {
        return *MenuManager::Instance()->GetMenuHandler<AddonsMenuHandler>("AddonsMenu");
    }

    // Only the cards of the tab now showing, in the order of the list.
    std::vector<std::string> CardNames() const {
        std::vector<std::string> names;
        for (const auto& card : Handler().AddonCards()) {
            names.push_back(card->Owner().Name());
        }
        return names;
    }

    // Looks through all add-ons that the truck can have, fitted or not. A wrong name throws, so
    // the test stops with that name in the message instead of on a null pointer.
    TruckAddon& AddonOf(std::string_view name) const {
        for (const auto& addon : truck->AddonsManager().AddonsList()) {
            if (addon->Name() == name) {
                return *addon;
            }
        }
        throw Engine::Error("no add-on {}", name);
    }

    // Turns empty when the truck is destroyed, which the last test here relies on.
    Engine::Ref<Truck> truck;
};

TEST_F(AddonsMenu, FitsBlocksAndTakesOffTheTrucksAddons) {
    Open();
    EXPECT_TRUE(CanTap("LogsTab") && CanTap("RepairTab") && CanTap("SupportTab") && CanTap("GarageTab"));
    EXPECT_EQ(Handler().CurrentAddonType(), AddonsMenuHandler::AddonType::Logs) << "the first tab that has add-ons";
    // The cranes count as log add-ons, but the skidder's blade does not.
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"zil_carriage", "k9000_forwarder_crane", "k8400_skidder_crane"}));
    Tap("RepairTab");
    RunSeconds(0.2);
    EXPECT_EQ(Handler().CurrentAddonType(), AddonsMenuHandler::AddonType::Repair);
    EXPECT_EQ(CardNames(),
              (std::vector<std::string>{"fuel_tank", "repair_kit", "saddle_tanks", "spare_wheels", "fuel_pump"}));
    EXPECT_EQ(Handler().SelectedAddonCard(), Handler().AddonCards().front().Get());
    EXPECT_TRUE(Handler().AddonCards().front()->IsSelected());

    Screenshot("addons_menu");
    Tap("fuel_tank/Action");
    EXPECT_TRUE(AddonOf("fuel_tank").Owner().IsActiveSelf());
    EXPECT_TRUE(SeesText("Take off"));

    // Pulling the fourth card to the place of the first moves the list on far enough to reach the
    // fifth. The wait lets the list come to rest before the next tap looks up a position.
    Drag(PositionOf("spare_wheels"), PositionOf("fuel_tank"));  // The pump is further down the list.
    RunSeconds(0.5);
    Tap("fuel_pump/Action");
    // The pump needs the saddle tanks, which are not fitted; the hint below names them.
    EXPECT_EQ(AddonOf("fuel_pump").GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_REQUIRE);
    ASSERT_NE(Handler().CurrentHintAddonCard(), nullptr) << "a blocked add-on only shows why";
    EXPECT_EQ(Handler().CurrentHintAddonCard()->Owner().Name(), "fuel_pump");
    RunSeconds(0.3);
    EXPECT_TRUE(SeesText("<uppercase>Saddle tanks</uppercase>"));
    Screenshot("addons_menu_hint");
    // The Info button closes an open hint, but the action button of a blocked add-on does not.
    Tap("fuel_pump/Action");
    EXPECT_NE(Handler().CurrentHintAddonCard(), nullptr) << "a second press keeps the hint open";

    Tap("NextTab");
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"fireproof_exhaust", "k8400_skidder_blade"}));
    Tap("NextTab");
    EXPECT_EQ(CardNames(), std::vector<std::string>{"garage_cargo"});
    // The fuel tank fitted earlier is still on, and the container cannot share its place.
    EXPECT_EQ(AddonOf("garage_cargo").GetAddonStatus(), AddonStatus::UNAVAILABLE_BY_SLOT);
    Screenshot("addons_menu_garage");

    // Taking off a tank that holds fuel asks first.
    Tap("PrevTab");
    // Two steps back, from the garage tab over the support tab to the repair tab, where the tank's
    // card is.
    Tap("PrevTab");
    AddonOf("fuel_tank").SetFuel(120.0f);
    Tap("fuel_tank/Action");
    WaitUntil("it asks", [] { return MenuManager::Instance()->IsMenuShowing("MessageMenu"); });
    EXPECT_TRUE(SeesText("still holds fuel"));
    Tap("OkButton");
    // The tank comes off only after the answer, so its state is waited for and not read at once.
    WaitUntil("the tank is off", [&] { return !AddonOf("fuel_tank").Owner().IsActiveSelf(); });
    EXPECT_TRUE(MenuManager::Instance()->IsMenuShowing("AddonsMenu"));
    EXPECT_EQ(CardNames().size(), 5u) << "the list is kept while it asks";

    Tap("CloseBtn");
    EXPECT_FALSE(MenuManager::Instance()->IsMenuShowing("AddonsMenu"));
    EXPECT_TRUE(GameHud::Instance()->Owner().IsActiveSelf());
}

TEST_F(AddonsMenu, TheHintOfACraneNamesTheControlsItBringsAndABunkNamesNone) {
    Open();
    struct Case {
        const char* tab;
        const char* card;
        const char* controls;  ///< Empty for an add-on that brings none.
    };
    // The names come in each add-on's own order: both cranes bring the same three controls but
    // list them differently.
    for (const Case& each : {Case{"LogsTab", "k9000_forwarder_crane", "grab, grapple, crane arm"},
                             Case{"LogsTab", "k8400_skidder_crane", "grab, crane arm, grapple"},
                             Case{"LogsTab", "zil_carriage", ""}, Case{"SupportTab", "k8400_skidder_blade", "blade"}}) {
        Tap(each.tab);
        RunSeconds(0.2);
        Tap(fmt::format("{}/Info", each.card));
        RunSeconds(0.3);
        // Tests the first character, which is the closing zero for an empty text.
        if (*each.controls) {
            EXPECT_TRUE(SeesText(fmt::format("Works <uppercase>{}</uppercase>", each.controls))) << each.card;
        } else {
            EXPECT_FALSE(SeesText("Works ")) << each.card;
        }
        // An open hint would leave its text on the screen and spoil the check that the next add-on
        // shows none.
        Tap(fmt::format("{}/Info", each.card));  // Closes the hint again.
        RunSeconds(0.3);
    }
}

TEST_F(AddonsMenu, AQuickChangeOfTabSelectsOnlyTheNewList) {
    // Opens the menu without Open, whose waits would let the first card be chosen before the tab
    // changes.
    GameHud::Instance()->SetAvailableLocatorMenuName("AddonsMenu");
    RunFrames();
    Tap("LocatorsMenusBtn");
    Tap("SupportTab");  // Within the tenth of a second before the first card is chosen.
    // Runs past the moment at which the choice for the first list was due, so a late choice would
    // show up here.
    RunSeconds(0.3);
    ASSERT_EQ(CardNames(), (std::vector<std::string>{"fireproof_exhaust", "k8400_skidder_blade"}));
    EXPECT_TRUE(Handler().AddonCards().front()->IsSelected());
    // The event reaches whatever still listens, so a card of the replaced list that had stayed
    // subscribed would be called too.
    truck->AddonsManager().ResolveAllAddonsConditionsAndStatus();  // Raises every add-on's status event.
    RunFrames();
}

TEST_F(AddonsMenu, AQuickFlickAcrossTheCardsTurnsToTheNextOrThePreviousTab) {
    using enum AddonsMenuHandler::AddonType;
    Open();
    const Vec2 card = PositionOf("zil_carriage");
    // A drag of 400 to the left within 0.2 seconds turns to the next tab, and the same to the
    // right turns back.
    Drag(card, card - Vec2(400, 0), 0.2);
    RunFrames();
    EXPECT_EQ(Handler().CurrentAddonType(), Repair);
    const Vec2 next = PositionOf("fuel_tank");
    Drag(next, next + Vec2(400, 0), 0.2);
    RunFrames();
    EXPECT_EQ(Handler().CurrentAddonType(), Logs);
    // The position taken at the start still holds, because the logs tab is showing again. The time
    // is the same as before, so only the shorter way makes the difference.
    Drag(card, card - Vec2(100, 0), 0.2);
    RunFrames();
    EXPECT_EQ(Handler().CurrentAddonType(), Logs) << "too short for a flick";
}

TEST_F(AddonsMenu, EveryControlCanBeReachedOnEveryShapeOfScreen) {
    Open();
    Tap("RepairTab");  // The longest list.
    const std::pair<const char*, Engine::Int2> screens[] = {
        {"4x3", {1024, 768}}, {"16x9", {1280, 720}}, {"20x9", {1600, 720}}};
    for (const auto& [shape, size] : screens) {
        // The layout needs a moment to follow the new size before the controls are looked for.
        ResizeScreen(size);
        RunSeconds(0.2);
        for (const char* control : {"NextTab", "CloseBtn", "RepairTab", "SupportTab", "GarageTab", "fuel_tank/Action",
                                    "fuel_tank/Info", "saddle_tanks/Action"}) {
            EXPECT_TRUE(CanTap(control)) << control << " at " << shape;
        }
        Screenshot(fmt::format("addons_menu_{}", shape));
    }
}

/// Every add-on of every truck fitted and taken off again through the menu, with whatever it needs fitted first.
struct EveryTruckInTheMenu : AddonsMenu, testing::WithParamInterface<const char*> {
    /// Shows the card's tab and scrolls it into view, as a player would, then taps its button.
    void TapAction(std::string_view name) {
        // Once a tab shows the card, the count is no longer zero and the remaining tabs are left
        // alone. Tabs that cannot be tapped are skipped.
        for (const char* tab : {"LogsTab", "RepairTab", "SupportTab", "GarageTab"}) {
            if (std::ranges::count(CardNames(), name) == 0 && CanTap(tab)) {
                Tap(tab);
            }
        }
        ASSERT_EQ(std::ranges::count(CardNames(), name), 1) << name << " has a card";
        const std::string control = fmt::format("{}/Action", name);
        // At most six drags, so a button that never comes into view makes the tap fail instead of
        // looping for ever.
        for (int drags = 0; drags < 6 && !CanTap(control); ++drags) {
            const Vec2 middle = PositionOf("List");
            Drag(middle, middle + Vec2(0.0f, 200.0f));
            RunSeconds(0.5);
        }
        Tap(control);
    }

    // Calls itself for what the add-on needs, then taps the add-on's own card. For the fuel pump
    // of the zil130 the saddle tanks go on first and then the pump. An add-on already on the truck
    // ends the call at once, so a need shared by several add-ons is not tapped a second time,
    // which would take it off.
    void Fit(TruckAddon& addon) {
        if (truck->AddonsManager().FindPlaced(addon.GetAddonData())) {
            return;
        }
        for (const auto& required : addon.GetAddonData().RequiredAddons()) {
            Fit(AddonOf(required->Name()));
            // Where any one of the needs is enough, the first is fitted and the others are left.
            if (addon.GetAddonData().IsDisjunctionRequires()) {
                break;
            }
        }
        // Walks over a copy, since each tap takes an add-on out of the manager's own list.
        for (const auto& placed :
             std::vector(truck->AddonsManager().PlacedAddons().begin(), truck->AddonsManager().PlacedAddons().end())) {
            // The status is read anew at each step, so add-ons stop coming off as soon as the slot
            // is free.
            if (addon.GetAddonStatus() == AddonStatus::UNAVAILABLE_BY_SLOT && placed) {
                TapAction(placed->Name());  // Clears the slot that it needs.
            }
        }
        // Also catches the case where clearing the slot took off something that this add-on needs.
        ASSERT_EQ(addon.GetAddonStatus(), AddonStatus::AVAILABLE) << addon.Name();
        TapAction(addon.Name());
    }
};

TEST_P(EveryTruckInTheMenu, EveryAddonGoesOnAndComesOff) {
    // The fixture has already parked its own truck on this spot, so it goes before the one under
    // test is placed.
    TrucksManager::Instance()->DestroyAllTrucks();
    RunFrames();
    const Vec2 place{-46.0f, -61.0f};
    const float height = GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.1f;
    // Replaces the fixture's truck, which AddonOf and Fit read.
    truck = TrucksManager::Instance()->Instantiate(GetParam(), XAY(place, height), Engine::FromEuler({0, 78, 0}));
    TrucksManager::Instance()->SetActiveTruck(truck);
    RunSeconds(1.0);
    Open();
    for (const auto& listed : truck->AddonsManager().AddonsList()) {
        TruckAddon& addon = *listed;
        if (addon.IsTrailer() || !addon.GetAddonData().IsCanShow()) {
            continue;  // A trailer that carries nothing is in no tab: it is hooked by backing up to it. And an add-on
                       // that only a level puts on is in none either.
        }
        SCOPED_TRACE(addon.Name());
        Fit(addon);
        EXPECT_EQ(addon.GetAddonStatus(), AddonStatus::INSTALLED);
        EXPECT_TRUE(addon.Owner().IsActiveSelf());
        TapAction(addon.Name());
        // Back to available and not blocked, because the add-ons that it needed are still on.
        EXPECT_EQ(addon.GetAddonStatus(), AddonStatus::AVAILABLE);
        EXPECT_FALSE(addon.Owner().IsActiveSelf());
    }
    // Counts down from ten, so an add-on that will not come off fails the check below and does not
    // hang the test.
    for (int left = 10; left > 0 && !truck->AddonsManager().PlacedAddons().empty(); --left) {
        TapAction(truck->AddonsManager().PlacedAddons().front()->Name());  // What was fitted for the others.
    }
    EXPECT_TRUE(truck->AddonsManager().PlacedAddons().empty());
    Tap("CloseBtn");
}

INSTANTIATE_TEST_SUITE_P(Trucks, EveryTruckInTheMenu,
                         testing::Values("uaz469", "zil130", "kraz255", "ural4320", "uaz469_roof", "zaz968m",
                                         "badger_l4", "elk_f8", "lynx_s4"));

}  // namespace
}  // namespace Korvane::Gui

namespace Korvane::Gui {
namespace {

// The truck that the menu shows is taken away while it is open, with a loaded bunk and its trailer hitched.
TEST_F(AddonsMenu, ATruckRemovedWhileTheMenuShowsItLeavesTheMenuWorking) {
    // Fitted directly and not through the menu, as the test needs only the loaded state.
    TruckAddon* bunk = truck->AddonsManager().ActivateAddonByName("zil_carriage");
    ASSERT_NE(bunk, nullptr);
    bunk->InstallPlacedLogs(Physics::Trucks::LogsType::SHORT);
    ASSERT_NE(truck->AddonsManager().ActivateAddonByName("trailer_heavy"), nullptr);
    RunSeconds(0.5);
    // Makes sure that the load is still on the bunk after the trailer was hitched and the physics
    // ran.
    ASSERT_EQ(bunk->PlacedLogsType(), Physics::Trucks::LogsType::SHORT);
    Open();
    ASSERT_FALSE(Handler().AddonCards().empty());
    truck->Owner().Destroy();
    // Frames run with the cards still open and their truck gone, which is the state under test.
    RunSeconds(0.5);
    EXPECT_FALSE(truck);
    Tap("CloseBtn");
    RunSeconds(0.5);
    EXPECT_FALSE(MenuManager::Instance()->IsMenuShowing("AddonsMenu"));
}

}  // namespace
}  // namespace Korvane::Gui

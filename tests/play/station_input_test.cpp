// A station's offer or menu leaves the truck to the driver: the pedals and the steering still answer while it shows,
// driving on takes it away, and its own buttons still answer their keys.
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "levels/locators/fuel_station.h"
#include "levels/locators/lumber_mill.h"
#include "play/station_play.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {
namespace {

using Level::Locator::LumberMill;
using Physics::Trucks::LogsType;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;

constexpr std::string_view offer = "Unload the logs at the mill?";

/// The driving controls of one kind, and the menu's confirm control of the same kind.
struct Hands {
    std::string name;
    std::string pad;  ///< Empty for the keyboard.
    std::string accelerate, brake, left, submit;
    friend void PrintTo(const Hands& hands, std::ostream* out) { *out << hands.name; }
};

class StationInput : public Testing::StationPlay, public testing::WithParamInterface<Hands> {
protected:
    static LumberMill& Mill() {
        return *Level::Locator::LocatorsOf<LumberMill>(Level::LevelManager::Instance()->Locators(),
                                                       Level::Locator::Type::LumberMill)
                    .front();
    }
    static float Speed() { return glm::length(Driven().Chassis().Velocity()); }

    /// A loaded lorry runs at the mill from 45 m out; the driver lets go of the pedal as it enters the lane and lets it
    /// coast, and the mill's offer comes up while it rolls.
    Physics::Trucks::TruckAddon& ArriveAtSpeed() {
        padName = GetParam().pad;
        Launch("game_proving");
        Truck& truck = LineUp(Mill().Owner(), {0, 0, -45}, 0, "zil130");
        auto& bunk = Fit(truck, "zil_carriage");
        EXPECT_EQ(bunk.TryLogsLoadAutomatic(LogsType::SHORT, Physics::Trucks::TruckAddon::LogsResultMessageType::None),
                  Physics::Trucks::LogsResult::Done);
        RunSeconds(0.5);
        Push(GetParam().accelerate, 1.0f);
        WaitUntil(
            "the lorry is in the mill's lane", [&] { return Mill().IsInside(truck); }, 30.0);
        Push(GetParam().accelerate, 0.0f);
        WaitUntil("the mill offers to unload", [] { return SeesText(offer); });
        EXPECT_GT(Speed(), 2.0f) << "it is still rolling";
        return bunk;
    }
};

TEST_P(StationInput, TheTruckStillSteersAndBrakesUnderTheMillsOfferAndBrakingTakesItAway) {
    ArriveAtSpeed();
    EXPECT_FALSE(Menus().GetMenu("MessageMenu")->IsModal()) << "an offer holds nothing else";
    Push(GetParam().left, 1.0f);
    WaitUntil(
        "the wheels turn left", [] { return Driven().Input().fSteer < -0.3f; }, 2.0);
    Push(GetParam().left, 0.0f);
    const float rolling = Speed();
    Push(GetParam().brake, 1.0f);
    WaitUntil(
        "the offer goes", [] { return !SeesText(offer); }, 2.0);
    WaitUntil(
        "the lorry stops", [] { return Speed() < 0.3f; }, 15.0);
    Push(GetParam().brake, 0.0f);
    EXPECT_GT(rolling, 1.0f);
    EXPECT_FALSE(Menus().IsMenuShowing());
    EXPECT_TRUE(Mill().IsInside(Driven())) << "braked to a stop in the lane";

    // It does not come back by itself, and the lorry drives on out of the lane.
    RunSeconds(2.0);
    EXPECT_FALSE(SeesText(offer));
    Push(GetParam().accelerate, 1.0f);
    WaitUntil(
        "the lorry drives out of the lane", [] { return !Mill().IsInside(Driven()); }, 30.0);
    Push(GetParam().accelerate, 0.0f);
    EXPECT_EQ(Mill().Progress(), 0) << "an offer driven away from unloads nothing";
}

TEST_P(StationInput, TheOffersOwnConfirmStillAnswersIt) {
    auto& bunk = ArriveAtSpeed();
    RunSeconds(0.6);  // as it fades in
    PressKey(GetParam().submit);
    WaitUntil("the logs are unloaded", [&] { return !bunk.IsHasPlacedLog(); });
    EXPECT_EQ(Mill().Progress(), 2);
}

// A hard game opens the station's own menu when the truck stands in the lane. The wheels still turn under it, and the
// brake takes it away.
TEST_P(StationInput, UnderAStationMenuTheWheelsStillTurnAndTheBrakeTakesItAway) {
    padName = GetParam().pad;
    LaunchHard();
    auto& fuel = *Level::Locator::LocatorsOf<Level::Locator::FuelStation>(Level::LevelManager::Instance()->Locators(),
                                                                          Level::Locator::Type::FuelStation)
                      .front();
    LineUp(fuel.Owner(), {0, 0, 14}, 180, "kraz255");
    Push(GetParam().accelerate, 1.0f);
    WaitUntil(
        "the truck is in the station", [&] { return fuel.IsInside(Driven()); }, 20.0);
    Push(GetParam().accelerate, 0.0f);
    WaitUntil("the fuel menu opens", [] { return Menus().IsMenuShowing("FuelStationMenu"); });
    Push(GetParam().left, 1.0f);
    WaitUntil(
        "the wheels turn left", [] { return Driven().Input().fSteer < -0.3f; }, 2.0);
    Push(GetParam().left, 0.0f);
    EXPECT_TRUE(Menus().IsMenuShowing("FuelStationMenu")) << "steering alone is not driving off";
    Push(GetParam().brake, 1.0f);
    WaitUntil(
        "the menu goes", [] { return !Menus().IsMenuShowing("FuelStationMenu"); }, 2.0);
    Push(GetParam().brake, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(, StationInput,
                         testing::Values(Hands{"Keys", "", "w", "s", "a", "return"},
                                         Hands{"Pad", "Gamepad: Test", "pad right trigger", "pad left trigger",
                                               "pad left stick left", "pad a"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Korvane::Gui

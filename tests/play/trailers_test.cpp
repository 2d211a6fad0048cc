// The free trailer on the proving ground, hooked and towed with the player's own keys and buttons.
#include "engine/render/scene/camera.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/trailer_attach_zone.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"
#include "terrain/bodies/body_components.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/cart_pack_handler.h"
#include "trucks/trailers/trailer_circle_overlay.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec3;

// Hooks, tows, folds and parks trailers on a level that the constructor launches, so trucks can be
// looked up from a test's first line. A test makes one truck active, starts it with the HUD's
// buttons, drives it with held keys and keeps the widest gap seen between the trailer's attach
// frame and the truck's hitch. That gap is the shared measure of a sound joint and has to stay
// under 5 cm. Trucks, trailers and add-ons belong to one launch, so pointers to them are fetched
// again after a relaunch.
class Towing : public Testing::Player {
protected:
    Towing() { Launch("game_proving"); }

    // Returns the first match among the scene's trucks. A test that adds a second truck of a model
    // should keep the pointer Instantiate gave it, since the name alone no longer tells the two
    // apart.
    static Truck& Model(std::string_view name) {
        for (Truck* truck : Engine::Scenes::FindComponents<Truck>()) {
            if (truck->Owner().Name() == name) {
                return *truck;
            }
        }
        throw Engine::Error("the proving ground has no {}", name);
    }
    static Truck& Zil() { return Model("zil130"); }

    // A null first entry is reported in the same way as an empty list, so callers get a trailer or
    // a clear error.
    static TruckTrailer& FreeTrailer() {
        const auto trailers = TrailersManager::Instance()->Trailers();
        if (trailers.empty() || !trailers.front()) {
            throw Engine::Error("the proving ground has no free trailer");
        }
        return *trailers.front();
    }

    /// From behind and above the pair, so that both show, or from elsewhere in the truck's space.
    static void ShootFromBehind(const Truck& truck, std::string_view name, Vec3 from = {-7.0f, 5.0f, -16.0f},
                                Vec3 at = {0.0f, 1.0f, -5.0f}) {
        Engine::Object& eye = Engine::Object::Create("Eye");
        // Both points are in the truck's space, so the view turns with it. By default the eye is
        // 16 metres behind and looks at a point 5 metres behind the truck's origin, about where a
        // trailer begins.
        eye.SetPosition(truck.Owner().TransformPoint(from));
        eye.LookAt(truck.Owner().TransformPoint(at));
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 50.0f;
        camera.order = 1;
        Screenshot(name);
        eye.Destroy();
    }

    /// As a garage offers it: through the HUD's locator button.
    void OpenAddonsMenu() {
        // Setting the name stands in for driving into a garage. A frame has to pass before the
        // HUD's button can be tapped for it.
        Gui::GameHud::Instance()->SetAvailableLocatorMenuName("AddonsMenu");
        RunFrames();
        Tap("LocatorsMenusBtn");
        WaitUntil("the add-ons menu shows", [] { return Gui::MenuManager::Instance()->IsMenuShowing("AddonsMenu"); });
        RunSeconds(0.2);
    }

    /// Scrolls the add-on's card into view, as a player would, and taps its button.
    void TapCardAction(std::string_view addon) {
        const std::string control = fmt::format("{}/Action", addon);
        // A card already in view is not dragged at all. The limit of six drags means that a card
        // that does not exist ends in a failing Tap and not in an endless loop.
        for (int drags = 0; drags < 6 && !CanTap(control); ++drags) {
            const Engine::Vec2 middle = PositionOf("List");
            Drag(middle, middle + Engine::Vec2(0.0f, 200.0f));
            // Lets the list come to rest, so that the next look at the card and the tap see its
            // final place.
            RunSeconds(0.5);
        }
        Tap(control);
    }
};

TEST_F(Towing, BackUpToTheFreeTrailerHookItTowItRoundBendsSwitchCameraAndUnhook) {
    Truck& truck = Zil();
    TruckTrailer& trailer = FreeTrailer();
    // The hitch points below are asked for with true, the heavy kind, so the test makes sure of
    // the trailer it got.
    EXPECT_EQ(trailer.Owner().Name(), "trailer_heavy");
    TrucksManager::Instance()->SetActiveTruck(&truck);
    RunSeconds(0.5);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");

    // The truck starts within reach of the drawbar; attach mode is entered from here without
    // driving first.
    ASSERT_TRUE(TrailersManager::Instance()->IsAttachPointNear(truck));
    PickFunction("ATTACH_TRAILER");
    ASSERT_TRUE(TrailersManager::Instance()->IsAttachModeActive());
    const auto& zone = TrailersManager::Instance()->ActiveAttachZone()->Require<Gui::TrailerAttachZone>();
    EXPECT_EQ(zone.Trailer(), &trailer.Owner());
    // Addresses are compared, not positions, so the marker has to follow this very frame as it
    // moves.
    EXPECT_EQ(zone.WorldTransform(), &trailer.AttachFrame()) << "the marker keeps over the drawbar";
    ASSERT_NE(zone.Overlay(), nullptr) << "the circle shows at the truck's hitch";
    EXPECT_TRUE(zone.Overlay()->Require<TrailerCircleOverlay>().IsHeavy());
    EXPECT_LT(glm::distance(zone.Overlay()->Position(), TrailersManager::HitchWorldPoint(truck, true)), 0.01f);
    RunFrames(2);
    ShootFromBehind(truck, "trailer_hitch_circle");

    HoldKey("s");
    // Hooking goes in two stages. The towing truck is set when hitch and drawbar meet, which is
    // the moment to stop reversing, and the truck's active trailer is set only when the hooking is
    // finished.
    WaitUntil(
        "the hitch meets the drawbar", [&] { return trailer.TowingTruck() == &truck; }, 20.0);
    ReleaseKey("s");
    WaitUntil(
        "it is hooked", [&] { return truck.GetActiveTrailer() == &trailer; }, 3.0);

    // Out of the yard and round a bend each way.
    const Vec3 start = trailer.Owner().Position();
    // The worst value over all three legs, so one bad moment in any of them fails the test.
    float worstGap = 0.0f;
    // Steers for a while and samples the gap every quarter of a second, 12 times in 3 seconds. The
    // throttle is pressed here but not released, so the truck keeps rolling from one leg into the
    // next and the caller lets go at the end.
    const auto watch = [&](std::string_view key, double seconds) {
        HoldKey("w");
        if (!key.empty()) {
            HoldKey(key);
        }
        for (double waited = 0.0; waited < seconds; waited += 0.25) {
            RunSeconds(0.25);
            worstGap = std::max(worstGap, glm::distance(trailer.AttachFrameWorldPosition(),
                                                        TrailersManager::HitchWorldPoint(truck, true)));
        }
        if (!key.empty()) {
            ReleaseKey(key);
        }
    };
    watch("", 3.0);
    watch("d", 3.0);
    watch("a", 3.0);
    ReleaseKey("w");
    EXPECT_LT(worstGap, 0.05f) << "the hitch holds, with no jitter";
    // Guards the check above: a rig that stood still would keep its gap closed without proving
    // anything.
    EXPECT_GT(glm::distance(trailer.Owner().Position(), start), 8.0f);
    ShootFromBehind(truck, "trailer_towed");

    Tap("CameraBtn");
    EXPECT_FALSE(TruckControl::Instance()->IsMainCamera());
    RunSeconds(1.0);
    Screenshot("trailer_camera");

    // Backs up briefly and then stands for two seconds, so that the trailer is unhooked at rest.
    HoldKey("s", 1.0);
    RunSeconds(2.0);
    PickFunction("DETACH_TRAILER");
    EXPECT_TRUE(TruckControl::Instance()->IsMainCamera()) << "the truck's own rig comes back with the trailer gone";
    EXPECT_FALSE(trailer.IsAttachedToTruck());
    EXPECT_EQ(truck.GetActiveTrailer(), nullptr);
    EXPECT_EQ(trailer.Owner().Parent(), &TrailersManager::Instance()->Owner()) << "it stands free in the level again";
    HoldKey("w", 3.0);
    // While hooked this distance stayed under 5 cm, so 3 metres can only mean that the trailer was
    // left behind.
    EXPECT_GT(glm::distance(trailer.AttachFrameWorldPosition(), TrailersManager::HitchWorldPoint(truck, true)), 3.0f)
        << "it drives away at once";
}

}  // namespace
}  // namespace Korvane::Physics::Trucks

namespace Korvane::Physics::Trucks {
namespace {

TEST_F(Towing, TheUazTowsItsTrailerWithItsOwnLoadOfLogsRoundTheYard) {
    // Out on the plain east of the yard and heading north, clear of the garage where the level's own uaz469 stands and
    // of the bog.
    const Engine::Vec2 place{-46.0f, -61.0f};
    // The place is a point on the ground plane, its y being the world's z. The extra 0.1 metre
    // keeps the wheels from starting inside the terrain.
    const float height = GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.1f;
    Truck* uaz = TrucksManager::Instance()->Instantiate("uaz469", {place.x, height, place.y}, {});
    ASSERT_NE(uaz, nullptr);
    TrucksManager::Instance()->SetActiveTruck(uaz);
    RunSeconds(0.5);
    // Activating this add-on also hooks its trailer, so the truck has an active trailer without
    // any backing up.
    TruckAddon* fitted = uaz->AddonsManager().ActivateAddonByName("trailer_uaz_loaded");
    ASSERT_NE(fitted, nullptr);
    TruckTrailer* trailer = uaz->GetActiveTrailer();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(fitted->PlacedLogsType(), LogsType::SHORT) << "its logs are its own";
    RunSeconds(1.0);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    float worstGap = 0.0f;
    const Vec3 start = trailer->Owner().Position();
    HoldKey("w");
    // Straight on, then a bend each way, with the throttle held throughout. Each leg is 8 steps of
    // 0.25 seconds, so 2 seconds, and the whole drive takes 6.
    for (const std::string_view key : {"", "a", "d"}) {
        if (!key.empty()) {
            HoldKey(key);
        }
        for (int step = 0; step < 8; ++step) {
            RunSeconds(0.25);
            worstGap = std::max(worstGap, glm::distance(trailer->AttachFrameWorldPosition(),
                                                        TrailersManager::HitchWorldPoint(*uaz, true)));
        }
        if (!key.empty()) {
            ReleaseKey(key);
        }
    }
    ReleaseKey("w");
    EXPECT_LT(worstGap, 0.05f);
    EXPECT_GT(glm::distance(trailer->Owner().Position(), start), 4.0f)
        << "first gear pulls it at a walk, round the bends";
    ShootFromBehind(*uaz, "trailer_uaz_loaded");
}

TEST_F(Towing, AParkedLoadedRigFreezesFarOffVanishesPastTheOuterLimitAndComesBackIntact) {
    using State = DynamicBody::BoundState::State;
    // Turns a point on the map into a place just above the terrain there, as trucks are put down
    // on uneven ground.
    const auto ground = [](Engine::Vec2 at) {
        return Vec3(at.x, GameTerrain::TerrainWorld::Instance()->GetHeight(at) + 0.1f, at.y);
    };
    // A lorry with a load on its bunk and a trailer behind, parked on the plain east of the yard.
    Truck* kraz = TrucksManager::Instance()->Instantiate("kraz255", ground({-46.0f, -61.0f}), {});
    ASSERT_NE(kraz, nullptr);
    TruckAddon* bunk = kraz->AddonsManager().ActivateAddonByName("zil_carriage");
    ASSERT_NE(bunk, nullptr);
    bunk->InstallPlacedLogs(LogsType::SHORT);
    ASSERT_NE(kraz->AddonsManager().ActivateAddonByName("trailer_heavy"), nullptr);
    TruckTrailer* trailer = kraz->GetActiveTrailer();
    ASSERT_NE(trailer, nullptr);
    // The rig has to be parked and not driven, so another truck is the active one, and its
    // distance decides what happens to the rig.
    Truck& player = Zil();
    TrucksManager::Instance()->SetActiveTruck(&player);
    // Moves the truck there in one jump, then gives the rig a second to react to the new distance.
    const auto driveTo = [&](Engine::Vec2 at) {
        TruckTools::MoveTruck(player, ground(at), true, false);
        RunSeconds(1.0);
    };
    // 16 metres from the rig, near enough for it to stay live and settle on its wheels. The places
    // noted below are the reference for the end of the test, so they are taken only after this.
    driveTo({-30.0f, -61.0f});
    RunSeconds(2.0);
    ASSERT_TRUE(bunk->IsHasPlacedLog());
    const Vec3 truckAt = kraz->Owner().Position();
    const Vec3 trailerAt = trailer->Owner().Position();
    const auto stateOf = [](DynamicBody::BoundWrapper& wrapper) {
        return Engine::EntityWorld::Default()->Get<DynamicBody::BoundState>(wrapper.Entity()).state;
    };

    driveTo({-46.0f, -20.0f});  // 41 m off: far enough to freeze, near enough to stay.
    // Frozen means that the body no longer moves under physics while the truck itself is still
    // active and in view.
    EXPECT_EQ(stateOf(kraz->BoundWrapper()), State::Kinematic);
    EXPECT_TRUE(kraz->Chassis().IsKinematic());
    EXPECT_TRUE(kraz->Owner().IsActiveSelf());

    // 156 metres along x and 171 along z from the rig, some 231 in a straight line.
    driveTo({110.0f, 110.0f});  // Past the farthest detail of any preset.
    EXPECT_FALSE(kraz->Owner().IsActiveSelf());

    driveTo({-30.0f, -61.0f});
    ASSERT_TRUE(kraz->Owner().IsActiveSelf());
    EXPECT_EQ(stateOf(kraz->BoundWrapper()), State::Active);
    EXPECT_FALSE(kraz->Chassis().IsKinematic());
    // A second of live physics, so that a jump or a slide on waking would show before the places
    // are compared.
    RunSeconds(1.0);
    EXPECT_EQ(kraz->GetActiveTrailer(), trailer) << "still hooked";
    EXPECT_TRUE(bunk->IsHasPlacedLog()) << "still loaded";
    EXPECT_LT(glm::distance(kraz->Owner().Position(), truckAt), 0.05f);
    EXPECT_LT(glm::distance(trailer->Owner().Position(), trailerAt), 0.05f);
    EXPECT_LT(glm::distance(trailer->AttachFrameWorldPosition(), TrailersManager::HitchWorldPoint(*kraz, true)), 0.05f);
    EXPECT_LT(glm::length(kraz->Chassis().Velocity()), 0.05f);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks

namespace Korvane::Physics::Trucks {
namespace {

/// Where the cart's bogie stands in the truck's own space.
Vec3 CartPlace(const Truck& truck, const TruckTrailer& cart) {
    // In the truck's space the answer does not depend on where the truck stands, so places can be
    // compared after a drive or a relaunch. Negative z is behind the truck's origin.
    return truck.Owner().InverseTransformPoint(cart.Owner().Position());
}

TEST_F(Towing, TheKrazFoldsItsCartOverItsFrameKeepsItFoldedAcrossARestartAndTowsItLoaded) {
    // A pointer and not a reference, because it is set again after the relaunch.
    Truck* kraz = &Model("kraz255");
    TrucksManager::Instance()->SetActiveTruck(kraz);
    RunSeconds(0.5);

    OpenAddonsMenu();
    // The order matters: the first tap is refused as the required bunk is not fitted, the next
    // card fits it, and the same tap then succeeds.
    TapCardAction("trailer_cart");
    EXPECT_EQ(kraz->GetActiveTrailer(), nullptr) << "the cart waits for its bunk";
    TapCardAction("kraz_cart");
    TapCardAction("trailer_cart");
    Tap("CloseBtn");
    TruckTrailer* cart = kraz->GetActiveTrailer();
    ASSERT_NE(cart, nullptr);
    EXPECT_FALSE(cart->IsHeavy());
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
    RunSeconds(1.0);
    // Kept as the reference for the unfolded cart, which has to return to this place after
    // unpacking.
    const Vec3 behind = CartPlace(*kraz, *cart);
    EXPECT_LT(behind.z, -6.0f) << "it stands behind the truck";

    // Folded, it lies over the frame behind the cab, wheels up, and stays there on the move.
    PickFunction("PACK");
    EXPECT_TRUE(cart->CartIsPacked());
    // The cart counts as packed as soon as the function is picked, but the folding itself takes
    // time, so its place is read only after this.
    RunSeconds(6.0);
    const Vec3 folded = CartPlace(*kraz, *cart);
    EXPECT_GT(folded.z, -2.5f);
    EXPECT_LT(folded.z, -0.5f);
    EXPECT_GT(folded.y, 1.9f) << "above the frame";
    EXPECT_LT(std::abs(folded.x), 0.2f);
    // The dot product is 1 for a cart standing upright and -1 for one fully upside down; below
    // -0.8 it is turned by more than about 143 degrees.
    EXPECT_LT(glm::dot(cart->Owner().Up(), kraz->Owner().Up()), -0.8f) << "wheels up";
    // The bunk is found through the cart's own list of required add-ons, so its name is not
    // repeated here.
    TruckAddon* bunk = kraz->AddonsManager().FindPlaced(*cart->Addon().GetAddonData().RequiredAddons().front());
    ASSERT_NE(bunk, nullptr);
    // A folded cart lies where the long logs would go, so loading is refused with a result of its
    // own.
    EXPECT_EQ(bunk->TryLogsLoadAutomatic(LogsType::LONG, TruckAddon::LogsResultMessageType::All),
              LogsResult::CartPacked);
    ShootFromBehind(*kraz, "cart_folded");
    ShootFromBehind(*kraz, "cart_folded_side", {-11.0f, 3.5f, -1.0f}, {0.0f, 2.0f, -1.5f});
    Tap("ParkingBreakBtn");
    HoldKey("w", 3.0);
    RunSeconds(1.0);
    EXPECT_LT(glm::distance(CartPlace(*kraz, *cart), folded), 0.15f) << "it rides as it lies";

    Relaunch("game_proving");
    // The old truck and cart went with the old level, so both are looked up again. The noted
    // places are plain values in the truck's space and stay usable.
    kraz = &Model("kraz255");
    cart = kraz->GetActiveTrailer();
    ASSERT_NE(cart, nullptr) << "the cart comes back on the truck";
    EXPECT_TRUE(cart->CartIsPacked()) << "and folded";
    // Checked at once and again after two seconds: the first shows that the cart is restored in
    // its folded place, the second that it does not move from there.
    EXPECT_LT(glm::distance(CartPlace(*kraz, *cart), folded), 0.3f);
    RunSeconds(2.0);
    EXPECT_LT(glm::distance(CartPlace(*kraz, *cart), folded), 0.3f) << "without a swing";

    TrucksManager::Instance()->SetActiveTruck(kraz);
    RunSeconds(0.5);
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
    PickFunction("UNPACK");
    EXPECT_FALSE(cart->CartIsPacked());
    RunSeconds(6.5);
    EXPECT_LT(glm::distance(CartPlace(*kraz, *cart), behind), 0.3f) << "back on its wheels behind the truck";

    // Loaded as a log station would, towed round bends and backed up.
    bunk = kraz->AddonsManager().FindPlaced(*cart->Addon().GetAddonData().RequiredAddons().front());
    // The bunk found before the relaunch belonged to the old level, hence the second lookup.
    ASSERT_NE(bunk, nullptr);
    // The same call that was refused while the cart was folded now has to succeed.
    ASSERT_EQ(bunk->TryLogsLoadAutomatic(LogsType::LONG, TruckAddon::LogsResultMessageType::All), LogsResult::Done);
    RunSeconds(1.0);
    ShootFromBehind(*kraz, "cart_loaded");
    Tap("ParkingBreakBtn");
    float worstGap = 0.0f;
    float worstTurn = 0.0f;
    // Unlike the drive with the free trailer, each leg lets go of its pedal at the end, so forward
    // and reverse are not held together.
    const auto drive = [&](std::string_view pedal, std::string_view steer, double seconds) {
        HoldKey(pedal);
        if (!steer.empty()) {
            HoldKey(steer);
        }
        for (double waited = 0.0; waited < seconds; waited += 0.25) {
            RunSeconds(0.25);
            // The cart is not heavy, so its gap is measured from the truck's other hitch point,
            // asked for with false.
            worstGap = std::max(worstGap, glm::distance(cart->AttachFrameWorldPosition(),
                                                        TrailersManager::HitchWorldPoint(*kraz, false)));
        }
        if (!steer.empty()) {
            ReleaseKey(steer);
        }
        ReleaseKey(pedal);
    };
    const Vec3 start = kraz->Owner().Position();
    drive("w", "", 3.0);
    drive("w", "d", 3.0);
    drive("w", "a", 3.0);
    RunSeconds(2.0);
    drive("s", "", 4.0);
    RunSeconds(3.0);
    // After three seconds of standing, the highest turning speed over 20 frames is kept. A single
    // frame might catch a swaying cart just as it changes direction and seems still.
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames();
        worstTurn = std::max(worstTurn, glm::length(cart->Owner().Require<Engine::RigidBody>().AngularVelocity()));
    }
    // Measured after the truck has backed up, so this is the net way: the three forward legs less
    // the reverse.
    EXPECT_GT(glm::distance(kraz->Owner().Position(), start), 8.0f);
    EXPECT_LT(worstGap, 0.05f) << "the hitch holds";
    EXPECT_LT(worstTurn, 0.05f) << "standing, the loaded cart is still";
    EXPECT_EQ(bunk->PlacedLogsType(), LogsType::LONG) << "the load stays on";
    ShootFromBehind(*kraz, "cart_towed");

    // Taken off with its load, after a question, and the truck drives on alone.
    OpenAddonsMenu();
    // The same card button that fitted the cart now takes it off, and because the cart is loaded a
    // question comes first.
    TapCardAction("trailer_cart");
    WaitUntil("it asks", [] { return Gui::MenuManager::Instance()->IsMenuShowing("MessageMenu"); });
    Tap("OkButton");
    WaitUntil("the cart is off", [&] { return kraz->GetActiveTrailer() == nullptr; });
    // The logs go with the cart, although the bunk itself stays on the truck.
    EXPECT_EQ(bunk->PlacedLogsType(), LogsType::NONE);
    Tap("CloseBtn");
    // Taken only once the cart is off, so the distance below is what the truck drives alone.
    const Vec3 alone = kraz->Owner().Position();
    HoldKey("w", 3.0);
    EXPECT_GT(glm::distance(kraz->Owner().Position(), alone), 3.0f);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks

// The heavy trailer behind the real lorries: backing up to it, hooking, towing round bends, unhooking, and what
// becomes of a truck and its trailer when either goes.
#include "interface/hud/trailer_attach_zone.h"
#include "terrain/bodies/body_components.h"
#include "trucks/control/truck_tools.h"
#include "trucks/trailers/trailer_circle_overlay.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/truck_test.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

// Names both the template that Instantiate builds a free trailer from and the addon in a truck's
// list, so the tests can reach the same trailer either way.
constexpr std::string_view heavyName = "trailer_heavy";

// Fixture for a yard with trailers. BehindOf places a free one, BackUpAndHook couples it by
// driving, and the tests that aren't about the approach call AttachTrailerToTruck instead.
// HitchGap then tells whether the coupling holds.
struct Trailers : TruckTest {
    Trailers() { OpenYard(); }

    static TrailersManager& Yard() { return *TrailersManager::Instance(); }

    /// A free trailer facing along z whose drawbar eye stands `gap` metres behind the truck's hitch.
    static TruckTrailer& BehindOf(const Truck& truck, float gap) {
        // Works only for a truck that faces along z, since the gap is laid out on that axis alone.
        // With the hitch at z = -203 and a gap of 2.5, the origin goes to -209.8 and the eye to
        // -205.5. The trailer starts 5 cm above the ground and needs some frames to settle.
        const Vec3 hitch = TrailersManager::HitchWorldPoint(truck, true);
        // The eye stands 4.3 m ahead of the trailer's origin, which is on the ground.
        TruckTrailer* trailer = Yard().Instantiate(heavyName, {hitch.x, 0.05f, hitch.z - gap - 4.3f}, {});
        if (!trailer) {
            throw Engine::Error("no trailer template {}", heavyName);
        }
        return *trailer;
    }

    /// How far the drawbar's eye is from the hitch, in metres.
    static float HitchGap(const Truck& truck, const TruckTrailer& trailer) {
        // A distance in all three axes, so it also shows a difference in height, which the `gap`
        // given to BehindOf leaves out.
        return glm::distance(trailer.AttachFrameWorldPosition(), TrailersManager::HitchWorldPoint(truck, true));
    }

    /// Backs the truck until the trailer is hooked, as a player would after asking for it.
    void BackUpAndHook(Truck& truck, TruckTrailer& trailer) {
        Yard().ActivateNearestAttachZone(truck);
        // A fatal assertion leaves only this helper; the calling test runs on, and its own checks
        // have to notice that nothing was hooked.
        ASSERT_TRUE(Yard().IsAttachModeActive());
        ASSERT_EQ(Yard().ActiveAttachZone()->Require<Gui::TrailerAttachZone>().Trailer(), &trailer.Owner());
        Control().SetDecelerating(true);
        // Hooking has two stages. TowingTruck is set as soon as the hitch catches the drawbar, and
        // GetActiveTrailer follows only when the joint has been drawn in, so the pedal is released
        // between the two waits.
        WaitUntil(
            "the hitch reaches the drawbar", [&] { return trailer.TowingTruck() == &truck; }, 20.0);
        Control().SetDecelerating(false);
        EXPECT_FALSE(Yard().IsAttachModeActive()) << "the marker goes once it hooks";
        WaitUntil(
            "the hitch is drawn in", [&] { return truck.GetActiveTrailer() == &trailer; }, 3.0);
    }
};

TEST_F(Trailers, BackingUpWithinTheCircleHooksAndTheTrailerFollowsRoundBendsCalmly) {
    Truck& truck = Enter("zil130");
    TruckTrailer& trailer = BehindOf(truck, 2.5f);
    RunSeconds(2.0);
    EXPECT_LT(glm::length(trailer.Addon().Body()->Velocity()), 0.02f) << "it stands still on its wheels and leg";
    EXPECT_TRUE(Yard().IsAttachPointNear(truck));
    int attached = 0;
    // Counts the notifications, so that a second one for the same hooking would fail as surely as
    // a missing one.
    truck.OnAttachedTrailer().Add([&](TruckTrailer*) { ++attached; });

    StartUp();
    BackUpAndHook(truck, trailer);
    EXPECT_EQ(attached, 1);
    EXPECT_LT(HitchGap(truck, trailer), 0.02f);
    // The trailer moves under the truck in the object tree, and that is why destroying a truck
    // also destroys what it tows.
    EXPECT_EQ(trailer.Owner().Parent(), truck.AddonsContainer());
    EXPECT_NE(truck.AddonsManager().FindPlaced(trailer.Addon().GetAddonData()), nullptr);
    EXPECT_FALSE(Yard().IsAttachPointNear(truck)) << "a hooked trailer is not offered again";

    // Forward and round a long left and right bend, watching the hitch and the trailer's wheels.
    Control().SetAccelerating(true);
    float worstGap = 0.0f;
    float worstSpin = 0.0f;
    float travelled = 0.0f;
    float trailerTravelled = 0.0f;
    Control().OnSteeringDown();
    // Seven legs of 90 frames each, 630 in all. The first and the last are straight, so the pair
    // gathers speed before the bends and lines up again before the check on its heading.
    for (const float steer : {0.0f, -0.8f, -0.8f, 0.8f, 0.8f, 0.8f, 0.0f}) {
        Control().OnSteeringChanged(steer);
        for (int frame = 0; frame < 90; ++frame) {
            // Distances are added up frame by frame, so the bends count at their full length; the
            // straight line from start to end would be shorter.
            const Vec3 truckWas = truck.Owner().Position();
            const Vec3 trailerWas = trailer.Owner().Position();
            RunFrames();
            travelled += glm::distance(truckWas, truck.Owner().Position());
            trailerTravelled += glm::distance(trailerWas, trailer.Owner().Position());
            worstGap = std::max(worstGap, HitchGap(truck, trailer));
            worstSpin = std::max(worstSpin, glm::length(trailer.Addon().Body()->AngularVelocity()));
        }
    }
    Control().OnSteeringUp();
    Control().SetAccelerating(false);
    EXPECT_LT(worstGap, 0.05f) << "the locked hitch holds";
    EXPECT_LT(worstSpin, 1.5f) << "the trailer swings with the bends and no faster";
    const Vec3 towedTo = trailer.Owner().Position();
    EXPECT_GT(travelled, 15.0f) << "first gear pulls the loaded pair at walking pace";
    // If the truck covers 20 m, the trailer has to cover more than 16 m; it may cut the corners
    // but not stay behind.
    EXPECT_GT(trailerTravelled, 0.8f * travelled) << "it is towed all the way";
    EXPECT_GT(glm::dot(truck.Owner().Forward(), trailer.Forward()), 0.0f) << "no jack-knife";
    EXPECT_TRUE(std::isfinite(towedTo.x) && std::isfinite(towedTo.y) && std::isfinite(towedTo.z));

    // Stopped, unhooked, and driven away from.
    Control().SetDecelerating(true);
    WaitUntil("it stops", [&] { return std::abs(truck.GetForwardLinVel()) < 0.2f; });
    Control().SetDecelerating(false);
    truck.DetachTrailer();
    EXPECT_EQ(truck.GetActiveTrailer(), nullptr);
    EXPECT_FALSE(trailer.IsAttachedToTruck());
    // Unhooking has to undo each part of the hooking: the trailer returns below the yard and its
    // slot on the truck is cleared.
    EXPECT_EQ(trailer.Owner().Parent(), &Yard().Owner());
    EXPECT_EQ(truck.AddonsManager().FindPlaced(trailer.Addon().GetAddonData()), nullptr);
    // Exactly one entry: zero would mean the yard lost the trailer, and two that it was listed
    // again when it came back.
    EXPECT_EQ(std::ranges::count(Yard().Trailers(), &trailer, &Ref<TruckTrailer>::Get), 1);
    Control().SetAccelerating(true);
    RunSeconds(3.0);
    Control().SetAccelerating(false);
    EXPECT_GT(HitchGap(truck, trailer), 4.0f);
    RunSeconds(2.0);
    EXPECT_LT(glm::length(trailer.Addon().Body()->Velocity()), 0.05f) << "left standing";
}

// Checks the box test of TruckTools on two bare objects with no physics bodies, so the result
// depends on the poses and bounds alone. A gap of 0.3 m still counts as together and one of 1.5 m
// does not, so the tolerance lies between them.
TEST_F(Trailers, ATruckAndTheTrailerAtItsTailAreTogetherWhicheverWayTheyHead) {
    // A six-wheeler's chassis box and the heavy trailer's, whose front ends `gap` metres behind the chassis.
    const Engine::Bounds chassis{{0.0f, 1.5f, 0.0f}, {1.37f, 1.5f, 3.85f}};
    // Bounds are a centre and half sizes, so the front of this box is 0.9 + 3.5 = 4.4 m ahead of
    // the trailer's origin.
    const Engine::Bounds body{{0.0f, 1.0f, 0.9f}, {1.25f, 1.0f, 3.5f}};
    Engine::Object& truck = Engine::Object::Create("Truck");
    Engine::Object& trailer = Engine::Object::Create("Trailer");
    struct Case {
        float heading;
        float bend;  ///< Of the trailer from the truck's line.
        float gap;
        bool isTogether;
    };
    // The slanted headings matter most. At 45 degrees with a gap of 2 m the centres are 9.35 m
    // apart, or 6.61 m on each axis, while world-aligned boxes round the two would reach 3.69 +
    // 3.36 = 7.05 m and overlap. A test that ignored the rotation would wrongly call them
    // together.
    for (const Case& c :
         {Case{0.0f, 0.0f, 0.3f, true}, Case{90.0f, 0.0f, 0.3f, true}, Case{45.0f, 0.0f, 0.3f, true},
          Case{120.0f, 35.0f, 0.3f, true}, Case{250.0f, -35.0f, 0.3f, true}, Case{0.0f, 0.0f, 1.5f, false},
          Case{90.0f, 0.0f, 1.5f, false}, Case{45.0f, 0.0f, 2.0f, false}}) {
        const Quat heading = Engine::FromEuler({0.0f, c.heading, 0.0f});
        const Quat trailerHeading = Engine::FromEuler({0.0f, c.heading + c.bend, 0.0f});
        const Vec3 at(10.0f, 0.0f, -20.0f);
        truck.SetPose(at, heading);
        // First the point `gap` behind the chassis box, then the origin that puts the trailer's
        // front there. For heading 0 and a gap of 0.3 the tail is at z = -20 - 4.15 = -24.15 and
        // the trailer's origin at -28.55. The bend turns the trailer about that point, not about
        // its own origin.
        const Vec3 tail = at - heading * Axis::forward * (chassis.extents.z + c.gap);
        trailer.SetPose(tail - trailerHeading * Axis::forward * (body.center.z + body.extents.z), trailerHeading);
        EXPECT_EQ(TruckTools::IsBoundsIntersected(truck, chassis, trailer, body), c.isTogether)
            << "heading " << c.heading << ", bend " << c.bend << ", gap " << c.gap;
    }
}

TEST_F(Trailers, TheMarkerIsOfferedWithinTheShowDistanceAndOnlyForTrailersTheTruckCanTow) {
    Truck& truck = Enter("zil130");
    const float show = Yard().ShowDistance();
    // Half a metre beyond the limit. The later move of 1 m towards the truck brings it to about
    // half a metre within, so the two checks stand on either side of the same distance.
    TruckTrailer& far = BehindOf(truck, show + 0.5f);
    RunSeconds(1.0);
    EXPECT_FALSE(Yard().IsAttachPointNear(truck));
    Yard().ActivateNearestAttachZone(truck);
    EXPECT_FALSE(Yard().IsAttachModeActive());
    // An unknown template gives null and no exception, which is why BehindOf checks the pointer
    // itself.
    EXPECT_EQ(Yard().Instantiate("no_such_trailer", {}, {}), nullptr);

    Truck& light = Enter("uaz469", {10.0f, 0.0f, -200.0f});
    EXPECT_FALSE(TrailersManager::IsTrailerSupported(light, far)) << "the light truck has no hitch for it";
    // The light truck was entered last, so the lorry is made the active one again before its
    // marker is checked.
    Manager().SetActiveTruck(truck);
    far.Owner().SetPosition(far.Owner().Position() + Vec3(0.0f, 0.0f, 1.0f));
    RunSeconds(0.5);
    EXPECT_TRUE(Yard().IsAttachPointNear(truck));
}

TEST_F(Trailers, ATrailerHookedToAnotherTruckIsNeverMarkedAgain) {
    Truck& tower = Enter("zil130");
    TruckTrailer& hooked = BehindOf(tower, 0.0f);
    Yard().AttachTrailerToTruck(hooked, tower, false);
    RunSeconds(1.0);
    ASSERT_EQ(tower.GetActiveTrailer(), &hooked);

    // Another lorry backed up to the same drawbar, from the side where the trailer also still stands free.
    Truck& other = Enter("kraz255", {12.0f, 0.0f, -200.0f});
    const Vec3 eye = hooked.AttachFrameWorldPosition();
    // The offset carries the second lorry's hitch to 1 m ahead of the hooked trailer's eye. The
    // first test is offered a marker at 2.5 m, so distance can't be the reason for the refusal
    // here; only the existing hitch can. The height is left as it is.
    const Vec3 hitch = TrailersManager::HitchWorldPoint(other, true);
    TruckTools::MoveTruck(other, other.Owner().Position() + Vec3(eye.x - hitch.x, 0.0f, eye.z - hitch.z + 1.0f), false,
                          false);
    RunSeconds(0.5);
    EXPECT_FALSE(Yard().IsAttachPointNear(other));
    Yard().ActivateNearestAttachZone(other);
    EXPECT_FALSE(Yard().IsAttachModeActive()) << "the hooked trailer is skipped";
    EXPECT_EQ(tower.GetActiveTrailer(), &hooked);
}

TEST_F(Trailers, ADestroyedTrailerIsUnhookedFromTheTruckThatTowsItEvenWhenAnotherIsDriven) {
    Truck& tower = Enter("zil130");
    // Counted before the trailer is hooked, as the number the list must return to once the trailer
    // has gone.
    const size_t ownSockets = tower.TruckWinchSockets().size();
    TruckTrailer& trailer = BehindOf(tower, 0.3f);
    Yard().AttachTrailerToTruck(trailer, tower, true);
    RunSeconds(1.0);
    ASSERT_EQ(tower.GetActiveTrailer(), &trailer);
    StartUp();
    tower.ShowWinchSockets();  // Merges the trailer's sockets into the truck's.
    ASSERT_EQ(tower.TruckWinchSockets().size(), ownSockets + trailer.TrailerWinchSockets().size());
    WinchManager::Instance()->RemoveAllFromAvailableSokets();

    // Entering another lorry makes sure the clean-up finds the truck that tows and doesn't just
    // look at the one being driven.
    Enter("kraz255", {12.0f, 0.0f, -200.0f});
    int detached = 0;
    tower.OnDetachedTrailer().Add([&](TruckTrailer*) { ++detached; });
    trailer.Owner().Destroy();
    RunFrames(2);
    EXPECT_EQ(tower.GetActiveTrailer(), nullptr);
    EXPECT_EQ(detached, 1);
    ASSERT_EQ(tower.TruckWinchSockets().size(), ownSockets) << "the trailer's sockets leave with it";
    // The right count alone could hide a dead reference in place of one of the truck's own
    // sockets, so each entry is checked as well.
    EXPECT_TRUE(std::ranges::all_of(tower.TruckWinchSockets(), [](const Ref<WinchSocket>& s) { return bool(s); }));
    EXPECT_TRUE(std::ranges::none_of(tower.AddonsManager().PlacedAddons(), [](const Ref<TruckAddon>& a) {
        return !a || a->IsTrailer();
    })) << "nor its slots";
    EXPECT_TRUE(std::ranges::none_of(Yard().Trailers(), [](const Ref<TruckTrailer>& t) { return !t; }));
}

// The winch, the load and the hitch each let go of whichever goes first.
TEST_F(Trailers, RemovingAWinchedOrLoadedTrailerOrItsTruckTakesTheWinchAndTheLoadWithIt) {
    WinchManager& winch = *WinchManager::Instance();
    Truck& winching = Enter("kraz255", {12.0f, 0.0f, -200.0f});
    Truck& tower = Enter("uaz469");
    // Fitting by name hooks the trailer within the call; it is read back as the active trailer
    // before any frame has run.
    ASSERT_NE(tower.AddonsManager().ActivateAddonByName("trailer_uaz_loaded"), nullptr);
    TruckTrailer* loaded = tower.GetActiveTrailer();
    ASSERT_NE(loaded, nullptr);
    TruckTrailer& free = BehindOf(winching, 3.0f);
    RunSeconds(1.0);

    // A free trailer winched by a truck, then destroyed.
    winch.SocketsPair() = {winching.TruckWinchSockets().front(), free.TrailerWinchSockets().front()};
    // CreateWinch takes its two ends from SocketsPair, so the pair has to be filled in first, each
    // time a winch is made.
    winch.CreateWinch();
    ASSERT_TRUE(winch.HasCurrentWinch());
    free.Owner().Destroy();
    RunSeconds(0.5);
    EXPECT_FALSE(winch.HasCurrentWinch());

    // The loaded trailer on the other truck's cable: its own truck goes, and takes the trailer, its load and the winch.
    winch.SocketsPair() = {winching.TruckWinchSockets().front(), loaded->TrailerWinchSockets().front()};
    winch.CreateWinch();
    ASSERT_TRUE(winch.HasCurrentWinch());
    // A Ref turns false once its object is destroyed, so it can be asked about the trailer
    // afterwards; the plain pointer `loaded` must not be used past that point.
    const Ref<TruckTrailer> held = *loaded;
    tower.Owner().Destroy();
    RunSeconds(0.5);
    EXPECT_FALSE(held);
    EXPECT_FALSE(winch.HasCurrentWinch());
    EXPECT_TRUE(std::ranges::none_of(Yard().Trailers(), [](const Ref<TruckTrailer>& t) { return !t; }));

    // And the winching truck itself, with a truck on its cable.
    Truck& winched = Enter("zil130", {-10.0f, 0.0f, -200.0f});
    winch.SocketsPair() = {winching.TruckWinchSockets().front(), winched.TruckWinchSockets().front()};
    winch.CreateWinch();
    ASSERT_TRUE(winch.HasCurrentWinch());
    winching.Owner().Destroy();
    RunSeconds(0.5);
    EXPECT_FALSE(winch.HasCurrentWinch());
    // Nothing is asserted after this. The surviving truck is driven for half a second so that
    // anything still reaching for the destroyed winching truck would show up as a crash.
    Control().SetAccelerating(true);
    RunSeconds(0.5);
    Control().SetAccelerating(false);
}

TEST_F(Trailers, RemovingATruckThatTowsTakesItsTrailerAndLeavesNothingDangling) {
    Truck& tower = Enter("kraz255");
    TruckTrailer& trailer = BehindOf(tower, 0.3f);
    Yard().AttachTrailerToTruck(trailer, tower, true);
    RunSeconds(1.0);
    ASSERT_EQ(tower.GetActiveTrailer(), &trailer);
    // Taken before the truck goes, because `trailer` is a plain reference and can't tell whether
    // its object still exists.
    const Ref<TruckTrailer> towed = trailer;
    Enter("zil130", {12.0f, 0.0f, -200.0f});
    tower.Owner().Destroy();
    RunSeconds(0.5);
    EXPECT_FALSE(towed) << "a hooked trailer hangs below its truck";
    // This was the only trailer in the yard, so the list has to be empty, without even a null
    // entry left.
    EXPECT_TRUE(Yard().Trailers().empty());
}

TEST_F(Trailers, InstallingTheTrailerFromTheSlotsHooksItsCopyAtOnce) {
    Truck& truck = Enter("zil130");
    TruckAddon* listed = nullptr;
    for (const Ref<TruckAddon>& addon : truck.AddonsManager().AddonsList()) {
        // The listed addon is the entry in the slots, not the trailer that gets towed. Fitting it
        // makes a separate copy, reached through GetActiveTrailer, while the entry only changes
        // its status and outlives the copy.
        if (addon->Name() == heavyName) {
            listed = addon.Get();
        }
    }
    ASSERT_NE(listed, nullptr);
    truck.AddonsManager().SetAddonToSlot(*listed);
    TruckTrailer* copy = truck.GetActiveTrailer();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsAttachedToTruck());
    EXPECT_EQ(listed->GetAddonStatus(), AddonStatus::ATTACHED);
    for (const TruckTrailer::PoweredJoint& powered : copy->PoweredJoints()) {
        // For these joints `target` is the raised position and zero the lowered one. A trailer
        // fitted from the slots starts fully raised, with no winding to wait for.
        EXPECT_EQ(powered.joint->Settings().targetPosition, powered.target) << "its leg is wound up at once";
    }
    RunSeconds(2.0);
    for (const Ref<TruckWheel>& wheel : copy->Wheels()) {
        // A trailer of 2000 kg, for example, has to show 500 on each wheel: the truck's weight
        // must not be spread onto the trailer's wheels.
        EXPECT_FLOAT_EQ(wheel->PressureMass(), copy->Addon().AddonMass() / 4.0f) << "its own weight on its four wheels";
    }
    EXPECT_LT(HitchGap(truck, *copy), 0.03f);
    EXPECT_LT(glm::length(copy->Addon().Body()->Velocity()), 0.05f) << "it settles behind the truck";

    // Taken off again from the slots: the copy goes, and the truck lets go of it.
    const Ref<TruckTrailer> held = *copy;
    truck.AddonsManager().RemoveAddonFromSlot(*listed, true);
    RunFrames(2);
    EXPECT_FALSE(held);
    EXPECT_EQ(truck.GetActiveTrailer(), nullptr);
    // Back to available, so that the same entry can be fitted again.
    EXPECT_EQ(listed->GetAddonStatus(), AddonStatus::AVAILABLE);
}

TEST_F(Trailers, HookingATrailerThatIsWinchedTakesTheWinchAway) {
    Truck& winching = Enter("kraz255", {12.0f, 0.0f, -200.0f});
    Truck& truck = Enter("zil130");
    TruckTrailer& trailer = BehindOf(truck, 0.3f);
    RunFrames();
    WinchManager& winch = *WinchManager::Instance();
    winch.SocketsPair() = {winching.TruckWinchSockets().front(), trailer.TrailerWinchSockets().front()};
    winch.CreateWinch();
    // The winch can be asked about one trailer by pointer or about a kind of trailer by name; the
    // argument not in use is null or empty.
    ASSERT_TRUE(winch.CheckTrailerConnected(&trailer, {}));
    ASSERT_TRUE(winch.CheckTrailerConnected(nullptr, heavyName));
    EXPECT_FALSE(winch.CheckTrailerConnected(nullptr, "trailer_vagon"));
    Yard().AttachTrailerToTruck(trailer, truck, true);
    // Checked with no frame in between, so the winch has to go within AttachTrailerToTruck itself
    // and not in some later update.
    EXPECT_FALSE(winch.HasCurrentWinch());
}

TEST_F(Trailers, UnhookingLetsTheLegDownAtItsOwnPace) {
    Truck& truck = Enter("zil130");
    TruckTrailer& trailer = BehindOf(truck, 0.0f);
    Yard().AttachTrailerToTruck(trailer, truck, false);
    RunSeconds(1.0);
    const TruckTrailer::PoweredJoint& leg = trailer.PoweredJoints().front();
    truck.DetachTrailer();
    // Read straight after the unhooking: with a raised height of 0.5, the target must still be
    // above 0.45. A leg dropped at once would already be at zero.
    EXPECT_GT(leg.joint->Settings().targetPosition.y, 0.9f * leg.target.y) << "it starts from where it was";
    RunSeconds(3.0);
    EXPECT_LT(glm::length(leg.joint->Settings().targetPosition), 1e-4f);
    // The joint's target has arrived by now, but the body needs a little longer to come to rest on
    // the leg.
    RunSeconds(1.0);
    EXPECT_LT(glm::length(trailer.Addon().Body()->Velocity()), 0.05f) << "it stands on its leg";
}

// Moves the driven truck away in two steps and back again. The free trailer is first held
// kinematic with its object still on, then its object is switched off, and on return it has to be
// dynamic again in the same place. The hooked trailer belongs to a truck whose engine runs, so it
// stays on throughout.
TEST_F(Trailers, AFreeTrailerFreezesThenSwitchesOffAndComesBackAsItStoodWhileAHookedOneStaysOn) {
    using State = DynamicBody::BoundState::State;
    const auto stateOf = [](TruckTrailer& trailer) {
        return EntityWorld::Default()->Get<DynamicBody::BoundState>(trailer.BoundWrapper().Entity()).state;
    };
    Truck& tower = Enter("kraz255", {-10.0f, 0.0f, -200.0f});
    TruckTrailer& hooked = BehindOf(tower, 0.3f);
    Yard().AttachTrailerToTruck(hooked, tower, true);
    Truck& player = Enter("zil130", {10.0f, 0.0f, -200.0f});
    TruckTrailer& free = BehindOf(player, 3.0f);
    RunSeconds(2.0);
    // Recorded after two seconds of settling, as the pose to come back to; an earlier reading
    // would include the drop onto the wheels.
    const Vec3 standing = free.Owner().Position();
    tower.EnableEngine(true, true);  // Its engine keeps the towing truck on while it is far away.
    const auto moveTo = [&](float z) {
        TruckTools::MoveTruck(player, {10.0f, 0.0f, z}, true, false);
        RunSeconds(0.5);
    };

    // The player's truck is now 50 m from where it started, far enough to freeze the trailer but
    // not to switch it off. The next move makes that 430 m.
    moveTo(-150.0f);
    EXPECT_EQ(stateOf(free), State::Kinematic);
    EXPECT_TRUE(free.Addon().Body()->IsKinematic());
    moveTo(230.0f);
    EXPECT_FALSE(free.Owner().IsActiveSelf());
    EXPECT_TRUE(hooked.Owner().IsActiveInTree()) << "a hitched trailer keeps its object";
    EXPECT_TRUE(hooked.IsAttachedToTruck());

    moveTo(-200.0f);
    EXPECT_TRUE(free.Owner().IsActiveSelf());
    EXPECT_FALSE(free.Addon().Body()->IsKinematic());
    // Within 2 cm of the recorded place, so the trailer neither sinks nor gets pushed out of the
    // ground when its body wakes.
    EXPECT_THAT(free.Owner().Position(), IsNear(standing, 0.02f));
    RunSeconds(1.0);
    EXPECT_LT(glm::length(free.Addon().Body()->Velocity()), 0.05f);
    EXPECT_LT(HitchGap(tower, hooked), 0.03f);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks

namespace Korvane::Physics::Trucks {
namespace {

// One pairing of truck and trailer and the strip of ground it has to itself. Nothing is removed
// between pairings, so the lanes must be far enough apart for the parked trucks and the logs of
// the earlier ones to stay clear.
struct TrailerOnRoughGround {
    std::string_view truck;
    std::string_view trailer;
    float lane;  ///< x of the lane, in metres.
};

// Every trailer on every truck that lists it, fitted from the slots with what it carries, towed over bumps that rock
// it from side to side and backed up again.
TEST_F(Trailers, EveryTrailerIsTowedOverRoughGroundAndReversedWithoutJitterOrAnExplodingJoint) {
    for (const TrailerOnRoughGround& pair : {TrailerOnRoughGround{"zil130", "trailer_heavy", -10.0f},
                                             TrailerOnRoughGround{"kraz255", "trailer_heavy", 0.0f},
                                             TrailerOnRoughGround{"uaz469", "trailer_uaz_loaded", 10.0f}}) {
        SCOPED_TRACE(fmt::format("{} towing {}", pair.truck, pair.trailer));
        // Half-sunk logs across the lane, each under one side only, so that one wheel climbs while the other does not.
        for (int bump = 0; bump < 6; ++bump) {
            // Logs alternate between left and right, 4 m apart, from z = -188 to -168. Each is 1.2
            // m wide and centred 0.7 m off the lane, so it covers 0.1 to 1.3 m on its side and
            // never reaches the other. Being centred at ground level, its 0.16 m leaves a step of
            // 8 cm.
            const float side = bump % 2 == 0 ? -0.7f : 0.7f;
            Spawn(R"({"BoxCollider": {"size": [1.2, 0.16, 0.5], "material": "trucks/rig/steel"}})",
                  {.position = Vec3(pair.lane + side, 0.0f, -188.0f + 4.0f * static_cast<float>(bump))});
        }
        Truck& truck = Enter(pair.truck, {pair.lane, 0.0f, -200.0f});
        TruckAddon* fitted = truck.AddonsManager().ActivateAddonByName(pair.trailer);
        ASSERT_NE(fitted, nullptr);
        TruckTrailer* trailer = truck.GetActiveTrailer();
        ASSERT_NE(trailer, nullptr);
        // The call returns the fitted addon itself, and the trailer being towed has to be that
        // one.
        EXPECT_EQ(&trailer->Addon(), fitted);
        RunSeconds(1.0);
        StartUp();

        float worstGap = 0.0f;
        float worstSpin = 0.0f;
        // Holds one pedal for a number of frames and keeps the worst hitch gap and spin. Both
        // maxima run on from the forward drive through the reversing, so the limits below cover
        // the whole trip.
        const auto drive = [&](bool isForward, int frames) {
            (isForward ? Control().SetAccelerating(true) : Control().SetDecelerating(true));
            for (int frame = 0; frame < frames; ++frame) {
                RunFrames();
                worstGap = std::max(worstGap, glm::distance(trailer->AttachFrameWorldPosition(),
                                                            TrailersManager::HitchWorldPoint(truck, true)));
                worstSpin = std::max(worstSpin, glm::length(trailer->Addon().Body()->AngularVelocity()));
            }
            Control().SetAccelerating(false);
            Control().SetDecelerating(false);
        };
        const float startZ = trailer->Owner().Position().z;
        drive(true, 600);
        EXPECT_GT(trailer->Owner().Position().z, startZ + 20.0f) << "it is towed over the bumps";
        // The same pedal brakes while the truck rolls forward and reverses it from a standstill,
        // so it stays down into the backing that follows.
        Control().SetDecelerating(true);
        WaitUntil("it stops", [&] { return std::abs(truck.GetForwardLinVel()) < 0.2f; });
        const float stoppedZ = trailer->Owner().Position().z;
        drive(false, 200);
        EXPECT_LT(trailer->Owner().Position().z, stoppedZ - 2.0f) << "and pushed back";
        EXPECT_LT(worstGap, 0.05f) << "the locked hitch holds";
        EXPECT_LT(worstSpin, 2.0f) << "it rocks over the bumps and no faster";
        // An upward part of 0.9 allows a lean of about 26 degrees, and the 0.8 below an angle of
        // about 37 degrees between truck and trailer.
        EXPECT_GT(trailer->Owner().Up().y, 0.9f);
        EXPECT_GT(glm::dot(truck.Owner().Forward(), trailer->Forward()), 0.8f) << "no jack-knife when backing";
        // The load has to survive the ride: a trailer with logs built in still reports short ones,
        // and any other reports none.
        EXPECT_EQ(trailer->Addon().PlacedLogsType(),
                  trailer->Addon().IsEmbeddedLogs() ? LogsType::SHORT : LogsType::NONE);
        // The pair has to stand still before the next lorry is entered, since it stays in the yard
        // beside the next lane.
        Control().SetAccelerating(true);  // Brakes while it backs.
        WaitUntil("it stops", [&] { return std::abs(truck.GetForwardLinVel()) < 0.2f; });
        Control().SetAccelerating(false);
    }
}

}  // namespace
}  // namespace Korvane::Physics::Trucks

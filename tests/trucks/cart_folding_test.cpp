// Folding a log cart onto its truck and out again, on a made-up cart hooked to a fixed hitch.
#include "engine/scene/content.h"
#include "trucks/trailers/cart_pack_handler.h"
#include "trucks/truck_test.h"

namespace Korvane::Physics::Trucks {
namespace {

// The hitch is kinematic, so what moves is the cart and its two jointed parts. The drive and limit
// values in the joint template are the base for the numbers that the tests expect.
struct CartFolding : TruckTest {
    CartFolding() {
        OpenYard();
        Engine::Content::AddFile("made_up/cart.json",
                                 R"({"type": "TruckAddonData", "installSockets": ["cart"], "isTrailer": true})");
        // The centre joint starts with a drive of 1000 / 100 / 5000 and a limit spring of 400 / 40.
        const auto part = [](std::string_view name, float z) {
            // One template makes both parts, which differ in name and z. Each connects to its
            // parent through "..", so both hang on the cart itself and not on one another.
            return fmt::format(
                R"({{"name": "{}", "position": [0, 0, {}], "RigidBody": {{"mass": 60, "inertiaTensor": 6}},
                "ConfigurableJoint": {{"connectedBody": "..", "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
                    "angularXMotion": "Limited", "lowAngularXLimit": -60, "highAngularXLimit": 60,
                    "angularYMotion": "Locked", "angularZMotion": "Locked",
                    "angularXDrive": {{"positionSpring": 1000, "positionDamper": 100, "maximumForce": 5000}},
                    "angularXLimitSpring": {{"spring": 400, "damper": 40}}}}}})",
                name, z);
        };
        hitch = &Spawn(fmt::format(R"({{
            "position": [0, 2, -100], "RigidBody": {{"mass": 500, "isKinematic": true}},
            "Truck": {{"wheelsTransform": "Wheels", "addonsContainerTransform": "Addons", "addonsManager": {{
                "trailerCartPoint": [0, 0, -1], "addonSlots": [{{"slotName": "cart"}}], "addonsList": ["Addons/Cart"]}}}},
            "children": [{{"name": "Wheels"}}, {{"name": "Addons", "children": [{{
                "name": "Cart", "active": false, "position": [0, 0, -1],
                "RigidBody": {{"mass": 100, "useGravity": false}}, "AudioSource": {{}},
                "TruckAddon": {{"addonData": "made_up/cart"}},
                "TruckTrailer": {{"isHeavy": false, "attachFrame": "."}},
                "CartPackHandler": {{"connectJoint": "Connect", "centerJoint": "Center"}},
                "children": [{}, {}]
            }}]}}]
        }})",
                                   part("Connect", -1), part("Center", -2)))
                     .Require<Truck>();
        Manager().SetActiveTruck(*hitch);
        RunFrames();
    }

    // Returns the trailer that the truck is towing, not the entry in its list: fitting a trailer
    // makes a copy, and the listed one stays inactive.
    TruckTrailer& Install() {
        TruckAddonsManager& slots = hitch->AddonsManager();
        slots.SetAddonToSlot(*slots.AddonsList().front());
        RunFrames();
        return *hitch->GetActiveTrailer();
    }

    static CartPackHandler& Handler(TruckTrailer& cart) { return cart.Owner().Require<CartPackHandler>(); }
    // Reads the rotation that the joint is told to reach, not the one the body has reached, so the
    // tests can expect exact angles without waiting for the physics to catch up.
    static float Turn(const TruckTrailer& cart) { return ToEuler(cart.TraierJoint()->Settings().targetRotation).y; }
    static const JointSettings& Joint(const TruckTrailer& cart, std::string_view name) {
        return cart.Owner().Find(name)->Require<ConfigurableJoint>().Settings();
    }

    Truck* hitch = nullptr;
};

TEST_F(CartFolding, FoldingTurnsTheHitchBy160DegreesIn5Point33SecondsAndClosesTheConnectJointFirst) {
    TruckTrailer& cart = Install();
    CartPackHandler& handler = Handler(cart);
    handler.Pack();
    EXPECT_TRUE(handler.IsPacked());
    EXPECT_TRUE(cart.CartIsPacked());
    EXPECT_EQ(cart.TraierJoint()->Settings().angularYMotion, JointMotion::Limited);
    EXPECT_EQ(cart.TraierJoint()->Settings().angularYLimit.limit, 160.0f);
    EXPECT_EQ(Joint(cart, "Center").angularXDrive.positionSpring, 10.0f) << "weakened a hundred times";

    // The hitch turns by 160 / 5.33 = 30 degrees a second, so after 2.05 s it stands at 61.5. The
    // connect joint has to be closed by then, long before the turn ends. The next run brings the
    // total to 5.45 s, just past the end.
    RunSeconds(2.05);
    EXPECT_NEAR(Joint(cart, "Connect").highAngularXLimit.limit, 0.0f, 0.6f);
    EXPECT_NEAR(Joint(cart, "Connect").lowAngularXLimit.limit, 0.0f, 0.6f);
    EXPECT_NEAR(Turn(cart), 61.5f, 1.0f);
    RunSeconds(3.4);
    EXPECT_NEAR(Turn(cart), 160.0f, 0.01f);

    // Unfolding runs the centre joint at a quarter of its strengths, and gives them back at the end.
    handler.Unpack();
    EXPECT_FALSE(handler.IsPacked());
    // Taken from the strengths that the joint began with, not from the weakened ones: 1000 / 4 =
    // 250 and 400 / 4 = 100, whereas a quarter of the packed drive would be 2.5. No frame has run
    // yet, so the change comes with the call itself.
    EXPECT_NEAR(Joint(cart, "Center").angularXDrive.positionSpring, 250.0f, 0.01f);
    EXPECT_NEAR(Joint(cart, "Center").angularXLimitSpring.spring, 100.0f, 0.01f);
    RunSeconds(5.5);
    EXPECT_NEAR(Turn(cart), 0.0f, 0.01f);
    EXPECT_EQ(Joint(cart, "Center").angularXDrive.positionSpring, 1000.0f);
    EXPECT_EQ(Joint(cart, "Center").angularXLimitSpring.spring, 400.0f);
    EXPECT_EQ(Joint(cart, "Connect").highAngularXLimit.limit, 60.0f);
    EXPECT_EQ(Joint(cart, "Connect").lowAngularXLimit.limit, -60.0f);
}

TEST_F(CartFolding, FoldingAtOnceAndOnAnUnhookedCart) {
    TruckTrailer& cart = Install();
    CartPackHandler& handler = Handler(cart);
    handler.PackImmediate();
    EXPECT_TRUE(handler.IsPacked());
    // No frame runs after the call, so the turn and the closed joint must be there at once.
    EXPECT_NEAR(Turn(cart), 160.0f, 0.01f);
    EXPECT_EQ(Joint(cart, "Connect").highAngularXLimit.limit, 0.0f);
    // The limit spring is weakened a hundred times like the drive: 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(Joint(cart, "Center").angularXLimitSpring.damper, 0.4f);

    hitch->DetachTrailer();
    handler.Unpack();
    EXPECT_TRUE(handler.IsPacked()) << "without a hitch nothing changes";
    // Folding needs the hitch too. Both calls must return without it and leave the cart packed as
    // it was.
    handler.Pack();
    handler.PackImmediate();
    EXPECT_TRUE(handler.IsPacked());
}

TEST_F(CartFolding, TheMechanismSoundsRisesHoldsAndFades) {
    TruckTrailer& cart = Install();
    Handler(cart).Pack();
    const AudioSource& sound = cart.Owner().Require<AudioSource>();
    // The checks fall at 0.26, 0.52, 1.32 and 2.62 s from the start. The volume is full by the
    // first and the pitch by the second, the third lies within the hold, and the last comes after
    // the fade. The sound is thus over well before the cart has finished folding.
    RunSeconds(0.26);
    EXPECT_NEAR(sound.Volume(), 1.0f, 1e-4f);
    RunSeconds(0.26);
    EXPECT_NEAR(sound.Pitch(), 1.0f, 1e-4f);
    RunSeconds(0.8);
    EXPECT_NEAR(sound.Pitch(), 1.0f, 1e-4f) << "held for a second";
    RunSeconds(1.3);
    EXPECT_EQ(sound.Volume(), 0.0f);
    EXPECT_FALSE(sound.IsPlaying());
}

}  // namespace
}  // namespace Korvane::Physics::Trucks

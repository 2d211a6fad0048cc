/*
 * The tests follow log bundles from the ground to a load on a truck and back to a loose heap. A
 * bundle's end points enter load areas, the areas count them and look for their pair, and once
 * enough bundles lie correctly the bunk swaps them for a single load body. Areas learn of changes
 * as frames run, so nearly every move is followed by two frames before the result is read. LogBed
 * stands in for a carrier where only the areas matter, while Rig fits a real bunk on a truck.
 */
#include "trucks/logs/logs.h"

#include "engine/render/assets/material.h"
#include "engine/render/scene/mesh_renderer.h"
#include "framework/services/save/json_save_keys.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/logs/challenge_manual_logs.h"
#include "trucks/truck_test.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {
namespace {

// A log bunk as the load areas see it. It loads as soon as its area asks.
class LogBed final : public LogsCarrier {
public:
    // The described fields can be set from a template. Truck is not among them, so Bed assigns it
    // after the object is spawned.
    static void Describe(Engine::Type<LogBed>& type) {
        type.Base<LogsCarrier>().Field("kind", &LogBed::kind).Field("isTrailer", &LogBed::isTrailer);
    }

    Truck* CarrierTruck() const override { return truck.Get(); }
    // The value of kind is used as an index without a check, so it must be 0 or 1.
    const Asset* CatalogueEntry() const override { return &kinds[kind]; }
    std::span<const LogsType> CatalogueLoadAreas() const override { return listed; }
    bool IsTrailer() const override { return isTrailer; }
    bool IsCrane() const override { return false; }
    bool IsHasPlacedLog() const override { return isLoaded; }
    std::span<const Ref<LoadArea>> LoadAreas() const override { return areas; }

    Ref<Truck> truck;
    bool isLoaded = false;

private:
    void OnWake() override {
        // Inactive children are visited too. Each area and its type are appended together, so the
        // two lists keep the same order.
        Owner().Visit(Search::WithInactive, [&](Object& object) {
            if (LoadArea* area = object.Get<LoadArea>()) {
                areas.emplace_back(area);
                listed.push_back(area->GetLogsType());
                // The carrier does no real loading: when an area asks for its logs, only the flag
                // that IsHasPlacedLog returns is set.
                area->InstaniateLogsEvent().Add(this, [this] { isLoaded = true; });
            }
        });
    }

    // The entries are static, so two beds of the same kind hand out the same address and count as
    // one catalogue entry.
    static inline Asset kinds[2];
    int kind = 0;
    bool isTrailer = false;
    std::vector<Ref<LoadArea>> areas;
    std::vector<LogsType> listed;
};

using Status = ManualLogs::Status;

struct Logs : TruckTest {
    // The type has to be registered before Bed spawns a template that names it.
    Logs() { RegisterTypes<LogBed>(); }

    /// A stand-in carrier with one area of `type` at `at`, under the truck but not placed on it.
    LogBed& Bed(Truck* truck, const Vec3& at, const char* type = "SHORT") {
        // Without a truck the bed has no parent and stands free in the yard. The doubled braces
        // are for fmt; only the type is filled in.
        Object& bed =
            Spawn(fmt::format(R"({{"LogBed": {{}}, "children": [{{"name": "Area", "extends": "trucks/logs/load_area",
                                            "with": {{"logsType": "{}", "size": [3.2, 1, 0.6], "owner": ".."}}}}]}})",
                              type),
                  {.parent = truck ? truck->AddonsContainer() : nullptr,
                   .position = at,
                   .rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f)});
        LogBed& carrier = *bed.Get<LogBed>();
        carrier.truck = truck;
        return carrier;
    }

    // The bed must have at least one area, as front on an empty span is undefined.
    static LoadArea& AreaOf(const LogsCarrier& bed) { return *bed.LoadAreas().front(); }

    /// A bundle held still where its middle is at `at`, turned by `yaw` degrees.
    ManualLogs& Bundle(const Vec3& at, std::string_view kind = "short_logs", float yaw = 0.0f) {
        // Being kinematic, the bundle ignores gravity and stays exactly where the test puts it,
        // until the test moves it.
        Object& bundle =
            Spawn(fmt::format(R"({{"extends": "trucks/logs/{}", "RigidBody": {{"isKinematic": true}}}})", kind),
                  {.position = at, .rotation = FromEuler({0.0f, yaw, 0.0f})});
        return *bundle.Get<ManualLogs>();
    }

    /// A lorry with its log bunk fitted, whose two short areas a short bundle laid along the bed spans.
    Truck& Rig() {
        // Sets bunk, front and rear, which Across, LayFour and most checks use, so a test calls it
        // before any of them.
        Truck& truck = Enter("zil130");
        for (const Ref<TruckAddon>& addon : truck.AddonsManager().AddonsList()) {
            if (addon->Name() == "zil_carriage") {
                bunk = addon.Get();
            }
        }
        truck.AddonsManager().SetAddonToSlot(*bunk);
        // The areas are read only after the bunk is in its slot and two frames have passed.
        RunFrames(2);
        front = bunk->LoadAreas()[0].Get();
        rear = bunk->LoadAreas()[1].Get();
        return truck;
    }

    /// Where a bundle lies on the bunk: `x` m to the side, in the lower or the upper row.
    Vec3 Across(float x, int row = 0) const {
        // The height is 0.66 m for the lower row and 1.38 m for the upper. The point is turned
        // from the bunk's space into the world's, so it is right only as long as the truck does
        // not move.
        return bunk->Owner().TransformPoint(Vec3(x, 0.66f + 0.72f * static_cast<float>(row), 0.0f));
    }

    /// The four places of a short load: two side by side on the bolsters, two on top.
    std::vector<ManualLogs*> LayFour() {
        std::vector<ManualLogs*> bundles;
        // The order matters to the tests: 0 and 1 are the lower bundles, 2 and 3 the upper ones,
        // and 3 is the one they take away.
        for (const auto& [x, row] :
             {std::pair(-0.45f, 0), std::pair(0.45f, 0), std::pair(-0.45f, 1), std::pair(0.45f, 1)}) {
            bundles.push_back(&Bundle(Across(x, row)));
        }
        return bundles;
    }

    const Vec3 yardMiddle{0.0f, 5.0f, -150.0f};
    TruckAddon* bunk = nullptr;
    LoadArea* front = nullptr;
    LoadArea* rear = nullptr;
};

TEST_F(Logs, FourShortBundlesAcrossBothAreasAreReadyAndThreeLackOne) {
    OpenYard();
    Rig();
    std::vector<ManualLogs*> bundles = LayFour();
    bundles.back()->Owner().Destroy();
    // The pointer is dropped along with the bundle, so the later loops do not touch a destroyed
    // object.
    bundles.pop_back();
    RunFrames(2);
    EXPECT_EQ(front->PairArea(), rear);
    EXPECT_EQ(rear->PairArea(), front);
    EXPECT_TRUE(bundles[0]->IsCorrectPositionForLoad());
    EXPECT_EQ(front->PlacedLogsCount(), 3);
    EXPECT_EQ(bundles[0]->GetLoadStatusInfo().status, Status::LOGS_REMAINED);
    EXPECT_FALSE(bundles[0]->GetLoadStatusInfo().useActiveTruck);
    // A short load takes four bundles, and three are placed, which leaves one.
    EXPECT_EQ(bundles[0]->RemainedPositionedManualLogs(), 1);

    // The new bundle goes to the place of the one removed, and now all four must report ready, not
    // just the last.
    bundles.push_back(&Bundle(Across(0.45f, 1)));
    RunFrames(2);
    for (ManualLogs* bundle : bundles) {
        EXPECT_TRUE(bundle->IsPrepareToLoadLogs());
        EXPECT_EQ(bundle->GetLoadStatusInfo().status, Status::READY_TO_LOAD);
    }
    EXPECT_EQ(bundles[3]->FindNearestLoadArea(false), front) << "point 1 lies at the front";
}

TEST_F(Logs, AMisalignedBundleIsRefused) {
    OpenYard();
    Rig();
    // The two lower bundles lie correctly. Each case adds a third in the upper row, so a count of
    // three in the front area leaves one to place.
    for (const float x : {-0.45f, 0.45f}) {
        Bundle(Across(x));
    }
    struct Case {
        const char* name;
        Vec3 offset;
        float yaw;
        int remained;
    };
    // With one end in the front area, 4 - 3 are left to place there; with neither end in an area nothing is counted.
    for (const Case& each : {Case{"turned across", {0.0f, 0.0f, 0.0f}, 90.0f, 0},
                             Case{"one end in the front area", {0.0f, 0.0f, 2.3f}, 0.0f, 1},
                             Case{"askew, one end in the front area", {0.0f, 0.0f, 0.4f}, 45.0f, 1}}) {
        ManualLogs& bundle = Bundle(Across(0.0f, 1) + each.offset, "short_logs", each.yaw);
        RunFrames(2);
        EXPECT_FALSE(bundle.IsCorrectPositionForLoad()) << each.name;
        EXPECT_FALSE(bundle.IsPrepareToLoadLogs()) << each.name;
        EXPECT_EQ(bundle.GetLoadStatusInfo().status, Status::NOT_IN_AREA) << each.name;
        EXPECT_EQ(bundle.RemainedPositionedManualLogs(), each.remained) << each.name;
        // The bundle goes before the next case, so that the count starts from two again.
        bundle.Owner().Destroy();
        RunFrames(2);
    }
}

TEST_F(Logs, ABundleOfAnotherKindFindsNoAreaOfItsKind) {
    OpenYard();
    Rig();
    ManualLogs& medium = Bundle(Across(0.0f), "medium_logs");
    RunFrames(2);
    // The bundle lies right inside the short areas, but its kind differs, so they do not count it.
    EXPECT_EQ(front->PlacedLogsCount(), 0);
    EXPECT_FALSE(medium.IsCorrectPositionForLoad());
    EXPECT_EQ(medium.GetLoadStatusInfo().status, Status::AREA_TYPE_INCOMPATIBLE);
    EXPECT_TRUE(medium.GetLoadStatusInfo().useActiveTruck)
        << "the truck has no area for it, so the driven one is asked";
    EXPECT_EQ(medium.FindNearestLoadArea(true), nullptr);
}

using MessageType = TruckAddon::LogsResultMessageType;

TEST_F(Logs, FourShortBundlesLoadOntoTheBunkAndGoAwayAgain) {
    OpenYard();
    Truck& truck = Rig();
    std::vector<ManualLogs*> bundles = LayFour();
    RunFrames(2);
    ASSERT_EQ(bundles[0]->GetLoadStatusInfo().status, Status::READY_TO_LOAD);
    // Loading must add to this figure and unloading must bring it back, so the starting mass is
    // pinned down first.
    ASSERT_FLOAT_EQ(bunk->AddonMass(), 350.0f) << "the bunk's own body";
    Trucks::Logs& load = *bunk->AvailableLogs().front();
    // The place is kept because the load must ride there, and must be put back there after it has
    // been lost.
    const Vec3 loadAt = load.Owner().LocalPosition();

    // The area starts the loading and the bunk carries it out, so the checks that follow look at
    // both. They run before any frame, which means the load is there when the call returns.
    front->InstaniateLogs();
    EXPECT_TRUE(bunk->IsHasPlacedLog());
    EXPECT_EQ(bunk->PlacedLogsType(), LogsType::SHORT);
    EXPECT_TRUE(load.Owner().IsActiveSelf());
    EXPECT_FLOAT_EQ(bunk->AddonMass(), 350.0f + 3600.0f) << "the load's body joins the bunk's";
    EXPECT_EQ(front->PlacedLogsCount(), 0) << "a load empties the area that made it";
    // The bundles are removed over the next frames, and only then has the rear area dropped them
    // from its count.
    RunFrames(2);
    EXPECT_TRUE(Scenes::FindComponents<ManualLogs>().empty()) << "the bundles became the load";
    EXPECT_EQ(rear->PlacedLogsCount(), 0) << "the partner no longer counts the bundles that went";
    RunSeconds(2.0);
    EXPECT_THAT(load.Owner().LocalPosition(), IsNear(loadAt, 0.05f)) << "the load rides on the bunk";

    bunk->RemovePlacedLogs();
    EXPECT_FALSE(bunk->IsHasPlacedLog());
    EXPECT_FALSE(load.Owner().IsActiveSelf());
    EXPECT_EQ(bunk->PlacedLogsType(), LogsType::NONE);
    EXPECT_FLOAT_EQ(bunk->AddonMass(), 350.0f);

    // A restored level loads silently, with nothing laid on the bunk.
    bunk->InstallPlacedLogs(LogsType::SHORT);
    ASSERT_TRUE(bunk->IsHasPlacedLog());
    RunFrames(2);
    // At 85 degrees the upward part of the load's axis is only about 0.09. The load is tipped
    // here, while the truck below stays upright.
    load.Owner().SetRotation(truck.Owner().Rotation() * FromEuler({0.0f, 0.0f, 85.0f}));
    RunFrames(2);
    EXPECT_FALSE(bunk->IsHasPlacedLog()) << "a tipped load is lost";
    EXPECT_FLOAT_EQ(bunk->AddonMass(), 350.0f);
    // The heap is looked for from the truck's root, as it does not belong to the truck itself.
    const Object* heap = truck.Owner().Root().FindDescendant("short_heap");
    ASSERT_NE(heap, nullptr) << "the load left a heap by the truck";
    EXPECT_EQ(heap->ChildCount(), 4) << "of the four bundles that made it";
    EXPECT_THAT(load.Owner().LocalPosition(), IsNear(loadAt, 1e-3f)) << "the next load starts where it was made";
}

TEST_F(Logs, TheBunkRefusesATippedBunkAKindItLacksAndABlockedSpace) {
    OpenYard();
    Truck& truck = Rig();
    // The bunk has only short areas, so the kind is refused before position or space play a part.
    EXPECT_EQ(bunk->TryLogsLoadAutomatic(LogsType::MEDIUM, MessageType::All), LogsResult::NotSupported);

    // A cube of half a metre, one metre above the bunk's origin, lies in the space the load would
    // take.
    Object& block = Spawn(R"({"BoxCollider": {"size": [0.5, 0.5, 0.5]}})",
                          {.position = bunk->Owner().TransformPoint(Vec3(0.0f, 1.0f, 0.0f))});
    RunFrames(1);
    EXPECT_EQ(bunk->TryLogsLoadAutomatic(LogsType::SHORT, MessageType::All), LogsResult::PositionBlocked);
    EXPECT_FALSE(bunk->IsHasPlacedLog());
    block.Destroy();
    // The block's collider must be gone before the later attempts, or they would be refused for
    // the wrong reason.
    RunFrames(1);

    const Quat upright = truck.Owner().Rotation();
    // At 87 degrees the bunk's up vector has a y of about 0.05. No frame runs until the truck is
    // set upright again, so it cannot fall in between.
    truck.Owner().SetRotation(upright * FromEuler({0.0f, 0.0f, 87.0f}));
    ASSERT_LT(bunk->Owner().Up().y, TruckAddon::logsThreshold);
    EXPECT_EQ(bunk->TryLogsLoadAutomatic(LogsType::SHORT, MessageType::None), LogsResult::NeedsCorrectPosition)
        << "a silent load is refused too";
    truck.Owner().SetRotation(upright);
    // The same request now succeeds, which shows that the refusals left nothing behind that blocks
    // a load.
    EXPECT_EQ(bunk->TryLogsLoadAutomatic(LogsType::SHORT, MessageType::All), LogsResult::Done);
}

// A long load lies across a bed of the truck and the one behind it, which the front bed's area names.
TEST_F(Logs, ATwoPartLoadWaitsForItsPartnerAndIsRefusedWhileMisaligned) {
    OpenYard();
    Truck& truck = Enter("zil130");
    TruckAddonsManager& manager = truck.AddonsManager();
    // Two beds, the front one carrying the load and naming the rear one as its partner.
    const auto bed = [](const char* name, const char* data, float along, const char* extra) {
        // A non-empty extra marks the front bed: it then lists LongLoad among its logs, and extra
        // itself adds the area's partner and the load. For the rear bed extra[0] is the
        // terminating zero, so neither is written.
        return fmt::format(R"({{"name": "{}", "extends": "trucks/addons/addon", "position": [0, 0, {}],
            "with": {{"data": "trucks/addons/catalogue/{}", "model": "trucks/addons/fuel_tank.glb", "mass": 150,
                     "center": [0, 0.15, 0], "size": [2, 0.3, 1]}},
            "FixedJoint": {{"connectedBody": null}}, "TruckAddon": {{"loadAreas": ["Area"], "logsAttachFrame": "."{}}},
            "children": [{{"name": "Area", "extends": "trucks/logs/load_area", "with": {{"logsType": "LONG", "owner": ".."}}{}}}]}})",
                           name, along, data, extra[0] ? R"(, "logs": ["LongLoad"])" : "", extra);
    };
    Object& beds =
        Spawn(fmt::format(R"({{"name": "Beds", "children": [{}, {}]}})", bed("RearBed", "repair_kit", -2.2f, ""),
                          bed("FrontBed", "fuel_tank", 0.0f, R"(, "LoadArea": {"requiredTrailer": "../../RearBed"}},
                                         {"name": "LongLoad", "extends": "trucks/logs/long_load", "position": [0, 0.7, -1.1],
                                          "ConfigurableJoint": {"connectedBody": ".."})")),
              {.parent = truck.AddonsContainer(),
               .position = truck.Owner().TransformPoint(Vec3(0.0f, 1.1f, -0.8f)),
               .rotation = truck.Owner().Rotation()});
    const auto take = [&](const char* name) -> TruckAddon& {
        Object& object = *beds.FindDescendant(name);
        // The template leaves the joint without a body. The bed is tied to the truck's chassis
        // here, before the add-on is handed to the manager.
        object.Require<FixedJoint>().SetConnectedBody(&truck.Owner().Require<RigidBody>());
        TruckAddon& addon = object.Require<TruckAddon>();
        addon.Initialize(manager);
        return addon;
    };
    TruckAddon& rearBed = take("RearBed");
    TruckAddon& frontBed = take("FrontBed");
    // Only the front bed goes into its slot for now, so its partner exists in the scene but is not
    // yet placed.
    manager.SetAddonToSlot(frontBed);
    RunFrames(1);

    frontBed.InstallPlacedLogs(LogsType::LONG);
    // The request is not dropped while the partner is missing. It waits, and the load appears
    // later, when the rear bed takes its slot, without a second call.
    RunFrames(3);
    EXPECT_FALSE(frontBed.IsHasPlacedLog()) << "the partner is not there yet";
    EXPECT_EQ(frontBed.LoadAreas()[0]->PairArea(), nullptr);

    const Quat straight = rearBed.Owner().Rotation();
    // The rear bed is turned well past what a normal load accepts, to show that a restored one
    // skips that check.
    rearBed.Owner().SetRotation(straight * FromEuler({0.0f, 30.0f, 0.0f}));
    manager.SetAddonToSlot(rearBed);
    RunFrames(1);
    EXPECT_TRUE(frontBed.IsHasPlacedLog()) << "a restored load does not ask for alignment";
    EXPECT_EQ(frontBed.LoadAreas()[0]->PairArea(), rearBed.LoadAreas()[0].Get());
    EXPECT_EQ(rearBed.LoadAreas()[0]->PairArea(), frontBed.LoadAreas()[0].Get());
    // The restored load is removed so that the cases below start with an empty bed.
    frontBed.RemovePlacedLogs();
    EXPECT_FALSE(frontBed.IsHasPlacedLog());

    struct Case {
        float yaw;  ///< Of the rear bed against the front one, in degrees.
        LogsResult result;
    };
    // The last two cases lie on either side of 0.2 radians, which is about 11.459 degrees. The
    // accepted angle comes last, because it leaves the bed loaded.
    for (const Case& each : {Case{30.0f, LogsResult::NeedsCorrectPosition},
                             Case{11.46f, LogsResult::NeedsCorrectPosition}, Case{11.45f, LogsResult::Done}}) {
        // The angle is set against the front bed's present rotation, so a slight lean of the truck
        // does not disturb it.
        rearBed.Owner().SetRotation(frontBed.Owner().Rotation() * FromEuler({0.0f, each.yaw, 0.0f}));
        EXPECT_EQ(frontBed.TryLogsLoadAutomatic(LogsType::LONG, MessageType::All), each.result) << each.yaw;
    }
    EXPECT_TRUE(frontBed.IsHasPlacedLog());
    // The whole mass of the load, 4800, goes to the front bed that carries it, although it lies
    // over both.
    EXPECT_FLOAT_EQ(frontBed.AddonMass(), 150.0f + 4800.0f);

    // A load that spans two parts is lost when the truck lets its trailer go, and only the first time.
    TruckAddon* trailer = manager.ActivateAddonByName("trailer_heavy");
    ASSERT_NE(trailer, nullptr);
    ASSERT_NE(truck.GetActiveTrailer(), nullptr);
    // Loose logs bring rigid bodies of their own, so the count must rise once the load has broken
    // up. It is taken after the trailer has appeared, so the trailer's bodies do not add to the
    // difference.
    const size_t heaps = Scenes::FindComponents<RigidBody>().size();
    truck.DetachTrailer();
    RunFrames(2);
    EXPECT_FALSE(frontBed.IsHasPlacedLog());
    EXPECT_GT(Scenes::FindComponents<RigidBody>().size(), heaps) << "its logs lie loose";
    EXPECT_EQ(truck.OnDetachedTrailer().Count(), 1u) << "the load no longer listens; the camera does";
}

TEST_F(Logs, ShowingTheMarkerAgainRestartsItsFade) {
    OpenYard();
    LoadArea& area = AreaOf(Bed(nullptr, yardMiddle));
    Object& marker = *area.RendererTransform();
    // The material is fetched anew at each call, so the colour is the current one and not a copy
    // from before the fade.
    const auto colour = [&] { return marker.Require<MeshRenderer>().OwnMaterial()->GetColor("_BaseColor"); };
    ASSERT_FALSE(marker.IsActiveSelf());
    area.SetCorrectnessStatus(true);
    area.Show();
    // The marker waits one second and then fades for three, so 2.5 seconds is half-way through the
    // fade.
    RunSeconds(2.5);
    ASSERT_TRUE(marker.IsActiveSelf());
    ASSERT_LT(colour().a, 0.55f) << "the fade began a second after the marker showed";

    area.SetCorrectnessStatus(false);
    area.Show();
    // Still within the new second of waiting. If the first fade went on, it would by now have
    // pulled the alpha below 0.6.
    RunSeconds(0.9);
    EXPECT_TRUE(marker.IsActiveSelf());
    EXPECT_FLOAT_EQ(colour().a, 0.6f) << "the first fade no longer writes";
    EXPECT_FLOAT_EQ(colour().r, 0.95f);
    // With the 0.9 seconds before, this makes 4.2, just past the four that the marker takes to go.
    RunSeconds(3.3);
    EXPECT_FALSE(marker.IsActiveSelf()) << "a second of waiting and three of fading are over";
}

// A bundle that goes while it lies in an area sends no exit; it must not count towards the next load.
TEST_F(Logs, ABundleThatIsGoneNoLongerCounts) {
    OpenYard();
    Rig();
    std::vector<ManualLogs*> bundles = LayFour();
    RunFrames(2);
    ASSERT_EQ(bundles[0]->GetLoadStatusInfo().status, Status::READY_TO_LOAD);
    bundles[3]->Owner().Destroy();
    // No frame has run since Destroy, so the area must leave out a bundle that is still there but
    // already marked to go.
    EXPECT_EQ(front->PlacedLogsCount(), 3) << "one that is being destroyed";
    RunFrames(2);
    // The count is read again after the bundle is really gone, to make sure it is not taken off
    // twice.
    EXPECT_EQ(front->PlacedLogsCount(), 3);
    EXPECT_EQ(bundles[0]->GetLoadStatusInfo().status, Status::LOGS_REMAINED);
    EXPECT_FALSE(bundles[0]->IsPrepareToLoadLogs());
}

// A free trailer has no truck whose add-ons could be searched for a pair.
TEST_F(Logs, AnAreaWithoutATruckKeepsTheSetPairOrHasNone) {
    OpenYard();
    // The two beds stand 2.3 m apart about the middle of the yard, and neither has a truck.
    LogBed& trailer = Bed(nullptr, yardMiddle + Vec3(0.0f, 0.0f, 1.15f));
    LogBed& other = Bed(nullptr, yardMiddle - Vec3(0.0f, 0.0f, 1.15f));
    EXPECT_EQ(AreaOf(trailer).PairArea(), nullptr);
    // Without a truck the areas do not find each other, so the pair is given by hand, and only to
    // the first area.
    AreaOf(trailer).SetPairArea(&AreaOf(other));
    EXPECT_EQ(AreaOf(trailer).PairArea(), &AreaOf(other));
    other.Owner().SetActive(false);
    EXPECT_EQ(AreaOf(trailer).PairArea(), nullptr) << "an inactive pair is forgotten";

    // The bundle lies midway between the beds. The other bed is inactive by now, so it cannot
    // supply the second area.
    ManualLogs& bundle = Bundle(yardMiddle + Vec3(0.0f, 0.0f, 0.0f));
    RunFrames(2);
    EXPECT_EQ(bundle.GetLoadStatusInfo().status, Status::NOT_IN_AREA);
}

// Leaving any area lets go of the held one, so a bundle that brushes a second area cannot be loaded until it is laid
// again.
TEST_F(Logs, LeavingAnOverlappingAreaLetsGoOfTheHeldOne) {
    OpenYard();
    Truck& truck = Rig();
    std::vector<ManualLogs*> bundles = LayFour();
    ManualLogs& bundle = *bundles[1];
    // The extra area takes another kind and is laid right over the bundle's first point, so that
    // point is inside two areas at once.
    LogBed& brushed = Bed(&truck, bundle.Point1()->Owner().Position(), "LONG");
    RunFrames(2);
    ASSERT_EQ(bundle.Point1()->GetLoadArea(), front) << "an area of its own kind holds the point";
    ASSERT_EQ(bundle.GetLoadStatusInfo().status, Status::READY_TO_LOAD);

    // Lifting the bed by 3 m makes the point leave the extra area, while the bundle itself has not
    // moved.
    brushed.Owner().SetPosition(brushed.Owner().Position() + Vec3(0.0f, 3.0f, 0.0f));
    RunFrames(2);
    EXPECT_EQ(bundle.Point1()->GetLoadArea(), nullptr);
    // The area and the point keep separate records. The point has forgotten its area, although the
    // area still lists the point, and loading goes by what the point holds.
    EXPECT_TRUE(front->IsPointIncluded(*bundle.Point1())) << "the area still counts it";
    EXPECT_FALSE(bundle.IsCorrectPositionForLoad());
    EXPECT_NE(bundle.GetLoadStatusInfo().status, Status::READY_TO_LOAD);
}

TEST_F(Logs, ATippedLoadIsLostAsAHeapThatComesToRest) {
    OpenYard();
    Object& carrier = Spawn(R"({"name": "Carrier"})", {.position = Vec3(0.0f, 0.0f, -150.0f)});
    Object& loadObject =
        Spawn(R"({"extends": "trucks/logs/short_load"})", {.parent = &carrier, .position = Vec3(0.0f, 1.5f, -150.0f)});
    Trucks::Logs& load = *loadObject.Get<Trucks::Logs>();
    int destroyed = 0;
    // The listener belongs to the carrier, which outlives the load's loss, so the count can be
    // read afterwards.
    load.OnLogsDestroy().Add(&carrier, [&] { ++destroyed; });
    // The load is watched for tipping from here on; three upright frames must not cost it.
    load.Activate();
    RunFrames(3);
    EXPECT_TRUE(loadObject.IsActiveSelf()) << "an upright load stays";

    // Only the load is turned, past the point where its up axis is almost level, which is enough
    // for it to be lost within two frames.
    loadObject.SetRotation(FromEuler({0.0f, 0.0f, 85.0f}));
    RunFrames(2);
    EXPECT_FALSE(loadObject.IsActiveSelf());
    EXPECT_EQ(destroyed, 1);
    // The heap is placed under the carrier, so it remains in the scene when the load switches
    // itself off.
    Object* heap = carrier.FindDescendant("short_heap");
    ASSERT_NE(heap, nullptr);
    ASSERT_EQ(heap->ChildCount(), 4);
    // The bundles fall from 1.5 m and are given four seconds to come to rest before their speed is
    // checked.
    RunSeconds(4.0);
    for (const auto& bundle : heap->Children()) {
        // Loose bundles of the load's kind, which a crane can load again and the level keeps as a heap.
        const ManualLogs& loose = bundle->Require<ManualLogs>();
        EXPECT_EQ(loose.GetLogsType(), LogsType::SHORT);
        EXPECT_TRUE(loose.IsHeap());
        EXPECT_LT(glm::length(bundle->Require<RigidBody>().Velocity()), 0.05f);
        EXPECT_LT(bundle->Position().y, 1.5f) << "on the ground, or on a bundle that is";
    }
    // The load is used a second time and tipped again. The count stays at one because its
    // listeners were dropped the first time.
    load.Activate();
    loadObject.SetRotation(FromEuler({0.0f, 0.0f, 90.0f}));
    RunFrames(2);
    EXPECT_EQ(destroyed, 1) << "the listeners went with the first loss";
}

TEST_F(Logs, AChallengeBundleTellsWhenItLiesCorrectlyAndIsStoredUnderItsIndex) {
    OpenYard();
    Rig();
    const Vec3 there = Across(0.0f);  // Taken once: the truck still settles under its bunk.
    Object& object = Spawn(R"({"extends": "trucks/logs/challenge_short_logs", "with": {"idx": 3},
                              "RigidBody": {"isKinematic": true}})",
                           {.position = there + Vec3(0.0f, 0.0f, 3.0f)});
    auto& bundle = object.Require<ChallengeManualLogs>();
    // The list records the state at each event, so it shows the order and the number of changes,
    // not only the last one.
    std::vector<bool> told;
    bundle.OnCorrectPositionChangedEvent().Add(
        &object, [&](ChallengeManualLogs& changed) { told.push_back(changed.IsCorrectPositionForLoad()); });
    RunSeconds(1.0);
    // A bundle that starts out of place raises no event, as nothing has changed yet.
    EXPECT_TRUE(told.empty());
    object.SetPosition(there);
    // The change is not told at once; the test allows 0.6 seconds for it to be noticed.
    RunSeconds(0.6);
    EXPECT_EQ(told, std::vector<bool>{true});

    Vek::Services::JsonSaveKeys keys;
    bundle.OnBeforeSave(keys);
    ASSERT_EQ(bundle.SaveKey(), "_challenge_manual_logs_3") << "outside a level the scene name is empty";
    // The state is read back under the bundle's own key, whose last part is the idx of 3 from the
    // template, so each bundle of a challenge is stored apart.
    const auto stored = keys.GetObject<ChallengeManualLogs::ChallengeLogsState>(bundle.SaveKey());
    ASSERT_TRUE(stored);
    EXPECT_THAT(stored->Position(), IsNear(there, 1e-4f));

    // The bundle is moved away from the stored place before loading, so a position that was taken
    // from the save would show.
    object.SetPosition(there + Vec3(0.0f, 0.0f, 3.0f));
    bundle.OnAfterLoad(keys);
    EXPECT_THAT(object.Position(), IsNear(there + Vec3(0.0f, 0.0f, 3.0f), 1e-4f))
        << "a level without play time keeps the scene's placement";
    RunSeconds(0.6);
    // Leaving the right place adds one false, and loading the keys has added no event of its own.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Korvane::Physics::Trucks

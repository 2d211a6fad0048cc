#include "trucks/logs/logs.h"

#include "engine/render/assets/material.h"
#include "engine/render/scene/mesh_renderer.h"
#include "framework/services/save/json_save_keys.h"
#include "trucks/logs/challenge_manual_logs.h"
#include "trucks/truck_test.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {
namespace {

// A log bunk as the load areas see it. It loads as soon as its area asks.
class LogBed final : public LogsCarrier {
public:
    static void Describe(Engine::Type<LogBed>& type) {
        type.Base<LogsCarrier>().Field("kind", &LogBed::kind).Field("isTrailer", &LogBed::isTrailer);
    }

    Truck* CarrierTruck() const override { return truck.Get(); }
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
        Owner().Visit(Search::WithInactive, [&](Object& object) {
            if (LoadArea* area = object.Get<LoadArea>()) {
                areas.emplace_back(area);
                listed.push_back(area->GetLogsType());
                area->InstaniateLogsEvent().Add(this, [this] { isLoaded = true; });
            }
        });
    }

    static inline Asset kinds[2];
    int kind = 0;
    bool isTrailer = false;
    std::vector<Ref<LoadArea>> areas;
    std::vector<LogsType> listed;
};

using Status = ManualLogs::Status;

struct Logs : TruckTest {
    Logs() { RegisterTypes<LogBed>(); }

    /// A bunk with one area of `type`, `height` m over the truck and `along` m before its middle.
    LogBed& Bed(Truck* truck, float along, const char* type = "SHORT", float height = 5.0f) {
        const Vec3 at = (truck ? truck->Owner().Position() : yardMiddle) + Vec3(0.0f, height, along);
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

    static LoadArea& AreaOf(const LogBed& bed) { return *bed.LoadAreas().front(); }

    /// A bundle held still where its middle is at `at`, turned by `yaw` degrees.
    ManualLogs& Bundle(const Vec3& at, std::string_view kind = "short_logs", float yaw = 0.0f) {
        Object& bundle =
            Spawn(fmt::format(R"({{"extends": "trucks/logs/{}", "RigidBody": {{"isKinematic": true}}}})", kind),
                  {.position = at, .rotation = FromEuler({0.0f, yaw, 0.0f})});
        return *bundle.Get<ManualLogs>();
    }

    /// A truck with two bunks whose short areas a short bundle spans, 5 m over the truck.
    Truck& Rig() {
        Truck& truck = Enter("zil130");
        front = &Bed(&truck, 1.15f);
        rear = &Bed(&truck, -1.15f);
        return truck;
    }

    Vec3 Across(const Truck& truck, float x) const { return truck.Owner().Position() + Vec3(x, 5.0f, 0.0f); }

    const Vec3 yardMiddle{0.0f, 5.0f, -150.0f};
    LogBed* front = nullptr;
    LogBed* rear = nullptr;
};

TEST_F(Logs, FourShortBundlesAcrossBothAreasAreReadyAndThreeLackOne) {
    OpenYard();
    Truck& truck = Rig();
    std::vector<ManualLogs*> bundles;
    for (const float x : {-1.2f, -0.4f, 0.4f}) {
        bundles.push_back(&Bundle(Across(truck, x)));
    }
    RunFrames(2);
    EXPECT_EQ(AreaOf(*front).PairArea(), &AreaOf(*rear));
    EXPECT_EQ(AreaOf(*rear).PairArea(), &AreaOf(*front));
    EXPECT_TRUE(bundles[0]->IsCorrectPositionForLoad());
    EXPECT_EQ(AreaOf(*front).PlacedLogsCount(), 3);
    EXPECT_EQ(bundles[0]->GetLoadStatusInfo().status, Status::LOGS_REMAINED);
    EXPECT_FALSE(bundles[0]->GetLoadStatusInfo().useActiveTruck);
    EXPECT_EQ(bundles[0]->RemainedPositionedManualLogs(), 1);

    bundles.push_back(&Bundle(Across(truck, 1.2f)));
    RunFrames(2);
    for (ManualLogs* bundle : bundles) {
        EXPECT_TRUE(bundle->IsPrepareToLoadLogs());
        EXPECT_EQ(bundle->GetLoadStatusInfo().status, Status::READY_TO_LOAD);
    }
    EXPECT_EQ(bundles[3]->FindNearestLoadArea(false), &AreaOf(*front)) << "point 1 lies at the front";

    AreaOf(*front).InstaniateLogs();
    EXPECT_TRUE(front->isLoaded);
    EXPECT_EQ(AreaOf(*front).PlacedLogsCount(), 0) << "a load empties the area that made it";
    EXPECT_EQ(AreaOf(*rear).PlacedLogsCount(), 4);
}

TEST_F(Logs, AMisalignedBundleIsRefused) {
    OpenYard();
    Truck& truck = Rig();
    for (const float x : {-1.2f, -0.4f}) {
        Bundle(Across(truck, x));
    }
    struct Case {
        const char* name;
        Vec3 offset;
        float yaw;
        int remained;
    };
    // With one end in the front area, 4 - 3 are left to place there; with neither end in an area nothing is counted.
    for (const Case& each : {Case{"turned across", {1.2f, 0.0f, 0.0f}, 90.0f, 0},
                             Case{"one end in the front area", {1.2f, 0.0f, 2.3f}, 0.0f, 1},
                             Case{"askew, one end in the front area", {1.2f, 0.0f, 0.0f}, 45.0f, 1}}) {
        ManualLogs& bundle = Bundle(Across(truck, 0.0f) + each.offset, "short_logs", each.yaw);
        RunFrames(2);
        EXPECT_FALSE(bundle.IsCorrectPositionForLoad()) << each.name;
        EXPECT_FALSE(bundle.IsPrepareToLoadLogs()) << each.name;
        EXPECT_EQ(bundle.GetLoadStatusInfo().status, Status::NOT_IN_AREA) << each.name;
        EXPECT_EQ(bundle.RemainedPositionedManualLogs(), each.remained) << each.name;
        bundle.Owner().Destroy();
        RunFrames(2);
    }
}

TEST_F(Logs, ABundleOfAnotherKindFindsNoAreaOfItsKind) {
    OpenYard();
    Truck& truck = Rig();
    ManualLogs& medium = Bundle(Across(truck, 0.0f), "medium_logs");
    RunFrames(2);
    EXPECT_EQ(AreaOf(*front).PlacedLogsCount(), 0);
    EXPECT_FALSE(medium.IsCorrectPositionForLoad());
    EXPECT_EQ(medium.GetLoadStatusInfo().status, Status::AREA_TYPE_INCOMPATIBLE);
    EXPECT_TRUE(medium.GetLoadStatusInfo().useActiveTruck)
        << "the truck has no area for it, so the driven one is asked";
    EXPECT_EQ(medium.FindNearestLoadArea(true), nullptr);
}

TEST_F(Logs, ShowingTheMarkerAgainRestartsItsFade) {
    OpenYard();
    LoadArea& area = AreaOf(Bed(nullptr, 0.0f));
    Object& marker = *area.RendererTransform();
    const auto colour = [&] { return marker.Require<MeshRenderer>().OwnMaterial()->GetColor("_BaseColor"); };
    ASSERT_FALSE(marker.IsActiveSelf());
    area.SetCorrectnessStatus(true);
    area.Show();
    RunSeconds(2.5);
    ASSERT_TRUE(marker.IsActiveSelf());
    ASSERT_LT(colour().a, 0.55f) << "the fade began a second after the marker showed";

    area.SetCorrectnessStatus(false);
    area.Show();
    RunSeconds(0.9);
    EXPECT_TRUE(marker.IsActiveSelf());
    EXPECT_FLOAT_EQ(colour().a, 0.6f) << "the first fade no longer writes";
    EXPECT_FLOAT_EQ(colour().r, 0.95f);
    RunSeconds(3.3);
    EXPECT_FALSE(marker.IsActiveSelf()) << "a second of waiting and three of fading are over";
}

// A bundle that goes while it lies in an area sends no exit; it must not count towards the next load.
TEST_F(Logs, ABundleThatIsGoneNoLongerCounts) {
    OpenYard();
    Truck& truck = Rig();
    std::vector<ManualLogs*> bundles;
    for (const float x : {-1.2f, -0.4f, 0.4f, 1.2f}) {
        bundles.push_back(&Bundle(Across(truck, x)));
    }
    RunFrames(2);
    ASSERT_EQ(bundles[0]->GetLoadStatusInfo().status, Status::READY_TO_LOAD);
    bundles[3]->Owner().Destroy();
    EXPECT_EQ(AreaOf(*front).PlacedLogsCount(), 3) << "one that is being destroyed";
    RunFrames(2);
    EXPECT_EQ(AreaOf(*front).PlacedLogsCount(), 3);
    EXPECT_EQ(bundles[0]->GetLoadStatusInfo().status, Status::LOGS_REMAINED);
    EXPECT_FALSE(bundles[0]->IsPrepareToLoadLogs());
}

// A free trailer has no truck whose add-ons could be searched for a pair.
TEST_F(Logs, AnAreaWithoutATruckKeepsTheSetPairOrHasNone) {
    OpenYard();
    LogBed& trailer = Bed(nullptr, 1.15f);
    LogBed& other = Bed(nullptr, -1.15f);
    EXPECT_EQ(AreaOf(trailer).PairArea(), nullptr);
    AreaOf(trailer).SetPairArea(&AreaOf(other));
    EXPECT_EQ(AreaOf(trailer).PairArea(), &AreaOf(other));
    other.Owner().SetActive(false);
    EXPECT_EQ(AreaOf(trailer).PairArea(), nullptr) << "an inactive pair is forgotten";

    ManualLogs& bundle = Bundle(yardMiddle + Vec3(0.0f, 0.0f, 0.0f));
    RunFrames(2);
    EXPECT_EQ(bundle.GetLoadStatusInfo().status, Status::NOT_IN_AREA);
}

// Leaving any area lets go of the held one, so a bundle that brushes a second area cannot be loaded until it is laid
// again.
TEST_F(Logs, LeavingAnOverlappingAreaLetsGoOfTheHeldOne) {
    OpenYard();
    Truck& truck = Rig();
    LogBed& brushed = Bed(&truck, 1.15f, "LONG", 5.0f);
    for (const float x : {-1.2f, -0.4f, 0.4f}) {
        Bundle(Across(truck, x));
    }
    ManualLogs& bundle = Bundle(Across(truck, 1.2f));
    RunFrames(2);
    ASSERT_EQ(bundle.Point1()->GetLoadArea(), &AreaOf(*front)) << "an area of its own kind holds the point";
    ASSERT_EQ(bundle.GetLoadStatusInfo().status, Status::READY_TO_LOAD);

    brushed.Owner().SetPosition(brushed.Owner().Position() + Vec3(0.0f, 3.0f, 0.0f));
    RunFrames(2);
    EXPECT_EQ(bundle.Point1()->GetLoadArea(), nullptr);
    EXPECT_TRUE(AreaOf(*front).IsPointIncluded(*bundle.Point1())) << "the area still counts it";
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
    load.OnLogsDestroy().Add(&carrier, [&] { ++destroyed; });
    load.Activate();
    RunFrames(3);
    EXPECT_TRUE(loadObject.IsActiveSelf()) << "an upright load stays";

    loadObject.SetRotation(FromEuler({0.0f, 0.0f, 85.0f}));
    RunFrames(2);
    EXPECT_FALSE(loadObject.IsActiveSelf());
    EXPECT_EQ(destroyed, 1);
    Object* heap = carrier.FindDescendant("short_heap");
    ASSERT_NE(heap, nullptr);
    ASSERT_EQ(heap->ChildCount(), 7);
    RunSeconds(4.0);
    for (const auto& log : heap->Children()) {
        const RigidBody& body = log->Require<RigidBody>();
        EXPECT_LT(glm::length(body.Velocity()), 0.05f);
        EXPECT_LT(log->Position().y, 1.2f) << "the logs lie on the ground";
    }
    load.Activate();
    loadObject.SetRotation(FromEuler({0.0f, 0.0f, 90.0f}));
    RunFrames(2);
    EXPECT_EQ(destroyed, 1) << "the listeners went with the first loss";
}

TEST_F(Logs, AChallengeBundleTellsWhenItLiesCorrectlyAndIsStoredUnderItsIndex) {
    OpenYard();
    Truck& truck = Rig();
    Object& object = Spawn(R"({"extends": "trucks/logs/challenge_short_logs", "with": {"idx": 3},
                              "RigidBody": {"isKinematic": true}})",
                           {.position = Across(truck, 0.0f) + Vec3(0.0f, 0.0f, 3.0f)});
    auto& bundle = object.Require<ChallengeManualLogs>();
    std::vector<bool> told;
    bundle.OnCorrectPositionChangedEvent().Add(
        &object, [&](ChallengeManualLogs& changed) { told.push_back(changed.IsCorrectPositionForLoad()); });
    RunSeconds(1.0);
    EXPECT_TRUE(told.empty());
    object.SetPosition(Across(truck, 0.0f));
    RunSeconds(0.6);
    EXPECT_EQ(told, std::vector<bool>{true});

    Vek::Services::JsonSaveKeys keys;
    bundle.OnBeforeSave(keys);
    ASSERT_EQ(bundle.SaveKey(), "_challenge_manual_logs_3") << "outside a level the scene name is empty";
    const auto stored = keys.GetObject<ChallengeManualLogs::ChallengeLogsState>(bundle.SaveKey());
    ASSERT_TRUE(stored);
    EXPECT_THAT(stored->Position(), IsNear(Across(truck, 0.0f), 1e-4f));

    object.SetPosition(Across(truck, 0.0f) + Vec3(0.0f, 0.0f, 3.0f));
    bundle.OnAfterLoad(keys);
    EXPECT_THAT(object.Position(), IsNear(Across(truck, 0.0f) + Vec3(0.0f, 0.0f, 3.0f), 1e-4f))
        << "a level without play time keeps the scene's placement";
    RunSeconds(0.6);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Korvane::Physics::Trucks

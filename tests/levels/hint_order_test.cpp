// The hint script: which steps wait together, which hints show, what each kind of step waits for, and what is stored.
#include "challenge_fixture.h"
#include "framework/services/save/json_save_keys.h"
#include "interface/hud/hints.h"
#include "levels/challenges/hint_steps.h"
#include "levels/challenges/step_goals.h"
#include "levels/ports.h"
#include "trucks/addons/crane.h"
#include "trucks/addons/truck_addons_manager.h"

namespace Korvane::Level {
namespace {

using namespace Hints;
using Physics::Trucks::TrucksManager;

// Each test builds its own script under root, and Step looks its parts up there, so root has to be
// set before the first call of Step. Steps answer an event as it is raised, so a check can follow
// Show directly, but a freshly spawned script needs a few frames to enter its first group.
class HintScript : public ChallengeFixture {
protected:
    /// Steps named A, B and C that wait for the menus of their own names; `extra` adds fields to each in turn.
    HintsOrder& SpawnSteps(std::array<std::string_view, 3> extra, std::string_view moreChildren = "") {
        // Each name serves both as the object's name and as its menu name, so Show("B") meets step
        // B and leaves the other two waiting.
        constexpr std::array<std::string_view, 3> names{"A", "B", "C"};
        // Texts that the challenge's own script does not show at its start.
        constexpr std::array<std::string_view, 3> texts{"chlg_road_hint_way", "chlg_road_hint_close_map",
                                                        "chlg_road_hint_camp"};
        std::string children;
        for (size_t k = 0; k < names.size(); ++k) {
            // Each extra text lands right after the hintsDatas array, so a non-empty one must
            // begin with a comma. The same holds for moreChildren, which follows the last child.
            // Doubled braces come out of the formatting as single ones.
            children += fmt::format(
                R"({}{{"name": "{}", "ShowMenu": {{"menuName": "{}", "hintsDatas": [{{"hintId": "{}"}}]{}}}}})",
                k ? "," : "", names[k], names[k], texts[k], extra[k]);
        }
        // The order names each step as object and component, and lists them in the order of names,
        // so index 0 is A, 1 is B and 2 is C in the tests that use this helper.
        root = &Spawn(fmt::format(R"({{"HintsOrder": {{"order": ["A:ShowMenu", "B:ShowMenu", "C:ShowMenu"]}},
                                     "children": [{}{}]}})",
                                  children, moreChildren));
        return *root->Get<HintsOrder>();
    }
    HintStep& Step(std::string_view name) const { return Part<HintStep>(*root, name); }
    // Raises the event alone and opens no menu, so nothing but the listeners reacts.
    static void Show(const std::string& menu) { Ports::MenuShowedEvent()->Raise(menu); }
    /// Every page of the hint panel.
    static std::vector<std::string> Panel() {
        std::vector<std::string> texts;
        for (const auto& hint : Find<Gui::HintViewer>().Hints()) {
            texts.push_back(hint->Data().text);
        }
        return texts;
    }
    // Looks for a part of the text, so a test need not repeat a whole hint. It tells that the
    // words are there, not how many times; a test for duplicates has to count the pages itself.
    static bool PanelSays(std::string_view words) {
        return std::ranges::any_of(Panel(),
                                   [&](const std::string& text) { return text.find(words) != std::string::npos; });
    }

    Engine::Object* root = nullptr;
};

TEST_F(HintScript, TheStepsUpToABrakepointWaitTogetherAndTheCurrentOneShowsItsHints) {
    Start();
    // B ends the group and still belongs to it. From index 0 the script activates A and B and
    // stops before C, while the hints shown are those of A alone, the current step.
    HintsOrder& order = SpawnSteps({"", R"(, "isBrakepoint": true)", ""});
    RunFrames();
    EXPECT_TRUE(Step("A").IsActive() && Step("B").IsActive() && !Step("C").IsActive());
    EXPECT_TRUE(PanelSays("Keep to the marked way"));
    EXPECT_FALSE(PanelSays("Close the map and set off"));

    // Any step of the group moves the script to the step after it.
    Show("B");
    // B stands at index 1, so the script goes to 2 although A, the current step, was not met. Both
    // steps of the group that was left must stop waiting, or a late A could act on a script that
    // has moved on.
    EXPECT_EQ(order.CurrentStepIndex(), 2);
    EXPECT_FALSE(Step("A").IsActive() || Step("B").IsActive());
    EXPECT_TRUE(Step("C").IsActive());
    EXPECT_FALSE(PanelSays("Keep to the marked way")) << "the old hints go before the new ones come";
    EXPECT_TRUE(PanelSays("Drive round the ridge to the camp"));

    Show("C");
    // The index may equal the number of steps, here 3, which means that the script is over.
    // CurrentStep is null from then on, so callers have to check it.
    EXPECT_EQ(order.CurrentStepIndex(), 3);
    EXPECT_FALSE(PanelSays("Drive round the ridge to the camp")) << "past the last step no hint is left";
    EXPECT_EQ(order.CurrentStep(), nullptr);
}

// Meeting A at index 0 leads to index 1 and not past the brakepoint. B, which was already waiting
// beside A, now makes up a group alone and becomes the current step, so its hints come up for the
// first time.
TEST_F(HintScript, CompletingTheFirstStepEntersTheGroupOfTheNext) {
    Start();
    HintsOrder& order = SpawnSteps({"", R"(, "isBrakepoint": true)", ""});
    RunFrames();
    Show("A");
    EXPECT_EQ(order.CurrentStepIndex(), 1);
    EXPECT_TRUE(Step("B").IsActive());
    EXPECT_FALSE(Step("A").IsActive() || Step("C").IsActive());
    EXPECT_TRUE(PanelSays("Close the map and set off"));
}

TEST_F(HintScript, AWaitingStepIsSkippedAndEndsNoGroup) {
    Start();
    // B may not start before A completes, so the walk from A passes over it and ignores its
    // brakepoint. C is entered in the same group, and its own brakepoint ends that group.
    HintsOrder& order = SpawnSteps(
        {"", R"(, "isBrakepoint": true, "waitForCompletionStep": "../A:ShowMenu")", R"(, "isBrakepoint": true)"});
    RunFrames();
    EXPECT_TRUE(Step("A").IsActive());
    EXPECT_FALSE(Step("B").IsActive());
    EXPECT_TRUE(Step("C").IsActive()) << "entered past the skipped brakepoint";
    Show("C");
    // C is at index 2, so completing it ends the script at 3 with A and B both unmet.
    EXPECT_EQ(order.CurrentStepIndex(), 3);
    EXPECT_FALSE(Step("A").IsActive());
    EXPECT_FALSE(Step("B").IsCompleted());
    EXPECT_TRUE(Step("C").IsActive()) << "kept as it is: the leaving walk stopped at B";
}

// The crane's anchors already down when the script starts: its step completes inside its own entry, and the script
// moves on once, after it has finished entering the group, without showing any hint twice.
TEST_F(HintScript, AStepMetAsItIsEnteredMovesTheScriptOnOnce) {
    // Brings the anchors down on the spare truck first, then makes it the driven one, and spawns
    // the script last. The first step thus finds its goal met at the moment it is entered.
    Start();
    Truck& spare = Spare();
    Physics::Trucks::Crane* crane = nullptr;
    for (const auto& addon : spare.AddonsManager().AddonsList()) {
        if (addon->Name() == "crane_support") {
            spare.AddonsManager().SetAddonToSlot(*addon);
            crane = addon->Owner().GetInChildren<Physics::Trucks::Crane>();
        }
    }
    ASSERT_NE(crane, nullptr) << "the six-wheeler takes its loader crane";
    spare.AddonsManager().SetActiveCrane(crane);  // As opening its control does.
    crane->OnPushAnchors();
    crane->OnTurnAnchors();
    // The anchors need time to come out and turn. The assertion after the wait keeps a slow crane
    // from looking like a fault of the script.
    RunSeconds(3.0);
    ASSERT_TRUE(crane->IsAnchorsPushed() && crane->IsAnchorsTurned());
    TrucksManager::Instance()->SetActiveTruck(&spare);
    RunFrames();

    root = &Spawn(R"({"HintsOrder": {"order": ["Anchors:ActivateAnchors", "B:ShowMenu", "C:ShowMenu"]},
        "children": [
          {"name": "Anchors", "ActivateAnchors": {"hintsDatas": [{"hintId": "chlg_road_hint_way"}]}},
          {"name": "B", "ShowMenu": {"menuName": "B", "isBrakepoint": true,
                                     "hintsDatas": [{"hintId": "chlg_road_hint_close_map"}]}},
          {"name": "C", "ShowMenu": {"menuName": "C", "hintsDatas": [{"hintId": "chlg_road_hint_camp"}]}}]})");
    auto& order = *root->Get<HintsOrder>();
    int completions = 0;
    // Subscribing between the spawn and the first frames catches a completion that happens during
    // the entry itself; after RunFrames it would be too late to count it.
    Step("Anchors").OnCompleted.Add(root, [&](HintStep&) { ++completions; });
    RunFrames();
    EXPECT_EQ(completions, 1);
    // Anchors and B form the first group, since B carries the brakepoint. Completing Anchors at
    // index 0 moves the script to 1, where B is current and waits alone.
    EXPECT_EQ(order.CurrentStepIndex(), 1);
    EXPECT_FALSE(Step("Anchors").IsActive());
    EXPECT_TRUE(Step("B").IsActive());
    EXPECT_FALSE(PanelSays("Keep to the marked way")) << "the met step's hints are gone";
    // Counted rather than searched for, because B is entered with the first group and is then the
    // start of the next, and a second copy of its hint would still satisfy PanelSays.
    const auto shown = std::ranges::count_if(
        Panel(), [](const std::string& text) { return text.find("Close the map and set off") != std::string::npos; });
    EXPECT_EQ(shown, 1) << "the next step's hints show once";

    Show("B");
    EXPECT_EQ(order.CurrentStepIndex(), 2);
    EXPECT_FALSE(PanelSays("Close the map and set off"));
    EXPECT_TRUE(PanelSays("Drive round the ridge to the camp"));
}

TEST_F(HintScript, EverySaveWritesOrTakesAwayTheRecordOfEachStep) {
    Start();
    SpawnSteps({"", R"(, "isBrakepoint": true)", ""});
    RunFrames();
    // A store of the test's own, so that the records are what the direct calls of OnBeforeSave
    // wrote and not what a save of the running game left.
    Vek::Services::JsonSaveKeys keys;
    const auto record = [&](int k) { return keys.GetString(Key("_hints_order") + std::to_string(k)); };
    // An earlier run's record of a step that is idle now.
    keys.SetString(Key("_hints_order2"), R"({"isActive":true,"isCompleted":true})");
    // The second argument is the step's place in the order and becomes the end of its key, so A
    // writes the record ending in 0 and C the one ending in 2.
    for (int k = 0; k < 3; ++k) {
        Step(std::array{"A", "B", "C"}[k]).OnBeforeSave(keys, k);
    }
    EXPECT_EQ(record(0), R"({"isActive":true,"isCompleted":false})");
    EXPECT_EQ(record(1), R"({"isActive":true,"isCompleted":false})");
    // C is neither active nor completed, and such a step has its record removed. Left in place,
    // the stale one would tell the next load that C was both.
    EXPECT_FALSE(keys.HasKey(Key("_hints_order2")));

    Show("B");
    for (int k = 0; k < 3; ++k) {
        Step(std::array{"A", "B", "C"}[k]).OnBeforeSave(keys, k);
    }
    // A was active at the first save and is idle now, so its record goes again. B keeps one for
    // its completion, and C gains one as the new current step.
    EXPECT_FALSE(keys.HasKey(Key("_hints_order0"))) << "left without completing";
    EXPECT_EQ(record(1), R"({"isActive":false,"isCompleted":true})");
    EXPECT_EQ(record(2), R"({"isActive":true,"isCompleted":false})");
}

TEST_F(HintScript, ARestoredCompletionIsReplayedSoThatItsRouteComesBack) {
    Start();
    // The key without a number holds the script's index, and the numbered ones hold the steps.
    // They describe a run in which A is done and B is current, and must be in the store before the
    // script is spawned.
    Store().SetInt(Key("_hints_order"), 1);
    Store().SetString(Key("_hints_order0"), R"({"isActive":false,"isCompleted":true})");
    Store().SetString(Key("_hints_order1"), R"({"isActive":true,"isCompleted":false})");
    Store().DeleteKey(Key("_hints_order2"));
    HintsOrder& order = SpawnSteps({R"(, "isBrakepoint": true)", R"(, "isBrakepoint": true)", ""},
                                   R"(, {"name": "Route", "AddWorldNavigationPath": {"hintStep": "../A:ShowMenu",
                                                                      "points": [[-60, -70], [-20, -50]]}})");
    // Added before the first frames, so it sees the replay. The count of 1 shows that the restored
    // completion is announced once, which is what the route bound to A listens for.
    int completions = 0;
    Step("A").OnCompleted.Add(root, [&](HintStep&) { ++completions; });
    RunFrames();
    EXPECT_EQ(order.CurrentStepIndex(), 1);
    EXPECT_TRUE(Step("A").IsCompleted());
    EXPECT_FALSE(Step("A").IsActive());
    EXPECT_TRUE(Step("B").IsActive());
    EXPECT_EQ(completions, 1);
    // The route is given a moment to be laid. It starts at the truck, so two configured points
    // make three, and the last one must be the second point of the list.
    RunSeconds(0.2);
    const std::vector<Engine::Vec2> route = Ports::MapNavigationPoints();
    ASSERT_EQ(route.size(), 3u) << "from the truck through the two points";
    EXPECT_EQ(route.back(), Engine::Vec2(-20, -50));
}

TEST_F(HintScript, EachKindOfStepWaitsForItsOwnDeed) {
    using Parking = Locator::Parking;
    // The loop runs prepare before it activates the step and deed after, so a state set in prepare
    // is where the step begins and must not complete it.
    struct Case {
        std::string component;
        std::function<void()> prepare;  ///< Before the step starts.
        std::function<void(Parking&, Parking&)> deed;
    };
    Start();
    auto& trucks = *TrucksManager::Instance();
    Truck& scout = Scout();
    Truck& spare = Spare();
    const auto none = [] {};
    // The cases share one level and inherit the trucks as the case before left them. ChangeTruck
    // ends with the spare driven, so the refuel and repair steps complete for the scout they name
    // while another truck is driven. Neither needs a full measure: fuel going from 20 to 25 and
    // damage from 200 to 150 are enough.
    const std::vector<Case> cases = {
        {R"("ShowMenu": {"menuName": "MapMenu"})", none, [](Parking&, Parking&) { Show("MapMenu"); }},
        {R"("HideMenu": {"menuName": "MapMenu"})", none,
         [](Parking&, Parking&) { Ports::MenuHiddenEvent()->Raise("MapMenu"); }},
        {R"("CloseMenu": {"menuName": "MapMenu"})", none,
         [](Parking&, Parking&) { Ports::MenuClosedEvent()->Raise("MapMenu"); }},
        {R"("ChangeTruck": {"truckAssetName": "kraz255"})", [&] { trucks.SetActiveTruck(&spare); },
         [&](Parking&, Parking&) {
             trucks.SetActiveTruck(&scout);  // Already driven when the step began: only a change back counts.
             trucks.SetActiveTruck(&spare);
         }},
        {R"("CompleteLocator": {"locator": "../G1:Parking"})", none, [](Parking& g1, Parking&) { g1.DoComplete(); }},
        {R"("CompleteAnyFromGroupLocators": {"locators": ["../G1:Parking", "../G2:Parking"]})", none,
         [](Parking&, Parking& g2) { g2.DoComplete(); }},
        {R"("CompleteGroupLocators": {"locators": ["../G1:Parking", "../G2:Parking"]})", none,
         [](Parking& g1, Parking& g2) {
             // This step needs both goals, while the case before it completes on the second goal
             // alone.
             g1.DoComplete();
             g2.DoComplete();
         }},
        {R"("RefuelTruck": {"truckAssetName": "uaz469"})", [&] { scout.Fuel().SetCurrent(20.0f); },
         [&](Parking&, Parking&) { scout.Fuel().SetCurrent(25.0f); }},
        {R"("RepairTruck": {"truckAssetName": "uaz469"})", [&] { scout.DamageData().SetValue(200); },
         [&](Parking&, Parking&) { scout.DamageData().SetValue(150); }},
        {R"("RefuelAddon": {})",
         [&] {
             trucks.SetActiveTruck(&spare);
             for (const auto& addon : spare.AddonsManager().AddonsList()) {
                 if (addon->Name() == "fuel_tank") {
                     spare.AddonsManager().SetAddonToSlot(*addon);
                     // Emptied so that the later filling is a real rise in fuel.
                     addon->SetFuel(0.0f);
                 }
             }
         },
         [&](Parking&, Parking&) {
             for (const auto& addon : spare.AddonsManager().PlacedAddons()) {
                 addon->SetFuel(addon->FuelCapacity());
             }
         }},
    };
    for (const Case& c : cases) {
        // This local root hides the fixture's member, so the parts are looked up through Part and
        // not through Step. There is no HintsOrder here, which is why the step is activated and
        // deactivated by hand.
        Engine::Object& root = Spawn(fmt::format(
            R"({{"children": [{{"name": "G1", "Parking": {{}}}}, {{"name": "G2", "Parking": {{}}}}, {{"name": "Step", {}}}]}})",
            c.component));
        auto& first = Part<Parking>(root, "G1");
        auto& second = Part<Parking>(root, "G2");
        first.Activate();
        second.Activate();
        c.prepare();
        RunFrames();
        HintStep& hint = Part<HintStep>(root, "Step");
        hint.Activate();
        // Time passes before the first check too, so that a step completing late without its deed
        // would be caught.
        RunSeconds(0.3);
        EXPECT_FALSE(hint.IsCompleted()) << c.component << " before its deed";
        c.deed(first, second);
        RunSeconds(0.3);
        EXPECT_TRUE(hint.IsCompleted()) << c.component;
        hint.Deactivate();
        root.Destroy();
    }
}

TEST_F(HintScript, AStepThatMustWaitForGoalsMetEarlierCompletesOnlyAtTheNextOfThem) {
    Start();
    Engine::Object& goals = Spawn(R"({"children": [{"name": "G1", "Parking": {}}, {"name": "G2", "Parking": {}},
        {"name": "Step", "CompleteGroupLocators": {"locators": ["../G1:Parking", "../G2:Parking"]}}]})");
    auto& first = Part<Locator::Parking>(goals, "G1");
    auto& second = Part<Locator::Parking>(goals, "G2");
    // Both goals are completed before the step is activated. Activation does not look back at
    // them, so the step is still open right after it.
    for (auto* goal : {&first, &second}) {
        goal->Activate();
        goal->DoComplete();
    }
    HintStep& step = Part<HintStep>(goals, "Step");
    step.Activate();
    EXPECT_FALSE(step.IsCompleted()) << "nothing has completed since it began";
    step.Deactivate();
    step.Destruct();  // Twice is harmless.
}

}  // namespace
}  // namespace Korvane::Level

// The station menus in the tutorial: hidden until their lesson reveals them, then narrowed to one button, and closed
// at once when their lesson is over.
#include "engine/ui/graphics/canvas_group.h"
#include "tutorial/guided_level.h"
#include "tutorial/handlers/action_handler.h"
#include "tutorial/triggers/tutorial_locator_handler.h"

namespace {

using namespace Engine;
using namespace Korvane::Tutorial;

class StationGuidance : public Korvane::Tutorial::Testing::GuidedLevel {
protected:
    void SpawnLocators() override {
        Spawn(R"({"name": "GarageLesson", "TutorialLocatorHandler": {"sequenceDescriptor": "GarageUsability"}})",
              {.parent = &Korvane::Level::LevelManager::Instance()->Owner()});
    }

    void SetUp() override {
        GuidedLevel::SetUp();
        handler = &Spawn(R"({"name": "Actions", "ActionHandler": {}})").Require<ActionHandler>();
        RunFrames();
        StandAt(SequenceDescriptor::GarageUsability);
        // A sequence without stages is over at once; the lesson here is still going on.
        Lesson().SetFinished(false);
    }

    static TutorialLocatorHandler& Lesson() {
        return *SequenceManager::Instance()->LocatorHandler(SequenceDescriptor::GarageUsability);
    }

    static float GarageAlpha() { return Named("GarageMenu").Require<Ui::CanvasGroup>().Alpha(); }

    ActionHandler* handler = nullptr;
};

TEST_F(StationGuidance, TheGarageMenuWaitsForItsLessonAndThenOffersOnlyItsUnloadButton) {
    Menus().Show("GarageMenu");
    RunFrames(2);
    EXPECT_TRUE(Menus().IsMenuShowing("GarageMenu"));
    EXPECT_EQ(GarageAlpha(), 0.0f);
    EXPECT_THAT(TappableIn("GarageMenu"), testing::IsEmpty());

    handler->OnGarageUnloadGaragePointsActionStageStart();
    RunFrames(2);
    EXPECT_EQ(GarageAlpha(), 1.0f);
    // This truck has no garage points to give, so the garage shows no unload button; only it could be pressed.
    EXPECT_THAT(TappableIn("GarageMenu"), testing::IsEmpty());
    const Object& garage = Named("GarageMenu");
    EXPECT_FALSE(garage.FindDescendant("CloseBtn")->Require<Ui::Selectable>().Interactable());
    garage.FindDescendant("UnloadBtn")->Require<Korvane::Gui::Button>().OnClick().Raise();
    RunSeconds(1.0);
    EXPECT_FALSE(Menus().IsMenuShowing("GarageMenu"));
    EXPECT_TRUE(On<Ui::Selectable>("HornBtn").Interactable()) << "closing a station frees the driving controls";
}

TEST_F(StationGuidance, AStationWhoseLessonIsDoneClosesAsSoonAsItOpensAndTheLastLessonLeavesThemAlone) {
    Lesson().SetFinished(true);
    Menus().Show("GarageMenu");
    RunFrames(2);
    EXPECT_FALSE(Menus().IsMenuShowing("GarageMenu"));

    StandAt(SequenceDescriptor::Finish);
    Menus().Show("GarageMenu");
    RunFrames(2);
    EXPECT_TRUE(Menus().IsMenuShowing("GarageMenu"));
    EXPECT_EQ(GarageAlpha(), 1.0f);
}

}  // namespace

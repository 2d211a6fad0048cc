#include "frontend/front_end.h"

namespace Testing {
namespace {

using namespace Engine;

TEST_F(FrontEnd, AFreshProfileArrivesAtTheMainMenuAndDrivesOntoTheProvingGround) {
    ReachMainMenu();
    EXPECT_TRUE(SeesText("Korvane"));
    PhotographAtEveryShape("main-menu");
    Tap("ProvingBtn");
    WaitForScene("game_proving");
}

}  // namespace
}  // namespace Testing

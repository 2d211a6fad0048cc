// The pictures at the top of the README: the main menu and the cards of the maps, as a new player meets them. The
// pictures in docs/pictures/ are scaled-down copies of these and of the maps' own shots.
#include "frontend/front_end.h"

namespace {

class FirstLook : public Testing::FrontEnd {};

TEST_F(FirstLook, TheMainMenuAndTheCardsOfTheMaps) {
    ReachMainMenuReadyToPlay();
    RunSeconds(1.0);
    Screenshot("readme-main-menu");

    Tap("FreeGameBtn");
    Tap("ChooseLevelBtn");
    WaitUntil("the first map's card shows", [] { return SeesText("The Plains"); });
    RunSeconds(1.0);
    Screenshot("readme-maps");
}

}  // namespace

// korvane-bake: turns the text in content/ into the files that the game reads.

#include "bake/kinds.h"

int main(int count, char** arguments) {
    return Bake::RunProgram(count, arguments, [](Bake::Setup setup) {
        setup.kinds = Bake::LinkedKinds();
        setup.otherKinds = {KORVANE_GAME_KINDS};
        return Bake::BakeAll(setup);
    });
}

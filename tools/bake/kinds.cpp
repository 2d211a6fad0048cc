/*
 * Reads kinds.inc twice, first to declare the recipe functions and then to list them with their
 * stages.
 */
#include "bake/kinds.h"

namespace Bake {

#define KIND(name, function, ...) void function(Job& job);
#include "kinds.inc"
#undef KIND

std::vector<Kind> LinkedKinds() {
    return {
#define KIND(name, function, stage, ...) {name, function, stage, {__VA_ARGS__}},
#include "kinds.inc"
#undef KIND
    };
}

}  // namespace Bake

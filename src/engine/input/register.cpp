/*
 * Makes `InputTable` known to the engine's registry of types.
 */
#include "engine/input/register.h"

#include "engine/input/input_table.h"
#include "engine/scene/registry.h"

namespace Engine {

void RegisterInputTypes() {
    RegisterTypes<InputTable>();
}

}  // namespace Engine

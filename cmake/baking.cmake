# The targets that keep build/data current; tools/bake gives them their commands.
#
# `data` bakes all that can be made without the game, so that a test of one engine folder does not wait for the whole
# game to compile. `game_data` then does what needs the game's types: rendered pictures and the content check.
add_custom_target(data ALL)
add_custom_target(game_data ALL)
add_dependencies(game_data data)

# korvane_bakes_before(<program> <libraries that it uses>)
function(korvane_bakes_before program)
    if("app" IN_LIST ARGN OR "play_support" IN_LIST ARGN)
        add_dependencies(${program} game_data)
    else()
        add_dependencies(${program} data)
    endif()
endfunction()

# korvane_recipe_kind(<kind> <function> [STAGE <n>] [NEEDS_GAME] [USES <libraries>] [WATCH <patterns>])
# Makes the library bake_<kind> of the current folder, and has `void Bake::<function>(Bake::Job&)` bake every content
# file "*.<kind>.json". Its recipes can read what kinds of a lower STAGE (0 by default) have baked.
#
# They are baked again when their inputs change, or that library, or a bake_* library among USES. Other libraries are
# relinked too often to count, so WATCH names those of their sources that shape the output, from the project's root.
function(korvane_recipe_kind kind function)
    cmake_parse_arguments(ARG "NEEDS_GAME" "STAGE" "USES;WATCH" ${ARGN})
    korvane_library(bake_${kind} USES bake_core ${ARG_USES})

    set(libraries bake_${kind} ${ARG_USES})
    list(FILTER libraries INCLUDE REGEX "^bake_")
    list(TRANSFORM libraries REPLACE ".+" "$<TARGET_FILE:\\0>")
    list(TRANSFORM ARG_WATCH PREPEND ${PROJECT_SOURCE_DIR}/)
    if(ARG_WATCH)
        file(GLOB_RECURSE watched CONFIGURE_DEPENDS ${ARG_WATCH})
    endif()
    string(JOIN "\", \"" code ${libraries} ${watched})
    if(NOT ARG_STAGE)
        set(ARG_STAGE 0)
    endif()

    set(group data)
    if(ARG_NEEDS_GAME)
        set(group game_data)
    endif()
    set_property(TARGET ${group} APPEND PROPERTY KIND_LIBRARIES bake_${kind})
    set_property(TARGET ${group} APPEND_STRING PROPERTY KIND_TABLE
        "KIND(\"${kind}\", ${function}, ${ARG_STAGE}, \"${code}\")\n")
endfunction()

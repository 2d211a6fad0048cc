# One target for each folder. Sources are found by pattern, so adding a file needs no change here.

# The headers that nearly every source needs are parsed once for the game and once for the tests.
function(korvane_precompile name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE fmt::fmt glm::glm)
    target_precompile_headers(${name} PRIVATE <engine/scene/prelude.h> ${ARGN})
    # A precompiled header holds the paths of its checkout, so it is not cached, and ccache is given this stand-in to
    # hash. The headers inside it are among each source's dependencies anyway.
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
    file(CONFIGURE OUTPUT CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT "${name} ${ARGN}")
endfunction()

korvane_precompile(precompiled)

function(korvane_common target)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC fmt::fmt glm::glm)
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# korvane_library(<name> [EXCEPT <subfolder>] [USES <public dependencies>] [HIDES <private dependencies>])
# Makes a library of all the sources in and below the current folder, but for a subfolder that is a library of its own.
function(korvane_library name)
    cmake_parse_arguments(ARG "" "EXCEPT" "USES;HIDES" ${ARGN})
    file(GLOB_RECURSE sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "(^|/)main\\.cpp$")
    if(ARG_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "^${ARG_EXCEPT}/")
    endif()
    add_library(${name} STATIC ${sources})
    korvane_common(${name})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_HIDES})
endfunction()

# korvane_debug_panel(<program>)
# Links the program that holds the game with one form of the debug panel: the one with its test commands when the
# program's property KORVANE_CHEATS is on, which may be set after this call.
function(korvane_debug_panel program)
    target_link_libraries(${program} PRIVATE "$<IF:$<BOOL:$<TARGET_PROPERTY:KORVANE_CHEATS>>,debug_cheats,debug_release>")
endfunction()

# korvane_program(<name> SOURCES <files> USES <dependencies>)
function(korvane_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    korvane_common(${name})
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    if("app" IN_LIST ARG_USES OR "play_support" IN_LIST ARG_USES)
        korvane_debug_panel(${name})
    endif()
endfunction()

# korvane_tests(<name> [EXCEPT <subfolder>] USES <dependencies>)
# Makes a test program of all the sources in and below the current folder. Its ctest label is the name of the
# folder directly below tests/.
function(korvane_tests name)
    cmake_parse_arguments(ARG "" "EXCEPT" "USES" ${ARGN})
    file(GLOB_RECURSE sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "^${ARG_EXCEPT}/")
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" label ${folder})
    korvane_program(${name} SOURCES ${sources} USES ${ARG_USES} test_support GTest::gtest_main)
    korvane_bakes_before(${name} ${ARG_USES})
    # Test bodies are slow to optimise and gain nothing from it.
    target_compile_options(${name} PRIVATE -O0)
    set_target_properties(${name} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM precompiled_tests)
    add_dependencies(${name} precompiled_tests)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES LABELS ${label} TIMEOUT 600
        # Tests run side by side; the software rasteriser and the job system would otherwise each start a thread for
        # every core in each of them.
        ENVIRONMENT KORVANE_TEST_THREADS=2)
endfunction()

# Adds every folder directly below `parent` that has a CMakeLists.txt.
function(korvane_add_subfolders parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Compiler, linker and cache settings shared by every target.
#
# The compiler is clang because it instantiates the precompiled headers' templates once, where g++ does so for
# every source: the whole build is three times as fast.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Contraction is off so that a run gives the same bits on processors with and without fused multiply-add.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)

# Our own headers are precompiled, so they keep their warnings. CMake's further -include would defeat the cache.
set(CMAKE_PCH_PROLOGUE "")
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)

add_compile_definitions(GLM_FORCE_CTOR_INIT)

set(KORVANE_SANITIZERS "" CACHE STRING "Value for -fsanitize, or empty")
# Build steps start the programs that they run through this.
set(KORVANE_RUN "")
if(KORVANE_SANITIZERS)
    add_compile_options(-fsanitize=${KORVANE_SANITIZERS} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${KORVANE_SANITIZERS})
    # The software GL driver is unloaded at exit, and what it still holds would then look leaked. Loaded ahead of the
    # program, it stays. scripts/sanitize does the same for the tests.
    set(driver /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri/swrast_dri.so)
    if(EXISTS ${driver})
        set(KORVANE_RUN ${CMAKE_COMMAND} -E env LD_PRELOAD=${driver})
    endif()
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)

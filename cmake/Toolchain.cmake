# Compiler flags, the compiler cache and the precompiled header.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "Lanternfall needs clang 19 or later: g++ 12 miscompiles temporaries in a co_await. "
                      "Configure with a preset, for example `cmake --preset dev`.")
endif()

# Game rules are single precision in a stated order, so no fused multiply-add.
set(compile_flags -std=c++20 -pthread -fPIE -ffp-contract=off ${LANTERNFALL_FLAGS}
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    -Wno-unused-parameter -ferror-limit=8
    -DGLM_ENABLE_EXPERIMENTAL -DGLM_FORCE_CTOR_INIT -DFMT_SHARED
    -I${PROJECT_SOURCE_DIR}/src)
add_compile_options(${compile_flags})
add_link_options(-pthread -fuse-ld=mold ${LANTERNFALL_FLAGS})

# Relative paths and a checksum in place of the precompiled header let checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# precompile(VARIABLE HEADER OUTPUT FLAGS...): src/HEADER.h precompiled with these flags, into build/OUTPUT.pch.
function(precompile variable header output)
  set(pch_source ${PROJECT_SOURCE_DIR}/src/${header}.h)
  set(pch ${PROJECT_BINARY_DIR}/${output}.pch)
  add_custom_command(OUTPUT ${pch} ${pch}.sum
    COMMAND ${CMAKE_CXX_COMPILER} ${ARGN} -fpch-instantiate-templates -x c++-header ${pch_source} -o ${pch}
            -MD -MF ${pch}.d
    COMMAND ${CMAKE_CXX_COMPILER} ${ARGN} -E -P -x c++-header ${pch_source} | sha256sum > ${pch}.sum
    DEPENDS ${pch_source}
    DEPFILE ${pch}.d
    COMMENT "Precompiling ${header}.h")
  set(${variable} ${pch} PARENT_SCOPE)
endfunction()
precompile(pch Precompiled Precompiled ${compile_flags})
add_custom_target(precompiled DEPENDS ${pch})

# The layers that the edit loop seldom touches may be compiled with flags of their own, added after LANTERNFALL_FLAGS:
# optimised, they make every test that runs through them quicker, while the screens and the tests that one edits
# stay unoptimised and quick to compile. Under the sanitizers an optimised compile takes more than twice as long, and
# the development server, unoptimised, would be a fifth of every test's time, so it counts as stable there too. There
# the unoptimised code also leaves out the checks for null and misaligned pointers, which, on every access that no
# optimiser has merged, doubled its size and took a fifth of every test's time: a null access still stops the test
# with the address sanitizer's report, and the stable layers, which read the files and the wire, keep both checks.
set(LANTERNFALL_STABLE_FLAGS "" CACHE STRING "Flags for the engine and the other stable layers; empty for LANTERNFALL_FLAGS")
set(LANTERNFALL_STABLE_LAYERS engine gamedata driver testmain CACHE STRING "The layers that take LANTERNFALL_STABLE_FLAGS")
if(LANTERNFALL_STABLE_FLAGS)
  precompile(stable_pch Precompiled PrecompiledStable ${compile_flags} ${LANTERNFALL_STABLE_FLAGS})
  add_custom_target(precompiled_stable DEPENDS ${stable_pch})
endif()

# Unoptimised, a screen spends half its time reading the engine's headers, the tables and the player's state, which
# nearly every file of the game includes, and under the sanitizers still more than a third; optimised, the code
# dominates, and precompiling them gains nothing.
option(LANTERNFALL_GAME_PCH "Precompile the headers that the game's files share with the common ones" OFF)
if(LANTERNFALL_GAME_PCH)
  precompile(game_pch PrecompiledGame PrecompiledGame ${compile_flags})
  add_custom_target(precompiled_game DEPENDS ${game_pch})
endif()

# add_folders(TARGET [ON_GAME] FOLDER... [EXCLUDE REGEX]): adds every .cpp file below the folders to the target,
# compiled with the precompiled header. ON_GAME says that the target stands on the game layer.
function(add_folders target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ON_GAME" "EXCLUDE" "")
  list(TRANSFORM arg_UNPARSED_ARGUMENTS APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${patterns})
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
  endif()
  target_sources(${target} PRIVATE ${sources})
  if(LANTERNFALL_STABLE_FLAGS AND target IN_LIST LANTERNFALL_STABLE_LAYERS)
    # Later options win, so these replace the optimisation of LANTERNFALL_FLAGS.
    target_compile_options(${target} PRIVATE ${LANTERNFALL_STABLE_FLAGS})
    set(header ${stable_pch})
    add_dependencies(${target} precompiled_stable)
  elseif(LANTERNFALL_GAME_PCH AND arg_ON_GAME)
    set(header ${game_pch})
    add_dependencies(${target} precompiled_game)
  else()
    set(header ${pch})
    add_dependencies(${target} precompiled)
  endif()
  target_compile_options(${target} PRIVATE "SHELL:-include-pch ${header}")
  set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${header})
endfunction()

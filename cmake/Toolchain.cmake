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

set(pch_source ${PROJECT_SOURCE_DIR}/src/Precompiled.h)

# precompile(VARIABLE NAME FLAGS...): the common headers precompiled with these flags, into build/NAME.pch.
function(precompile variable name)
  set(pch ${PROJECT_BINARY_DIR}/${name}.pch)
  add_custom_command(OUTPUT ${pch} ${pch}.sum
    COMMAND ${CMAKE_CXX_COMPILER} ${ARGN} -fpch-instantiate-templates -x c++-header ${pch_source} -o ${pch}
            -MD -MF ${pch}.d
    COMMAND ${CMAKE_CXX_COMPILER} ${ARGN} -E -P -x c++-header ${pch_source} | sha256sum > ${pch}.sum
    DEPENDS ${pch_source}
    DEPFILE ${pch}.d
    COMMENT "Precompiling the common headers")
  set(${variable} ${pch} PARENT_SCOPE)
endfunction()
precompile(pch Precompiled ${compile_flags})
add_custom_target(precompiled DEPENDS ${pch})

# The layers that the edit loop seldom touches may be compiled with flags of their own, in place of LANTERNFALL_FLAGS:
# optimised, they make every test that runs through them quicker, while the screens and the tests that one edits
# stay unoptimised and quick to compile.
set(LANTERNFALL_STABLE_FLAGS "" CACHE STRING "Flags for the engine and the other stable layers; empty for LANTERNFALL_FLAGS")
set(LANTERNFALL_STABLE_LAYERS engine gamedata driver testmain)
if(LANTERNFALL_STABLE_FLAGS)
  precompile(stable_pch PrecompiledStable ${compile_flags} ${LANTERNFALL_STABLE_FLAGS})
  add_custom_target(precompiled_stable DEPENDS ${stable_pch})
endif()

# Adds every .cpp file below the given folders to the target, compiled with the precompiled header.
function(add_folders target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "")
  list(TRANSFORM arg_UNPARSED_ARGUMENTS APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${patterns})
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
  endif()
  target_sources(${target} PRIVATE ${sources})
  if(LANTERNFALL_STABLE_FLAGS AND target IN_LIST LANTERNFALL_STABLE_LAYERS)
    # Later options win, so these replace the optimisation of LANTERNFALL_FLAGS.
    target_compile_options(${target} PRIVATE ${LANTERNFALL_STABLE_FLAGS} "SHELL:-include-pch ${stable_pch}")
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${stable_pch})
    add_dependencies(${target} precompiled_stable)
  else()
    target_compile_options(${target} PRIVATE "SHELL:-include-pch ${pch}")
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${pch})
    add_dependencies(${target} precompiled)
  endif()
endfunction()

# How the build goes fast: compiler cache, precompiled headers, linker, sources compiled in batches
# (the framework's and the tests'). None of it changes what the program does, and each can be
# switched off (CROPFIRE_CCACHE, CROPFIRE_PCH, CROPFIRE_LINKER, CROPFIRE_UNITY, CROPFIRE_UNITY_TESTS).

# ccache, when installed. Precompiled headers are included with -include (CMake's way), which
# ccache caches once it is told the headers' times and the PCH's macros may be trusted.
option(CROPFIRE_CCACHE "Compile through ccache when it is installed" ON)
find_program(CROPFIRE_CCACHE_PROGRAM ccache)
if(CROPFIRE_CCACHE AND CROPFIRE_CCACHE_PROGRAM)
  set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CROPFIRE_CCACHE_PROGRAM})
  foreach(lang C CXX)
    # A launcher given on the command line is kept unless it is ccache itself (then it gets the
    # sloppiness above).
    get_filename_component(given "${CMAKE_${lang}_COMPILER_LAUNCHER}" NAME)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER OR given STREQUAL "ccache")
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${launcher})
    endif()
  endforeach()
endif()

# A faster linker than the default one, when installed: lld (mold too, if present).
set(CROPFIRE_LINKER "auto" CACHE STRING "Linker for gcc's -fuse-ld: auto (lld when installed), bfd, gold, lld or mold")
if(CROPFIRE_LINKER STREQUAL "auto")
  find_program(CROPFIRE_LLD_PROGRAM ld.lld)
  if(CROPFIRE_LLD_PROGRAM)
    set(CROPFIRE_LINKER lld)
  else()
    set(CROPFIRE_LINKER "")
  endif()
endif()
if(CROPFIRE_LINKER)
  target_link_options(cropfire_options INTERFACE -fuse-ld=${CROPFIRE_LINKER})
endif()

# Precompiled headers: only third-party headers (the standard library, glm, the JSON library,
# GoogleTest), never a module's own, so a PCH lets no module see another one and the layer check,
# which reads includes from the sources, stays right. Two PCHs are made, one for the modules and
# the app, one (with GoogleTest) for the test executables; every other target reuses them.
option(CROPFIRE_PCH "Precompile the third-party headers most units include" ON)
set(CROPFIRE_PCH_HEADERS
  <algorithm> <array> <cassert> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <deque> <filesystem> <functional> <limits> <map> <memory> <optional> <set> <span> <stdexcept>
  <string> <string_view> <typeindex> <type_traits> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/epsilon.hpp> <glm/gtc/constants.hpp>
  <glm/ext/matrix_transform.hpp>
  <nlohmann/json.hpp>)

# The targets whose PCHs the others reuse: made before any module.
function(cropfire_pch_owners)
  if(NOT CROPFIRE_PCH)
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/pch_owner.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "// Compiles nothing: its target owns a precompiled header.\n")
  endif()
  add_library(cropfire_pch STATIC "${source}")
  target_link_libraries(cropfire_pch PRIVATE glm::glm nlohmann_json::nlohmann_json cropfire_options)
  target_precompile_headers(cropfire_pch PRIVATE ${CROPFIRE_PCH_HEADERS})
  if(CROPFIRE_TESTS)
    add_library(cropfire_test_pch STATIC "${source}")
    target_link_libraries(cropfire_test_pch PRIVATE glm::glm nlohmann_json::nlohmann_json GTest::gtest cropfire_options)
    target_precompile_headers(cropfire_test_pch PRIVATE ${CROPFIRE_PCH_HEADERS} <gtest/gtest.h>)
  endif()
endfunction()

# cropfire_precompiled(TARGET framework|tests): the target compiles with the shared PCH.
function(cropfire_precompiled target kind)
  if(NOT CROPFIRE_PCH)
    return()
  endif()
  if(kind STREQUAL "tests")
    target_precompile_headers(${target} REUSE_FROM cropfire_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM cropfire_pch)
  endif()
endfunction()

# The test executables compile their sources in batches (CMake's unity build): a test unit spends
# most of its time instantiating and generating the same GoogleTest and library templates, once
# per batch instead of once per file. Each test file keeps its helpers in an anonymous namespace;
# two files of one batch defining the same name fail to compile (never link the wrong one), and
# such a file goes into a batch of its own with set_source_files_properties(... UNITY_GROUP).
option(CROPFIRE_UNITY_TESTS "Compile each test executable's sources in batches" ON)
set(CROPFIRE_UNITY_TESTS_BATCH 8 CACHE STRING "Test sources per batch")
# cropfire_unity(TARGET SIZE): CMake's unity build in batches of SIZE. A type of a file's anonymous
# namespace held by a class of that file (a GoogleTest fixture, a pimpl) is fine on its own, but gcc
# warns once the file is included by the batch's source.
function(cropfire_unity target size)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

function(cropfire_batched_tests target)
  if(CROPFIRE_UNITY_TESTS)
    cropfire_unity(${target} ${CROPFIRE_UNITY_TESTS_BATCH})
  endif()
endfunction()

# The framework's own sources (the modules of engine/ and src/, the demos, the app's library, the
# benchmarks) compile in batches too, for the same reason: each unit spends most of its time
# instantiating and generating the same templates. CMake's batch source includes each file by its
# path, so debug info keeps the real file names and lines and stepping through is unchanged. To
# build one tree without batches (one unit per file, e.g. to see which file a warning comes from):
#   cmake -B <dir> -DCROPFIRE_UNITY=OFF
# The files of one module share a unit: a name local to one file (an anonymous namespace, a static
# function, a namespace-scope constant) must not be defined by another file of its module, or
# they clash, or a call picks the other file's overload; rename the helper after what it does.
option(CROPFIRE_UNITY "Compile the framework's sources (modules, demos, app, benchmarks) in batches" ON)
set(CROPFIRE_UNITY_BATCH 16 CACHE STRING "Framework sources per batch")
# Files compiled on their own, relative to the project. A file whose using-directive or #define
# would reach the files after it in its batch, or whose helpers share a name with another file of
# its target (where renaming would touch much of the file), stays out.
set(CROPFIRE_UNBATCHED_SOURCES
  # using namespace Quarn::Gameplay at file scope
  src/collectables/Pickable.cpp demos/BehavioursSandbox.cpp
  # defines GLM_ENABLE_EXPERIMENTAL for its own glm extension
  src/utilities/WindrakeSugar.cpp
  # using namespace Engine at file scope or in the anonymous namespace
  bench/AnimationBench.cpp bench/EffectCamerasBench.cpp bench/NavigationBench.cpp bench/PhysicsBench.cpp
  bench/RenderBench.cpp bench/UiBench.cpp
  # constants and fixtures (kFrame, kAgents, kDt, Stage) named alike in several benchmarks
  bench/CollectablesBench.cpp bench/FightBench.cpp bench/RoomsBench.cpp bench/SandboxBench.cpp
  bench/SpatialBench.cpp bench/WavesBench.cpp
)

# cropfire_batched(TARGET): the target's sources compile in batches, but for the unbatched ones.
# Called in the directory that makes the target (source properties belong to a directory).
function(cropfire_batched target)
  if(NOT CROPFIRE_UNITY)
    return()
  endif()
  cropfire_unity(${target} ${CROPFIRE_UNITY_BATCH})
  get_target_property(sources ${target} SOURCES)
  set(unbatched ${CROPFIRE_UNBATCHED_SOURCES})
  list(TRANSFORM unbatched PREPEND "${PROJECT_SOURCE_DIR}/")
  foreach(source ${sources})
    get_filename_component(path "${source}" ABSOLUTE)
    if(path IN_LIST unbatched)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Shared build rules: one library per source folder, the same warnings everywhere.

function(vessin_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # In a unity file every source's anonymous namespace is one, and GCC then takes a coroutine frame or a test
  # fixture that uses a type from it for a type of another file's: a false alarm there only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE $<$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>:-Wno-subobject-linkage>)
  endif()
  if(VESSIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# GCC leaves float-cast-overflow out of "undefined": a double read from a file cast to an int out of its range.
# clang 14 cannot emit its -fsanitize=function checks in coroutines ("Cannot represent a difference across
# sections"); GCC has no such check, so both compilers check the same.
if(VESSIN_SANITIZE)
  set(vessin_sanitizers -fsanitize=address,undefined,float-cast-overflow)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND vessin_sanitizers -fno-sanitize=function)
  endif()
  add_compile_options(${vessin_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(${vessin_sanitizers})
endif()

# Debug information: "full" as the build type gives it (for a debugger), "lines" for file and line in stack
# traces and sanitiser reports only (a third of the compile time, most of the link time and of the build folder's
# size; the asan preset and scripts/test.sh).
set(VESSIN_DEBUG_INFO "full" CACHE STRING "Debug information: full or lines")
set_property(CACHE VESSIN_DEBUG_INFO PROPERTY STRINGS full lines)
if(VESSIN_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(NOT VESSIN_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "VESSIN_DEBUG_INFO is full or lines, not '${VESSIN_DEBUG_INFO}'")
endif()

# Unity builds: each target compiles its sources eight at a time as one file, so they share the headers' cost
# (about a third of the CPU time of a build). Names in a source's anonymous namespace must then differ from those
# of the other sources of its target; a source that must stand alone is marked SKIP_UNITY_BUILD_INCLUSION.
# -DCMAKE_UNITY_BUILD=OFF compiles each source alone, which must keep working too.
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target's sources in batches, as one file each")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8 CACHE STRING "Sources in one unity file")

# lld links the test executables several times faster than the default linker.
find_program(VESSIN_LLD ld.lld)
if(VESSIN_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers where they pay: clang reads its own in a fraction of the time the headers take, GCC's are
# large and save little. GCC builds without them, so a file that leaves out an include it needs still fails
# there. Our own headers stay under the warnings (CMake would mark the precompiled header a system header).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(vessin_pch_default ON)
else()
  set(vessin_pch_default OFF)
endif()
option(VESSIN_PCH "Precompiled headers for the libraries and the tests" ${vessin_pch_default})
set(CMAKE_PCH_PROLOGUE "")
set(VESSIN_PCH_STD <algorithm> <array> <chrono> <cmath> <cstdint> <cstdlib> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector> <fmt/format.h>
    <nlohmann/json.hpp>)
# What most framework and game sources include.
set(VESSIN_PCH_ENGINE <engine/core/Ref.h> <engine/core/GameObject.h> <engine/core/Component.h> <engine/core/Log.h>
    <engine/core/RectTransform.h> <engine/reactive/Disposable.h> <engine/reactive/AddTo.h>
    <engine/reactive/ReactiveProperty.h> <engine/async/Task.h> <engine/async/CancellationToken.h> <engine/di/Deps.h>
    <engine/json/Json.h> <engine/ui/Text.h> <engine/ui/Image.h>)

# vessin_precompile(<target> <headers...>): headers as target_precompile_headers takes them, when VESSIN_PCH is on.
function(vessin_precompile target)
  if(VESSIN_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# vessin_library(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Builds every .cpp of the calling folder into library <name>. Include paths are relative to the repo root
# ("engine/core/Transform.h").
function(vessin_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(sources)
    vessin_apply_options(${name})
    if(rel MATCHES "^engine/")
      vessin_precompile(${name} ${VESSIN_PCH_STD})
    else()
      vessin_precompile(${name} ${VESSIN_PCH_STD} ${VESSIN_PCH_ENGINE})
    endif()
  endif()
  # Each layer's test executable links every library of its layer.
  string(REGEX REPLACE "/.*" "" layer ${rel})
  set_property(GLOBAL APPEND PROPERTY VESSIN_LIBS_${layer} ${name})
endfunction()

function(vessin_layer_libraries layer out)
  get_property(libs GLOBAL PROPERTY VESSIN_LIBS_${layer})
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# Adds every subfolder of <dir> that has a CMakeLists.txt (target names resolve at generation, so order is free).
function(vessin_add_subdirectories dir)
  set(base ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(NOT EXISTS ${base})
    return()
  endif()
  file(GLOB children RELATIVE ${base} ${base}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${base}/${child}/CMakeLists.txt)
      add_subdirectory(${base}/${child} ${CMAKE_CURRENT_BINARY_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

# vessin_test(<name> DEPS <targets...> [PCH <headers...>] [COST <n>]): a GoogleTest executable from every .cpp
# below the calling folder; PCH names the fixtures most of its files include, precompiled with GoogleTest. COST
# makes ctest start its tests first: the long ones, which would otherwise start last on a fresh build folder.
function(vessin_test name)
  cmake_parse_arguments(ARG "" "COST" "DEPS;PCH" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  vessin_apply_options(${name})
  vessin_precompile(${name} ${VESSIN_PCH_STD} <gtest/gtest.h> <gmock/gmock.h> ${ARG_PCH})
  # Run from the build folder: a compiler cache may make __FILE__ relative to it.
  set(cost)
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VESSIN_ASSETS=${PROJECT_SOURCE_DIR}/assets" ${cost})
endfunction()

# Shared build rules: one library per source folder, the same warnings everywhere.

function(vessin_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(VESSIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# GCC leaves float-cast-overflow out of "undefined": a double read from a file cast to an int out of its range.
if(VESSIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# vessin_library(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Builds every .cpp of the calling folder into library <name>. Include paths are relative to the repo root
# ("engine/core/Transform.h").
function(vessin_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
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
  endif()
  # Each layer's test executable links every library of its layer.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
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

# vessin_test(<name> DEPS <targets...>): a GoogleTest executable from every .cpp below the calling folder.
function(vessin_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  vessin_apply_options(${name})
  # Run from the build folder: a compiler cache may make __FILE__ relative to it.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VESSIN_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# ky_od_component(NAME DEPS...): an object library of the stand-in SDK from platform/od/src/NAME/*.cpp.
# Components are kept apart so that each one's tests link only what they depend on.
function(ky_od_component name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${name}/*.cpp)
  add_library(kyod_${name} OBJECT ${srcs})
  target_include_directories(kyod_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_compile_definitions(kyod_${name} PRIVATE KYOD_BUILDING)
  set_property(GLOBAL APPEND PROPERTY KYOD_COMPONENTS ${name})
  set_property(GLOBAL PROPERTY KYOD_DEPS_${name} ${ARGN})
endfunction()

# The component itself and everything it depends on, in link order.
function(ky_od_closure out name)
  set(result ${name})
  get_property(deps GLOBAL PROPERTY KYOD_DEPS_${name})
  foreach(d ${deps})
    ky_od_closure(sub ${d})
    list(APPEND result ${sub})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# ky_gtest(NAME SOURCES... LIBS libs...): a GoogleTest program registered with ctest.
function(ky_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# ky_component_tests(NAME): tests/platform/NAME/*.cpp linked with the component's own closure only.
function(ky_component_tests name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/platform/${name}/*.cpp)
  ky_od_closure(comps ${name})
  set(libs)
  foreach(c ${comps})
    list(APPEND libs kyod_${c})
  endforeach()
  ky_gtest(test_od_${name} SOURCES ${srcs} LIBS ${libs})
endfunction()

# ky_example_dump_args(OUT SCRIPT): kyshell's arguments that check an example script's drawing as
# well as its transcript: --json, unless the script prints the drawing itself with DUMP.
function(ky_example_dump_args out script)
  file(STRINGS ${script} dumps REGEX "^DUMP[ \t]*$")
  if(dumps)
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} --json PARENT_SCOPE)
  endif()
endfunction()

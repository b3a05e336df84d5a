# tlr_library(NAME "DIR[;DIR...]" DEPS...)
# Makes a static library of every .cpp in the folders (main.cpp excluded), or
# an interface library while a folder holds headers only. Sources are globbed
# so that adding a file needs no edit here.
function(tlr_library name dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/shell/main\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# tlr_test(NAME DIR DEPS... [UNDISCOVERED gtest-filter])
# One GoogleTest executable of every .cpp in tests/DIR, registered with CTest.
# Tests find tools and fixtures through TLR_BUILD_DIR in their environment
# and the macros TLR_BUILD_DIR_PATH and TLR_SOURCE_DIR_PATH. (A list of
# variables cannot be passed through test discovery: it splits at ";".)
# UNDISCOVERED names tests (a gtest filter, "Suite.*") that discovery leaves
# out because they are registered by hand (tlr_test_steps).
function(tlr_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "UNDISCOVERED" "")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS}
                                        GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE TLR_SOURCE_DIR_PATH="${CMAKE_SOURCE_DIR}"
                                             TLR_BUILD_DIR_PATH="${CMAKE_BINARY_DIR}")
  set(filter)
  if(arg_UNDISCOVERED)
    set(filter TEST_FILTER "-${arg_UNDISCOVERED}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    ${filter}
    PROPERTIES ENVIRONMENT "TLR_BUILD_DIR=${CMAKE_BINARY_DIR}"
               TIMEOUT 300)
endfunction()

# tlr_test_steps(EXECUTABLE SUITE STEP...)
# The tests SUITE.STEP of a GoogleTest executable as CTest tests run one
# after the other in the order given, each only once those before it have
# passed (a step works on what the steps before it left), one at a time.
# Asking ctest for one step runs the steps before it first.
function(tlr_test_steps executable suite)
  set(before)
  foreach(step IN LISTS ARGN)
    add_test(NAME ${suite}.${step} COMMAND ${executable} --gtest_filter=${suite}.${step})
    set_tests_properties(${suite}.${step} PROPERTIES
      ENVIRONMENT "TLR_BUILD_DIR=${CMAKE_BINARY_DIR}"
      TIMEOUT 300
      FIXTURES_SETUP ${suite}.${step}
      FIXTURES_REQUIRED "${before}"
      RESOURCE_LOCK ${suite})
    list(APPEND before ${suite}.${step})
  endforeach()
endfunction()

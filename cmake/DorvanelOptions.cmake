# Warnings for our own targets; third-party headers come in as SYSTEM includes.
# GCC 12 reports string concatenation at -O3 as overlapping copies (-Wrestrict), a known false
# alarm in libstdc++; it is silenced rather than worked around at every call.
function(dorvanel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# One engine module: sources globbed from engine/src/<module>, public headers under include/pond.
function(pond_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${name}/*.cpp)
  add_library(pond_${name} STATIC ${sources})
  add_library(pond::${name} ALIAS pond_${name})
  target_include_directories(pond_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                          PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(pond_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  dorvanel_warnings(pond_${name})
endfunction()

# One test executable per folder under tests/, registered with CTest.
function(dorvanel_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  dorvanel_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "DORVANEL_ASSETS=${DORVANEL_ASSETS_DIR}")
endfunction()

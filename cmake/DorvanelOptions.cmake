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

# One test executable per folder under tests/, registered with CTest. Parameterised cases are
# listed by the names their suites give them (NO_PRETTY_VALUES), never by a dump of the value.
function(dorvanel_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/testing/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  dorvanel_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "DORVANEL_ASSETS=${DORVANEL_ASSETS_DIR}")
endfunction()

# A test executable that starts a Java VM of its own (tests/testing/EmbeddedJvm.h), so only such
# suites link libjvm. JAVA_SOURCES, relative to JAVA_DIR, are compiled to the classes on the VM's
# class path. The VM handles SIGSEGV itself (null checks, stack banging): the sanitizer must let
# it, through ctest's environment and, for runs outside ctest, options built into the executable.
function(dorvanel_jvm_test_suite name)
  cmake_parse_arguments(ARG "" "JAVA_DIR" "SOURCES;JAVA_SOURCES;DEPS" ${ARGN})
  find_package(Java REQUIRED COMPONENTS Development)
  find_package(JNI REQUIRED COMPONENTS JVM)

  set(classes ${CMAKE_CURRENT_BINARY_DIR}/${name}_classes)
  set(java_files "")
  set(class_files "")
  foreach(java ${ARG_JAVA_SOURCES})
    list(APPEND java_files ${ARG_JAVA_DIR}/${java})
    string(REGEX REPLACE "\\.java$" ".class" class ${java})
    list(APPEND class_files ${classes}/${class})
  endforeach()
  add_custom_command(OUTPUT ${class_files}
                     COMMAND ${Java_JAVAC_EXECUTABLE} -d ${classes} ${java_files}
                     DEPENDS ${java_files}
                     COMMENT "Compiling the Java classes of ${name}")
  add_custom_target(${name}_classes DEPENDS ${class_files})

  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/testing/JvmSanitizerOptions.cpp
                 ${PROJECT_SOURCE_DIR}/tests/testing/TestMain.cpp)
  add_dependencies(${name} ${name}_classes)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} JNI::JVM dorvanel_testing GTest::gtest
                        GTest::gmock)
  target_compile_definitions(${name} PRIVATE DORVANEL_TEST_JAVA_CLASSES="${classes}")
  dorvanel_warnings(${name})
  # ENVIRONMENT_MODIFICATION carries the sanitizer options: one list value could not hold both
  # entries through test discovery.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "DORVANEL_ASSETS=${DORVANEL_ASSETS_DIR}"
                       ENVIRONMENT_MODIFICATION
                       "ASAN_OPTIONS=set:handle_segv=0:detect_leaks=0:allow_user_segv_handler=1")
endfunction()

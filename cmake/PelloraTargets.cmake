# Common settings of every target of ours.
add_library(pellora_options INTERFACE)
target_compile_options(pellora_options INTERFACE -Wall -Wextra)
# GCC 12 at -O3 reports overlapping copies inside libstdc++'s own string
# concatenation ("a" + std::to_string(n)) that cannot happen (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(pellora_options INTERFACE -Wno-restrict)
endif()
if(PELLORA_WERROR)
  target_compile_options(pellora_options INTERFACE -Werror)
endif()
target_include_directories(pellora_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(PELLORA_DEV_ASSETS)
  target_compile_definitions(pellora_options INTERFACE
    PELLORA_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
endif()

# pellora_library(NAME SOURCES... [DEPS ...]): one library per folder.
function(pellora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A folder still without sources links as its dependencies.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE pellora_options ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC pellora_options ${ARG_DEPS})
endfunction()

# pellora_test(NAME SOURCES... [DEPS ...] [ENV VAR=value...]): a GoogleTest program run by CTest.
# SERIAL: the program's cases run alone, for tests that play in real time (a real
# window fed by xdotool), which a machine busy with the rest of the suite would starve.
function(pellora_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE pellora_options pellora_testsupport ${ARG_DEPS}
                        GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests read the source tree's assets in every build.
  if(NOT PELLORA_DEV_ASSETS)
    target_compile_definitions(${name} PRIVATE PELLORA_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
  endif()
  set(_serial FALSE)
  if(ARG_SERIAL)
    set(_serial TRUE)
  endif()
  set(_env "SDL_AUDIODRIVER=dummy;PELLORA_ASSETS=${PROJECT_SOURCE_DIR}/assets;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  list(APPEND _env ${ARG_ENV})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES RUN_SERIAL ${_serial}
    ENVIRONMENT "${_env}")
endfunction()

# pellora_bench(NAME SOURCES... [DEPS ...]): a Google Benchmark program.
function(pellora_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE pellora_options pellora_benchsupport ${ARG_DEPS}
                        benchmark::benchmark)
endfunction()

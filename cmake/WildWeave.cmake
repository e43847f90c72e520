# Shared build rules. Each library folder holds one target whose sources are the
# .cpp files under it (tests/ and sub-folders with their own CMakeLists.txt excluded); its tests
# are the .cpp files in tests/. Fixtures that the tests of several targets share live in a testing/
# sub-folder, a library target of its own (<owner>_testing).

set(WW_WARNINGS -Wall -Wextra)
if(WW_SANITIZE)
  set(WW_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${WW_SAN_FLAGS})
  add_link_options(${WW_SAN_FLAGS})
endif()
if(WW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WW_FUZZ needs clang (libFuzzer); configure with the fuzz preset.")
  endif()
  # Every library gets the fuzzer's coverage instrumentation; only the fuzz targets link its main.
  # clang 14 cannot emit the function-type check into coroutines ("Cannot represent a difference
  # across sections"); the test build keeps it under g++, which has no such check.
  set(WW_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${WW_FUZZ_FLAGS})
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()
if(WW_SANITIZE_THREAD)
  if(WW_SANITIZE)
    message(FATAL_ERROR "WW_SANITIZE_THREAD cannot be combined with WW_SANITIZE.")
  endif()
  set(WW_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${WW_TSAN_FLAGS})
  add_link_options(${WW_TSAN_FLAGS})
endif()

# ww_add_library(<target> [LINKS <targets...>] [SYSTEM_INCLUDES <dirs...>] [EXCLUDE <subfolders...>])
function(ww_add_library target)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE;SYSTEM_INCLUDES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  # A sub-folder with its own CMakeLists.txt is a target of its own.
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(cml IN LISTS nested)
    get_filename_component(sub "${cml}" DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${sub}/")
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY WW_LIBRARIES ${target})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_compile_options(${target} PRIVATE ${WW_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    if(ARG_SYSTEM_INCLUDES)
      target_include_directories(${target} SYSTEM PUBLIC ${ARG_SYSTEM_INCLUDES})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    if(ARG_SYSTEM_INCLUDES)
      target_include_directories(${target} SYSTEM INTERFACE ${ARG_SYSTEM_INCLUDES})
    endif()
  endif()
endfunction()

# ww_add_tests(<target> [LINKS <targets...>]): <target>_tests from tests/*.cpp
function(ww_add_tests target)
  if(NOT WW_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${target}_tests ${srcs})
  target_compile_options(${target}_tests PRIVATE ${WW_WARNINGS})
  target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_LINKS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}_tests
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "WW_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# ww_add_benchmark(<name> <sources...> LINKS <targets...>)
function(ww_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${WW_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
endfunction()

# ww_add_phrase_graph(<name> SOURCES <registrar.cpp...> LINKS <targets...> GRAPH <path> [JSGF <path>])
# The build step of a phrase graph: a program from the registrar (which defines
# RegisterPhraseCollections) and the compiler's main, run to write the stored graph and its JSGF
# grammar; the target <name> stands for both files. Templates are code: any change to them relinks the
# program and so rebuilds the graph.
function(ww_add_phrase_graph name)
  cmake_parse_arguments(ARG "" "GRAPH;JSGF" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_GRAPH)
    message(FATAL_ERROR "ww_add_phrase_graph(${name}) needs GRAPH <path>.")
  endif()
  add_executable(${name}_compiler ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/packages/intents/compiler/main/PhraseGraphMain.cpp")
  target_compile_options(${name}_compiler PRIVATE ${WW_WARNINGS})
  target_link_libraries(${name}_compiler PRIVATE verrin_intents_compiler ${ARG_LINKS})
  set(outputs "${ARG_GRAPH}")
  set(arguments --graph "${ARG_GRAPH}")
  if(ARG_JSGF)
    list(APPEND outputs "${ARG_JSGF}")
    list(APPEND arguments --jsgf "${ARG_JSGF}")
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${name}_compiler ${arguments}
    DEPENDS ${name}_compiler
    COMMENT "Compiling the phrase graph ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()

# Adds every sub-folder that has a CMakeLists.txt, so libraries can land one at a time. A testing/
# folder (fixtures shared by tests, benchmarks and fuzz targets) is left out of a build with none of them.
function(ww_add_subdirectories)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(child STREQUAL "testing" AND NOT WW_BUILD_TESTS AND NOT WW_BUILD_BENCH AND NOT WW_FUZZ)
      continue()
    endif()
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# ww_add_fuzz_target(<name> <source> LINKS <targets...>): the libFuzzer program fuzz_<name>, its seeds
# in corpus/<name>/ beside the source. Part of ww_fuzz, the fuzz preset's one build target.
function(ww_add_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(fuzz_${name} ${source})
  target_compile_options(fuzz_${name} PRIVATE ${WW_WARNINGS})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LINKS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(ww_fuzz fuzz_${name})
endfunction()

# Header checks, built with the tests (so CI runs them):
#  - ww_header_checks: every public header of engine/ and packages/ compiled on its own, twice in one
#    file: no header relies on an include it does not make or on a second inclusion.
#  - ww_all_headers: one file that includes every public header together, so declarations that
#    clash across packages fail the build.
# Public headers are the .h files outside tests/ and detail/ folders; both lists are globbed, so new
# headers join by themselves.

function(ww_public_headers out)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
       "${PROJECT_SOURCE_DIR}/engine/*.h" "${PROJECT_SOURCE_DIR}/packages/*.h")
  list(FILTER headers EXCLUDE REGEX "(^|/)(tests|detail)/")
  list(SORT headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

function(ww_add_header_checks)
  ww_public_headers(headers)
  get_property(libraries GLOBAL PROPERTY WW_LIBRARIES)
  set(gen "${PROJECT_BINARY_DIR}/header-checks")

  # All headers together, compiled as an ordinary object library with the build's own flags.
  set(all "// Generated from the tree by cmake/HeaderChecks.cmake.\n")
  foreach(h IN LISTS headers)
    string(APPEND all "#include \"${h}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT "${gen}/AllHeaders.cpp" CONTENT "${all}")
  add_library(ww_all_headers OBJECT "${gen}/AllHeaders.cpp")
  target_compile_options(ww_all_headers PRIVATE ${WW_WARNINGS})
  target_link_libraries(ww_all_headers PRIVATE ${libraries})

  # Each header alone, twice in one file: an object library of one source per header, so the
  # checks compile (and come from ccache) like any source. No code is wanted from them, so they
  # compile without sanitizers or debug information.
  set(sources)
  foreach(h IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${h}" id)
    set(src "${gen}/alone/${id}.cpp")
    file(CONFIGURE OUTPUT "${src}" CONTENT "#include \"${h}\"\n#include \"${h}\"\n")
    list(APPEND sources "${src}")
  endforeach()
  add_library(ww_header_checks OBJECT ${sources})
  target_compile_options(ww_header_checks PRIVATE ${WW_WARNINGS} -fno-sanitize=all -g0)
  target_link_libraries(ww_header_checks PRIVATE ${libraries})
endfunction()

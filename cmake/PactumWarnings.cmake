# Warnings for Pactum's own targets. -Wconversion is on where numeric code is dense and the
# noise stays manageable (engine/core, engine/dialogue); add it to a target with STRICT.
function(pactum_target_warnings target)
  cmake_parse_arguments(ARG "STRICT" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough)
  # GCC 12 at -O2 reports -Wrestrict inside std::string when `"literal" + std::string(...)` is
  # inlined (GCC bug 105329): a false report about the standard library, not about our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ARG_STRICT)
    target_compile_options(${target} PRIVATE -Wconversion)
  endif()
endfunction()

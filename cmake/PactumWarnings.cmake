# Warnings for Pactum's own targets. -Wconversion is on where numeric code is dense and the
# noise stays manageable (engine/core, engine/dialogue); add it to a target with STRICT.
function(pactum_target_warnings target)
  cmake_parse_arguments(ARG "STRICT" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough)
  if(ARG_STRICT)
    target_compile_options(${target} PRIVATE -Wconversion)
  endif()
endfunction()

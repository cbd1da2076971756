# PACTUM_SANITIZE=ON (the asan preset) builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer. Recovery is off so the first report fails the run.
# The asan and fuzz presets compile at -O1 with line tables only (-g1): reports still name
# functions, files and lines, and the build takes about half the compile time of -O2 -g, which
# matters for CI on two cores.
option(PACTUM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(pactum_apply_sanitizers)
  if(PACTUM_SANITIZE)
    set(flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${flags})
    add_link_options(${flags})
    # Engine invariants fail loudly under the sanitizers too (engine/core/Assert.h).
    add_compile_definitions(PACTUM_ASSERTS=1)
  endif()
endfunction()

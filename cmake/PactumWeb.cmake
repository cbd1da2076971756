# The browser build (emcc from Debian's emscripten package). Its toolchain looks for packages only
# inside emscripten's own sysroot, so the header-only libraries the engine uses (glm, nlohmann-json,
# stb) are taken from Debian's /usr/include through a folder of links to just those three: adding
# /usr/include itself would put the host's C library headers in front of emscripten's.
set(PACTUM_HOST_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${PACTUM_HOST_HEADERS})
foreach(library nlohmann glm stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/bootstrap")
  endif()
  file(CREATE_LINK /usr/include/${library} ${PACTUM_HOST_HEADERS}/${library} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${PACTUM_HOST_HEADERS}
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${PACTUM_HOST_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${PACTUM_HOST_HEADERS}
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${PACTUM_HOST_HEADERS})
set(PACTUM_STB_INCLUDE_DIR ${PACTUM_HOST_HEADERS} CACHE PATH "stb headers for the browser build")
# The few C++20 library parts that emscripten 3.1.6's libc++ lacks (coroutine names in std,
# bit_cast, floating-point to_chars/from_chars), supplied in front of its headers.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/app/web/compat)
# Coroutines come from std::experimental there, which clang 14 accepts with a deprecation note.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine resuming the one it awaits is a tail call: WebAssembly needs the tail-call feature for
# it (every current browser has it).
# Only there: with the feature on, clang 14 also makes ordinary calls in tail position tail calls,
# and one whose argument is passed as a pointer to the caller's stack copy (a string_view forwarded
# by value) then reads that copy after the caller's frame is gone. So other calls stay plain calls.
add_compile_options(-mtail-call -fno-optimize-sibling-calls)
add_link_options(-mtail-call)

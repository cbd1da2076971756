#pragma once

// The one place GL headers come in. The renderer uses only what OpenGL ES 3.0 has, so the same
// calls serve a desktop GL 3.3 core context (through libepoxy) and WebGL 2 (emscripten's GLES3).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

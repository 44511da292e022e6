#pragma once
// The GL entry points: libepoxy's loader on the desktop; in the browser, WebGL2 through
// emscripten's GLES 3 headers (the functions are linked, not loaded).

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

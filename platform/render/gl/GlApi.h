#pragma once
// The one OpenGL ES 3 header for both builds: Mesa's libGLESv2 on the desktop, WebGL2 on
// the web (Emscripten maps the same calls onto it).
#include <GLES3/gl3.h>

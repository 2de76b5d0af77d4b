#pragma once
// The browser build's GL header: the renderer's sources include the desktop loader's header, and in
// the browser the OpenGL ES 3.0 (WebGL2) functions are linked directly instead.
#include <GLES3/gl3.h>

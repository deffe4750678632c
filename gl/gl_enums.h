// The driver's values for the render layer's own kinds; for files of gl/ only.
// Leans on gl/draw.h and the GL header.
#pragma once

#include "gl/draw.h"

#include <GL/gl.h>

GLenum primitive_mode(Primitive kind);

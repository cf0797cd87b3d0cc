#pragma once
// The OpenGL entry points the renderer calls. They are the core 3.3 prototypes, used only within the
// GLES 3 subset, so the same calls run on a desktop 3.3 context and on a GLES 3 one.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

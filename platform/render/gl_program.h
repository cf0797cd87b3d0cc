#pragma once
// A compiled and linked GL shader program. Sources are written once, without a version line: the program
// adds "#version 330 core" on desktop GL or "#version 300 es" with float precision on GLES 3.
#include <string>

#include "platform/render/gl_api.h"

namespace fw {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's message in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, bool gles,
               std::string* error);
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Use() const { glUseProgram(program_); }

private:
    GLuint program_ = 0;
};

}  // namespace fw

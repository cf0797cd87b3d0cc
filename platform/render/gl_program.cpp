/*
 * Turns a pair of shader sources into a linked program, putting the version header for the chosen
 * GL flavour in front of each. Build needs a current context and leaves program_ at 0 on failure
 * when called on a fresh object.
 */
#include "platform/render/gl_program.h"

#include <vector>

namespace fw {

namespace {

const char* Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GLuint Compile(GLenum type, const char* source, bool gles, std::string& log) {
    GLuint shader = glCreateShader(type);
    // GL joins the two strings in order; the header goes first because #version must precede the
    // other code.
    const char* parts[2] = {Header(gles), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so an empty driver log still reads as a valid empty string.
        std::vector<char> text(size_t(std::max(len, 1)), '\0');
        glGetShaderInfoLog(shader, len, nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vs, const char* fs, bool gles, std::string* error) {
    std::string log;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, gles, log);
    if (!v) {
        if (error) *error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, gles, log);
    if (!f) {
        glDeleteShader(v);
        if (error) *error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // Attached shaders are only flagged for deletion here and go when the program does, so a
    // failed link leaks nothing either.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(size_t(std::max(len, 1)), '\0');
        glGetProgramInfoLog(program_, len, nullptr, text.data());
        if (error) *error = std::string(name) + " link: " + text.data();
        glDeleteProgram(program_);
        // Back to 0 so the destructor does not delete the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

}  // namespace fw

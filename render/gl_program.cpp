/*
 * Compiles shader bodies for the current context, links them and keeps the program. Build sends
 * both stages through Compile, which logs a failure and returns 0. The new program replaces the
 * old one only after it has linked, so a failed rebuild leaves the previous program in use.
 */
#include "render/gl_program.h"

#include <vector>

#include "platform/log.h"

namespace rs {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the terminating zero and is 0 when there is no log, so at least
    // one zeroed byte is kept to read as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(std::string_view programName, GLenum stage, std::string_view body) {
    // GLSL wants the version line before any other code, so a body must not bring its own.
    std::string source = ShaderPreamble();
    source += body;
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error(std::string("the ") + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " shader of '" + std::string(programName) +
                   "' does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string ShaderPreamble() {
    if (epoxy_is_desktop_gl())
        return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}

GlProgram::~GlProgram() {
    if (program_)
        glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody,
                      std::string_view fragmentBody) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        if (fragment)
            glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("the shader program '" + std::string(name) +
                   "' does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    if (program_)
        glDeleteProgram(program_);
    program_ = program;
    return true;
}

}  // namespace rs

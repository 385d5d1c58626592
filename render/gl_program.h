#pragma once
// A linked shader program. Shader bodies are written once in the language
// OpenGL 3.3 core and OpenGL ES 3.0 share; the version line (and, for ES, the
// precision) is put in front when compiling for the context in use.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace rs {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the compiler's message naming the
    // program and returns false.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);

    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

// The first lines every shader of this context needs.
std::string ShaderPreamble();

}  // namespace rs

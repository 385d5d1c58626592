#pragma once
// A primitive's vertices and indices in GL buffers, with the vertex array
// that also carries the per-instance records (model matrix, colours) the
// scene renderer points it at before each batch.

#include <epoxy/gl.h>

#include "platform/graphics/primitive_mesh.h"

namespace rs {

// One instance record: model matrix, normal matrix, colour, emission, uv transform.
inline constexpr int kInstanceFloats = 16 + 9 + 4 + 4 + 4;

class GlMesh {
  public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Made once for a primitive; a band rebuilt every frame passes GL_STREAM_DRAW.
    void Upload(const MeshData& mesh, GLenum usage = GL_STATIC_DRAW);
    void Bind() const { glBindVertexArray(vao_); }
    // Points the instance inputs at `buffer`, starting at record `first`.
    void BindInstances(GLuint buffer, size_t first) const;
    void Draw(int instances) const;

  private:
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};

// Turns off the instance inputs of the bound vertex array, so constant values
// set with glVertexAttrib* stand for one instance (the guidance line's band).
void UseConstantInstance(const float record[kInstanceFloats]);

}  // namespace rs
